# Installation of the manual pages and documents, and the Debian package built by CPack.
#
#   cmake --install build/release --prefix ~/.local
#   cd build/release && cpack -G DEB
#
# Every program installs its manual page with windschief_install_manpage (below).

find_program(WINDSCHIEF_GZIP gzip REQUIRED)

# Compresses SOURCE into OUTPUT (in the build tree) at build time, as Debian wants installed
# documents compressed: gzip -9n, the best compression and no file name or time stamp in the
# header, so the same text always gives the same bytes. The source stays plain.
function(windschief_gzip source output)
    cmake_path(REMOVE_EXTENSION output LAST_ONLY OUTPUT_VARIABLE plain)
    cmake_path(GET output FILENAME name)
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${plain}"
        COMMAND "${WINDSCHIEF_GZIP}" -9nf "${plain}"
        DEPENDS "${source}"
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target("gzip_${name}" ALL DEPENDS "${output}")
endfunction()

# Installs the manual page PAGE (a path below the source directory, such as doc/windschief.1)
# compressed into the section its extension names: man finds the .gz page just as the plain one.
function(windschief_install_manpage page)
    cmake_path(ABSOLUTE_PATH page BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE source)
    cmake_path(GET source FILENAME name)
    cmake_path(GET source EXTENSION LAST_ONLY section)
    string(SUBSTRING "${section}" 1 -1 section)
    set(compressed "${PROJECT_BINARY_DIR}/man/${name}.gz")
    windschief_gzip("${source}" "${compressed}")
    install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()

windschief_install_manpage(doc/windschief.1)
windschief_install_manpage(doc/windschief-blatt.1)

# The documents of the package in /usr/share/doc/windschief: the change log in Debian's format
# (doc/changelog; a native package names it changelog.gz) and the licence as a machine-readable
# copyright file, made from LICENSE so that the licence text exists only once.
windschief_gzip("${PROJECT_SOURCE_DIR}/doc/changelog" "${PROJECT_BINARY_DIR}/doc/changelog.gz")
install(FILES "${PROJECT_BINARY_DIR}/doc/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(FIND "${license}" "Permission is hereby granted" start)
if(start LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the text of the MIT licence")
endif()
# The licence text from its first sentence on, in the form of a DEP-5 field: every line
# indented by one space, an empty line written as " .".
string(SUBSTRING "${license}" ${start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license " ${license}")
set(WINDSCHIEF_LICENSE_BODY "${license}")
configure_file("${PROJECT_SOURCE_DIR}/doc/copyright.in" "${PROJECT_BINARY_DIR}/doc/copyright" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/doc/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The web page, as the web preset builds it (cmake --workflow --preset web), for teachers who
# install the package: /usr/share/windschief/web/index.html, opened as a file. Left out, without
# a word, where the page has not been built.
set(WINDSCHIEF_PACKAGE_SITE "${PROJECT_SOURCE_DIR}/build/web/site"
    CACHE PATH "The built web page that the installation and the packages carry")
install(DIRECTORY "${WINDSCHIEF_PACKAGE_SITE}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/windschief/web"
        OPTIONAL)

set(WINDSCHIEF_PACKAGE_MAINTAINER "windschief maintainers <windschief@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

# `cpack` writes the Debian package and the web page alone as a zip file, to copy onto a
# school's web server or a USB stick (cmake/deb_staging.cmake keeps only the page in it).
set(CPACK_GENERATOR "DEB;ZIP")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_generators.cmake")
set(CPACK_PACKAGE_NAME "windschief")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "windschief")
set(CPACK_PACKAGE_CONTACT "${WINDSCHIEF_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice exercises on skew lines for school mathematics")
set(CPACK_PACKAGE_DESCRIPTION
    "windschief is a German-language console program for school mathematics.\n\
It searches all pairs of skew lines in space whose parametric forms consist\n\
of small nonzero whole numbers and shows each pair as an exercise, with the\n\
distance of the two lines as its solution. windschief-blatt draws worksheets\n\
evenly from all of these exercises, with worked solutions, as text, LaTeX,\n\
HTML, JSON or Moodle XML quiz questions, also in versions for groups.")
# The packaged programs carry no symbol table; cmake/deb_staging.cmake removes the compiler's
# notes as well and adds lintian's overrides: English spelling hints on German words, each with
# its reason (doc/lintian-overrides).
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/deb_staging.cmake")
set(CPACK_WINDSCHIEF_STRIP "${CMAKE_STRIP}")
set(CPACK_WINDSCHIEF_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/doc/lintian-overrides")

set(CPACK_DEBIAN_PACKAGE_NAME "windschief")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WINDSCHIEF_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# dpkg-shlibdeps (from dpkg-dev) derives the exact library dependencies; CPack also needs file(1)
# to find the binaries to hand to it. Without them the package names the C and C++ runtimes.
find_program(WINDSCHIEF_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(WINDSCHIEF_FILE_COMMAND file)
if(WINDSCHIEF_DPKG_SHLIBDEPS AND WINDSCHIEF_FILE_COMMAND)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
