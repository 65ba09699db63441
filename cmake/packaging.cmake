# Installation of the manual page and the Debian package built by CPack.
#
#   cmake --install build/release --prefix ~/.local
#   cd build/release && cpack -G DEB

install(FILES "${PROJECT_SOURCE_DIR}/doc/windschief.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(WINDSCHIEF_PACKAGE_MAINTAINER "windschief maintainers <windschief@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "windschief")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "windschief")
set(CPACK_PACKAGE_CONTACT "${WINDSCHIEF_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice exercises on skew lines for school mathematics")
set(CPACK_PACKAGE_DESCRIPTION
    "windschief is a German-language console program for school mathematics.\n\
It searches all pairs of skew lines in space whose parametric forms consist\n\
of small nonzero whole numbers and shows each pair as an exercise, with the\n\
distance of the two lines as its solution.")
# The packaged binary carries no symbol table.
set(CPACK_STRIP_FILES ON)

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
