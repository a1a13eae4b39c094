# The libraries of the browser build, as scripts/build-web-deps.sh built them
# into its prefix (static WebAssembly libraries), under the names the desktop
# build links: SDL2_image, SDL2_ttf and SDL2_mixer export only their -static
# targets, and the header-only libraries come from the prefix's include folder.
if(NOT VS_WEB_DEPS_PREFIX)
  message(FATAL_ERROR "VS_WEB_DEPS_PREFIX: the prefix of scripts/build-web-deps.sh (scripts/build-web.sh sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VS_WEB_DEPS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VS_WEB_DEPS_PREFIX}")
# emscripten's sysroot carries a stand-in SDL2 configuration that asks for
# its downloadable port: the prefix's own are named.
set(SDL2_DIR "${VS_WEB_DEPS_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  set(${lib}_DIR "${VS_WEB_DEPS_PREFIX}/lib/cmake/${lib}" CACHE PATH "" FORCE)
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

# Everything is built for the browser's portable vectors and with exceptions
# (start-up reports what it cannot do by throwing).
add_compile_options(-msimd128 -fwasm-exceptions)
