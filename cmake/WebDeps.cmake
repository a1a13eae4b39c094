# The libraries of the browser build, as scripts/build-web-deps.sh built them
# into its prefix (static WebAssembly libraries), under the names the desktop
# build links: SDL2_image, SDL2_ttf and SDL2_mixer export only their -static
# targets, and the header-only libraries come from the prefix's include folder.
if(NOT VS_WEB_DEPS_PREFIX)
  message(FATAL_ERROR "VS_WEB_DEPS_PREFIX: the prefix of scripts/build-web-deps.sh (scripts/build-web.sh sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VS_WEB_DEPS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VS_WEB_DEPS_PREFIX}")
find_package(SDL2 CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
find_package(SQLite3 REQUIRED)
foreach(header nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header} INTERFACE IMPORTED)
  target_include_directories(${header} INTERFACE "${VS_WEB_DEPS_PREFIX}/include")
endforeach()
