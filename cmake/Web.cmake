# The browser build's outputs in ${VS_WEB_OUT} (build/web for scripts/build-web.sh):
#   index.html          the page (web/shell/index.html)
#   varento-slots.js    the loader, varento-slots.wasm the module
#   varento-slots.data  the preloaded data: art, sounds, the DejaVu fonts and their licence
# and, for node, tools/varento-parsheet.js and tools/varento-soundgen.js (the
# sounds are synthesised by the latter at build time, as on the desktop).
set(VS_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and its files are put")
set(VS_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "The DejaVu fonts carried in the data")
set(VS_WEB_FONT_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH "Their licence")

# Functions the generated JavaScript calls but emscripten 3.1.6 does not pull
# in by itself; a file keeps the shell and CMake from mangling the dollars.
set(VS_WEB_LIBFUNCS "${CMAKE_BINARY_DIR}/web-library-funcs.json")
file(WRITE "${VS_WEB_LIBFUNCS}"
  "[\"$autoResumeAudioContext\",\"$dynCall\"]")

set(VS_WEB_COMMON_LINK -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${VS_WEB_LIBFUNCS}")

# The data as the page's file system sees it: the desktop's installed data
# folder (share/varento-slots beside the program at /), fonts added.
set(VS_WEB_DATA "${CMAKE_BINARY_DIR}/web-data")
set(VS_WEB_SOUNDS "${VS_WEB_DATA}/sounds")

# Tools for node: the real file system of the machine, no threads; the module
# compiled at once (node 20 has a fetch that would not read a file path).
function(vs_node_tool name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/${name}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE vs_everything vs_driver vs_platform_real vs_cli ${ARGN})
  target_link_options(${name} PRIVATE ${VS_WEB_COMMON_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0)
  set_target_properties(${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
endfunction()
vs_node_tool(varento-soundgen)
vs_node_tool(varento-parsheet nlohmann_json::nlohmann_json)

find_program(VS_NODE node REQUIRED)
add_custom_command(OUTPUT ${VS_WEB_SOUNDS}/sounds.stamp
  COMMAND ${VS_NODE} $<TARGET_FILE:varento-soundgen> ${VS_WEB_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${VS_WEB_SOUNDS}/sounds.stamp
  DEPENDS varento-soundgen
  COMMENT "Synthesising the sound cues")

file(GLOB_RECURSE VS_WEB_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*)
set(VS_WEB_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf)
set(VS_WEB_FONT_FILES "")
foreach(f ${VS_WEB_FONTS})
  list(APPEND VS_WEB_FONT_FILES "${VS_WEB_FONT_DIR}/${f}")
endforeach()
add_custom_command(OUTPUT ${VS_WEB_DATA}/data.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VS_WEB_DATA}/art ${VS_WEB_DATA}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/art ${VS_WEB_DATA}/art
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VS_WEB_DATA}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${VS_WEB_FONT_FILES} ${VS_WEB_DATA}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${VS_WEB_FONT_LICENCE} ${VS_WEB_DATA}/fonts/COPYRIGHT-dejavu
  COMMAND ${CMAKE_COMMAND} -E touch ${VS_WEB_DATA}/data.stamp
  DEPENDS ${VS_WEB_ART} ${VS_WEB_FONT_FILES} ${VS_WEB_FONT_LICENCE}
  COMMENT "Gathering the page's data")
add_custom_target(vs_web_data DEPENDS ${VS_WEB_DATA}/data.stamp ${VS_WEB_SOUNDS}/sounds.stamp)

# The game for the page. No threads: it runs on any origin, cross-origin
# isolated or not, and on every phone.
add_executable(varento-slots src/main-browser.cpp)
target_link_libraries(varento-slots PRIVATE vs_everything vs_app vs_platform_real)
add_dependencies(varento-slots vs_web_data)
target_link_options(varento-slots PRIVATE ${VS_WEB_COMMON_LINK}
  -sENVIRONMENT=web -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "--preload-file=${VS_WEB_DATA}/art@/share/varento-slots/art"
  "--preload-file=${VS_WEB_DATA}/sounds@/share/varento-slots/sounds"
  "--preload-file=${VS_WEB_DATA}/fonts@/share/varento-slots/fonts"
  "--exclude-file=*.stamp")
set_target_properties(varento-slots PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${VS_WEB_OUT}")
# The data package is rebuilt with the module when the data changed.
set_property(TARGET varento-slots APPEND PROPERTY LINK_DEPENDS ${VS_WEB_DATA}/data.stamp ${VS_WEB_SOUNDS}/sounds.stamp)

add_custom_command(OUTPUT ${VS_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/shell/index.html ${VS_WEB_OUT}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/shell/index.html
  COMMENT "The page")
add_custom_target(vs_web_page ALL DEPENDS ${VS_WEB_OUT}/index.html)
