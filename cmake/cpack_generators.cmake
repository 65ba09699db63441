# Read by CPack for each package it writes (CPACK_PROJECT_CONFIG_FILE). The zip file holds the web
# page alone, in a folder named after it: windschief-web-1.0.0.zip.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "windschief-web-${CPACK_PACKAGE_VERSION}")
endif()
