# Run by CPack on the files of a package before it packs them (CPACK_PRE_BUILD_SCRIPTS). For the
# Debian package it removes what the compiler notes in every program besides the code, as
# Debian's dh_strip does (CPack has already stripped the symbols), and adds lintian's overrides,
# which only the package needs. The zip file keeps the web page alone, its files at the top.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(site "${root}/share/windschief/web")
    if(NOT EXISTS "${site}/index.html")
        message(FATAL_ERROR "no web page in ${site}: build it first (cmake --workflow --preset web)")
    endif()
    file(RENAME "${site}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}.web")
    file(REMOVE_RECURSE "${root}")
    file(RENAME "${CPACK_TEMPORARY_INSTALL_DIRECTORY}.web" "${root}")
    return()
endif()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

file(GLOB programs "${root}/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no programs in ${root}/bin")
endif()
foreach(program IN LISTS programs)
    execute_process(
        COMMAND "${CPACK_WINDSCHIEF_STRIP}" --remove-section=.comment --remove-section=.note
                "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(overrides "${root}/share/lintian/overrides/${CPACK_DEBIAN_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_WINDSCHIEF_LINTIAN_OVERRIDES}" "${overrides}")
file(CHMOD "${overrides}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
