# The Windows download, made in build-windows by cpack (tools/dev.sh windows):
#   dist/ldfo-<version>-win64.exe   the installer (NSIS, cmake/nsis/NSIS.template.in)
#   dist/ldfo-<version>-win64.zip   the programs in a folder, for those who install nothing
# Both hold ldfo.exe and ldfo-batch.exe at the top of the installation folder; the installer
# also offers to put that folder on the PATH (cmake/nsis/NSIS.template.in).
install(TARGETS ldfo RUNTIME DESTINATION .)
if(TARGET ldfo-batch)
  install(TARGETS ldfo-batch RUNTIME DESTINATION .)
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${LDFO_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_FILE_NAME ${LDFO_PROGRAM}-${PROJECT_VERSION}-win64)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/dist)
# Where the installer lands, for its test (tests/wine).
set(LDFO_WINDOWS_INSTALLER ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_FILE_NAME}.exe)
set(CPACK_STRIP_FILES ON)
# The folder under Program Files (or the user's programs), the key of Apps & features, and the
# name of the Start-menu shortcut and of the entry.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${LDFO_TITLE}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${LDFO_PROGRAM})
set(CPACK_NSIS_DISPLAY_NAME "${LDFO_TITLE}")
set(CPACK_NSIS_PACKAGE_NAME "${LDFO_TITLE}")
# The template's own settings (CPack hands only CPACK_ variables on): the program the shortcut
# starts, the installer's icon (the crystal) and the name as a dialog label shows it.
set(CPACK_LDFO_PROGRAM ${LDFO_PROGRAM}.exe)
set(CPACK_LDFO_ICON ${PROJECT_SOURCE_DIR}/resources/ldfo.ico)
string(REPLACE "&" "&&" CPACK_LDFO_NAME_IN_TEXT "${LDFO_TITLE}")
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
include(CPack)
