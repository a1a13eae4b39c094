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

# Two packages: the game (the game, its time server, its data and desktop
# files) and the developer tools (varento-slots-tools), so that a player's
# install holds the game and its clock only.
set(VS_GAME_PROGRAMS varento-slots varento-timeserver)
set(VS_TOOL_PROGRAMS varento-scenario varento-clipshot varento-figures varento-soundgen varento-parsheet
    varento-history)
set(VS_INSTALLED_PROGRAMS ${VS_GAME_PROGRAMS} ${VS_TOOL_PROGRAMS})

# Man pages, packed without a time stamp: the game's and its time server's
# written by hand, each tool's made from its own --help.
set(VS_MAN_PAGES "")
set(VS_TOOL_MAN_PAGES "")
function(vs_man_page page list)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Packing the man page ${page}")
  set(${list} ${${list}} ${page}.gz PARENT_SCOPE)
endfunction()
foreach(page varento-slots.6 varento-timeserver.6)
  configure_file(${VS_DESKTOP_SRC}/${page}.in ${VS_DESKTOP_OUT}/${page} @ONLY)
  vs_man_page(${VS_DESKTOP_OUT}/${page} VS_MAN_PAGES)
endforeach()
foreach(tool ${VS_TOOL_PROGRAMS})
  add_custom_command(OUTPUT ${VS_DESKTOP_OUT}/${tool}.1
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${tool}> -DNAME=${tool} -DVERSION=${PROJECT_VERSION}
            -DOUT=${VS_DESKTOP_OUT}/${tool}.1 -P ${CMAKE_SOURCE_DIR}/cmake/ManFromHelp.cmake
    DEPENDS ${tool} ${CMAKE_SOURCE_DIR}/cmake/ManFromHelp.cmake
    COMMENT "Writing the man page of ${tool}")
  vs_man_page(${VS_DESKTOP_OUT}/${tool}.1 VS_TOOL_MAN_PAGES)
endforeach()
# Apart from the game's own, so that building the game alone builds no tool.
add_custom_target(vs_tool_man_pages ALL DEPENDS ${VS_TOOL_MAN_PAGES})

# The Debian package's version and its changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(VS_DEB_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(VS_DOCS "")
foreach(package varento-slots varento-slots-tools)
  set(CPACK_DEBIAN_PACKAGE_NAME ${package})
  file(MAKE_DIRECTORY ${VS_DESKTOP_OUT}/doc/${package})
  configure_file(${VS_DESKTOP_SRC}/debian/changelog ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian.gz
    COMMAND gzip -9 -n -c ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian >
            ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian.gz
    DEPENDS ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian
    COMMENT "Packing the changelog of ${package}")
  list(APPEND VS_DOCS ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian.gz)
endforeach()
unset(CPACK_DEBIAN_PACKAGE_NAME)

add_custom_target(vs_desktop ALL DEPENDS ${VS_ICON_SVG} ${VS_ICON_PNGS} ${VS_MAN_PAGES} ${VS_DOCS})
add_dependencies(varento-slots vs_desktop)

# What is installed: the game and its clock, the tools, and the data folder.
# A distribution may keep its games apart (Debian's /usr/games); the game
# finds its data and its clock from either folder.
set(VS_GAMES_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Where the game and its time server are installed")
set(VS_SHARE "${CMAKE_INSTALL_DATADIR}/varento-slots")
install(TARGETS ${VS_GAME_PROGRAMS} RUNTIME DESTINATION ${VS_GAMES_BINDIR} COMPONENT game)
install(TARGETS ${VS_TOOL_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/art DESTINATION ${VS_SHARE} COMPONENT game)
install(DIRECTORY ${VS_SOUND_DIR}/ DESTINATION ${VS_SHARE}/sounds COMPONENT game FILES_MATCHING PATTERN "*.wav")
install(FILES ${VS_ICON_SVG} DESTINATION ${VS_SHARE} COMPONENT game)
install(FILES ${VS_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VS_APP_ID}.svg
  COMPONENT game)
foreach(size ${VS_ICON_SIZES})
  install(FILES ${VS_DESKTOP_OUT}/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VS_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${VS_DESKTOP_OUT}/${VS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${VS_DESKTOP_OUT}/${VS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${VS_DESKTOP_OUT}/varento-slots.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${VS_DESKTOP_OUT}/varento-timeserver.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
foreach(tool ${VS_TOOL_PROGRAMS})
  install(FILES ${VS_DESKTOP_OUT}/${tool}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
endforeach()
foreach(package varento-slots varento-slots-tools)
  if(package STREQUAL "varento-slots")
    set(component game)
  else()
    set(component tools)
  endif()
  install(FILES ${VS_DESKTOP_SRC}/debian/copyright ${VS_DESKTOP_OUT}/doc/${package}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${VS_DESKTOP_SRC}/debian/${package}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${package} COMPONENT ${component})
endforeach()

# The Debian packages. Their library dependencies come from dpkg-shlibdeps
# over the installed programs; the fonts come by family through fontconfig,
# so the package that carries the family is named as well.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)
set(CPACK_PACKAGE_NAME varento-slots)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varento Slots developers <slots@varento.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME varento-slots)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_COMPONENT_GAME_DESCRIPTION "six video slot games played for play credits only
A lobby of six slot games, a card-pick bonus and a gamble page, played for
play credits only, with an account that never loses a win. The game brings
its own time server, which it starts when no other one answers.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME varento-slots-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "varento-slots (= ${VS_DEB_VERSION})")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "developer tools of Varento Slots
The tools the game is developed and checked with: the scenario runner that
plays the real game off screen, the par-sheet simulator, the history
printer, the clip renderer, the figures of the renderer and the sound
synthesiser.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
