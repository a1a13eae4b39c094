# Compiles one-line probes on a layer's own include path and checks that each
# compiles or fails as it should: a header of the layer compiles, the poison
# headers keep SDL, SQLite and curl out (and JSON out of the game logic), and
# the layer's include root keeps out the folders of the layers above it.
# Then reads the includes of the layer's own files: none may climb with ".."
# (a quoted include is looked for beside its file first, which no include
# root can stop), and the game logic's name no header of the operating system
# or of JSON. Each reading is first tried on a planted file it must refuse.
#
#   cmake -DCXX=<compiler> -DINCLUDES=<dir>|<dir>... -DWORK=<folder>
#         -DALLOWED=<header of the layer> -DABOVE=<header of a higher layer>
#         -DFOLDERS=<source folder>|... -DLOGIC=<ON for the game logic>
#         -P CheckLayer.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${include_dirs})
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")

set(failures "")
# expect: "compiles", or a regular expression the compiler's refusal must match.
function(probe name line expect)
  set(file "${WORK}/${name}.cpp")
  file(WRITE "${file}" "${line}\n")
  execute_process(COMMAND ${CXX} ${flags} "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "compiles")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${line} should compile:\n${err}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${line} compiled")
  elseif(NOT err MATCHES "${expect}")
    list(APPEND failures "${line} failed, but not with \"${expect}\":\n${err}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

probe(allowed "#include \"${ALLOWED}\"" compiles)
set(poisoned "is reached only through src/platform/")
probe(sqlite "#include <sqlite3.h>" "${poisoned}")
probe(curl "#include <curl/curl.h>" "${poisoned}")
probe(sdl2 "#include <SDL2/SDL.h>" "${poisoned}")
probe(sdl "#include <SDL.h>" "${poisoned}")
probe(above "#include \"${ABOVE}\"" "No such file")
if(LOGIC)
  set(json "JSON is read and written below the game logic")
  probe(json "#include <nlohmann/json.hpp>" "${json}")
  probe(json_fwd "#include <nlohmann/json_fwd.hpp>" "${json}")
endif()

# The includes of every source and header under the folders that `refused`
# (a regular expression on the included path) matches, as "file: line".
function(refused_includes out refused)
  set(found "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE files "${folder}/*.h" "${folder}/*.cpp")
    foreach(file ${files})
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line ${lines})
        if(line MATCHES "include[ \t]*[<\"]([^>\"]*)[>\"]" AND CMAKE_MATCH_1 MATCHES "${refused}")
          list(APPEND found "${file}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Refuses every include of the layer's files that `refused` matches, once a
# planted file with `planted` in it is refused.
function(check_includes name refused planted why)
  set(plant "${WORK}/planted-${name}")
  file(REMOVE_RECURSE "${plant}")
  file(WRITE "${plant}/inner/planted.h" "#pragma once\n${planted}\n")
  refused_includes(caught "${refused}" "${plant}")
  if(NOT caught)
    list(APPEND failures "the check of ${why} misses ${planted}")
  endif()
  string(REPLACE "|" ";" folders "${FOLDERS}")
  refused_includes(found "${refused}" ${folders})
  foreach(f ${found})
    list(APPEND failures "${f}: ${why}")
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_includes(climb "(^|/)\\.\\.(/|$)" "#include \"../client/Common.h\""
  "an include climbs out of the layer's include root")
if(LOGIC)
  check_includes(os
    "^(unistd|fcntl|dirent|dlfcn|pthread|poll|signal|termios|windows)\\.h$|^sys/|^csignal$|^filesystem$|^fstream$|^nlohmann/"
    "#include <sys/stat.h>"
    "the game logic names a header of the operating system or of JSON; files and the system are reached through src/platform")
endif()

if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the layer keeps its includes")
