# Run by CPack on the files of a package before it packs them (CPACK_PRE_BUILD_SCRIPTS). For the
# Debian package it removes what the compiler notes in every program besides the code, as
# Debian's dh_strip does (CPack has already stripped the symbols), and adds lintian's overrides,
# which only the package needs.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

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
