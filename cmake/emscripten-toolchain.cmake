# The toolchain of the web preset: Emscripten's own toolchain file, found where Emscripten is
# installed rather than at one system's path. In order: WINDSCHIEF_EMSCRIPTEN_ROOT given with
# -D or in the environment (the folder that holds emcc and cmake/Modules/Platform), the emsdk
# named by EMSDK ($EMSDK/upstream/emscripten), and the folder of the emcc on PATH with its
# links resolved (Debian's /usr/bin/emcc leads to /usr/share/emscripten).
set(_windschief_platform cmake/Modules/Platform/Emscripten.cmake)
set(_windschief_roots)
if(WINDSCHIEF_EMSCRIPTEN_ROOT)
    list(APPEND _windschief_roots "${WINDSCHIEF_EMSCRIPTEN_ROOT}")
endif()
if(DEFINED ENV{WINDSCHIEF_EMSCRIPTEN_ROOT})
    list(APPEND _windschief_roots "$ENV{WINDSCHIEF_EMSCRIPTEN_ROOT}")
endif()
if(DEFINED ENV{EMSDK})
    list(APPEND _windschief_roots "$ENV{EMSDK}/upstream/emscripten")
endif()
find_program(_windschief_emcc emcc NO_CACHE)
if(_windschief_emcc)
    file(REAL_PATH "${_windschief_emcc}" _windschief_emcc)
    get_filename_component(_windschief_emcc_dir "${_windschief_emcc}" DIRECTORY)
    list(APPEND _windschief_roots "${_windschief_emcc_dir}")
endif()
list(APPEND _windschief_roots /usr/share/emscripten)

foreach(_windschief_root IN LISTS _windschief_roots)
    if(EXISTS "${_windschief_root}/${_windschief_platform}")
        include("${_windschief_root}/${_windschief_platform}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "Emscripten not found: install it (tools/install-deps web), put its emcc on "
                    "PATH, or name its folder with -DWINDSCHIEF_EMSCRIPTEN_ROOT=DIR")
