# The game as desktop software: its icon (drawn from its own art at build
# time), desktop file, AppStream metainfo and man page; what `cmake --install`
# puts where; and the Debian package `cpack -G DEB` builds.
include(GNUInstallDirs)

set(VS_DESKTOP_SRC "${CMAKE_SOURCE_DIR}/desktop")
set(VS_DESKTOP_OUT "${CMAKE_BINARY_DIR}/desktop")
file(MAKE_DIRECTORY "${VS_DESKTOP_OUT}")

# The icon: the lucky seven of the first game on a plate, as SVG (also the
# window's icon, from the data folder) and as the PNG sizes desktops look for.
set(VS_ICON_SYMBOL_SVG "${CMAKE_SOURCE_DIR}/assets/art/lumarel/sym_08.svg")
set(VS_ICON_SVG "${VS_DATA_STAGE}/icon.svg")
set(VS_ICON_SIZES 48 128 256)
find_program(VS_RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_command(OUTPUT ${VS_ICON_SVG}
  COMMAND ${CMAKE_COMMAND} -DSYMBOL=${VS_ICON_SYMBOL_SVG} -DTEMPLATE=${VS_DESKTOP_SRC}/icon.svg.in
          -DOUT=${VS_ICON_SVG} -P ${CMAKE_SOURCE_DIR}/cmake/MakeIcon.cmake
  DEPENDS ${VS_ICON_SYMBOL_SVG} ${VS_DESKTOP_SRC}/icon.svg.in ${CMAKE_SOURCE_DIR}/cmake/MakeIcon.cmake
  COMMENT "Drawing the icon")
set(VS_ICON_PNGS "")
foreach(size ${VS_ICON_SIZES})
  set(png "${VS_DESKTOP_OUT}/icon-${size}.png")
  add_custom_command(OUTPUT ${png}
    COMMAND ${VS_RSVG_CONVERT} -w ${size} -h ${size} ${VS_ICON_SVG} -o ${png}
    DEPENDS ${VS_ICON_SVG}
    COMMENT "Drawing the ${size} px icon")
  list(APPEND VS_ICON_PNGS ${png})
endforeach()

configure_file(${VS_DESKTOP_SRC}/varento-slots.desktop.in ${VS_DESKTOP_OUT}/${VS_APP_ID}.desktop @ONLY)
configure_file(${VS_DESKTOP_SRC}/varento-slots.metainfo.xml.in ${VS_DESKTOP_OUT}/${VS_APP_ID}.metainfo.xml @ONLY)
configure_file(${VS_DESKTOP_SRC}/varento-slots.6.in ${VS_DESKTOP_OUT}/varento-slots.6 @ONLY)
add_custom_command(OUTPUT ${VS_DESKTOP_OUT}/varento-slots.6.gz
  COMMAND gzip -9 -n -c ${VS_DESKTOP_OUT}/varento-slots.6 > ${VS_DESKTOP_OUT}/varento-slots.6.gz
  DEPENDS ${VS_DESKTOP_OUT}/varento-slots.6
  COMMENT "Packing the man page")
add_custom_target(vs_desktop ALL DEPENDS ${VS_ICON_SVG} ${VS_ICON_PNGS} ${VS_DESKTOP_OUT}/varento-slots.6.gz)
add_dependencies(varento-slots vs_desktop)

# What is installed: the game and its tools, and beside them the data folder.
set(VS_SHARE "${CMAKE_INSTALL_DATADIR}/varento-slots")
set(VS_INSTALLED_PROGRAMS varento-slots varento-timeserver varento-scenario varento-clipshot varento-figures
    varento-soundgen varento-parsheet varento-history)
install(TARGETS ${VS_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/art DESTINATION ${VS_SHARE})
install(DIRECTORY ${VS_SOUND_DIR}/ DESTINATION ${VS_SHARE}/sounds FILES_MATCHING PATTERN "*.wav")
install(FILES ${VS_ICON_SVG} DESTINATION ${VS_SHARE})
install(FILES ${VS_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VS_APP_ID}.svg)
foreach(size ${VS_ICON_SIZES})
  install(FILES ${VS_DESKTOP_OUT}/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VS_APP_ID}.png)
endforeach()
install(FILES ${VS_DESKTOP_OUT}/${VS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VS_DESKTOP_OUT}/${VS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VS_DESKTOP_OUT}/varento-slots.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its library dependencies come from dpkg-shlibdeps over
# the installed programs; the fonts come by family through fontconfig, so the
# package that carries the family is named as well.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varento-slots)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varento Slots developers <slots@varento.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "six video slot games played for play credits only")
set(CPACK_PACKAGE_DESCRIPTION "A lobby of six slot games, a card-pick bonus and a gamble page, played for\nplay credits only, with an account that never loses a win.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
