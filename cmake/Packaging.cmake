# Where the program goes on a Linux system, and its Debian package.
#
#   cmake --install build [--prefix DIR]     the program and ldfo-batch, their manual pages, the
#                                            desktop entry, icons and metainfo
#   (cd build && cpack)                      build/ldfo_<version>_<arch>.deb
# The AppStream component id: the reverse of the project's home-page domain, then the program.
# The desktop entry keeps the program's own name, ldfo.desktop, which the component launches.
string(REGEX REPLACE "^[a-z]+://([^/]+).*$" "\\1" ldfo_homepage_host "${PROJECT_HOMEPAGE_URL}")
string(REPLACE "." ";" ldfo_host_parts "${ldfo_homepage_host}")
list(REVERSE ldfo_host_parts)
list(JOIN ldfo_host_parts "." ldfo_reversed_host)
set(LDFO_APP_ID "${ldfo_reversed_host}.${LDFO_PROGRAM}")
set(LDFO_DESKTOP_ID "${LDFO_DESKTOP_FILE_NAME}.desktop")
set(LDFO_ICON_NAME "${LDFO_PROGRAM}")
set(LDFO_WM_CLASS "${LDFO_APPLICATION_NAME}")
string(REPLACE "&" "&amp;" LDFO_TITLE_XML "${LDFO_TITLE}")
ldfo_man_page(${LDFO_PROGRAM} ${LDFO_PROGRAM})

set(LDFO_DESKTOP_FILE ${PROJECT_BINARY_DIR}/${LDFO_DESKTOP_ID})
set(LDFO_METAINFO_FILE ${PROJECT_BINARY_DIR}/${LDFO_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/ldfo.desktop.in ${LDFO_DESKTOP_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/ldfo.metainfo.xml.in ${LDFO_METAINFO_FILE} @ONLY)

install(TARGETS ldfo ldfo-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LDFO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LDFO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sizes panels, menus, launchers and software centres ask the icon theme for, and the
# drawing itself for any other size.
set(LDFO_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${LDFO_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/${LDFO_ICON_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${LDFO_ICON_NAME}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LDFO_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quartz crystal calculator: motional inductance and resonance")
# Debian wraps nothing itself: the long description comes in lines of under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "${LDFO_TITLE} is a one-window calculator for radio engineers and amateurs"
  "who measure quartz crystals in a two-transistor test oscillator. From the"
  "three capacitors, the stray capacitance and the two frequencies measured"
  "with switch K1 closed and open, it computes the crystal's motional"
  "inductance Ld and the series resonance frequency Fo of its motional"
  "branch, in 80-bit extended arithmetic. Its command-line companion"
  "ldfo-batch computes a whole CSV file of crystals with the same digits,"
  "matches sets for ladder filters and draws the spread of a batch.")
set(CPACK_PACKAGE_CONTACT "Ld & Fo maintainers <ldfo@example.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries (and through them the X11 platform plugin and the accessibility bridge, which
# live in libqt6gui6) come from the program's own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Arial; on Debian fontconfig gives Liberation Sans, drawn to the same
# widths, in its place.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# Qt's own words (the context menus of the fields and the result box) in the user's language;
# without them they stay English and everything else works. librsvg draws ldfo-batch's PNG and
# PDF pictures; it is opened only then, so the package's links do not name it, and without it
# those two kinds fail with a word while SVG and every row work.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, librsvg2-2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
