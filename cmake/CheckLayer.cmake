# Compiles one-line probes on a layer's own include path and checks that each
# compiles or fails as it should: a header of the layer compiles, the poison
# headers keep SDL, SQLite and curl out, and the layer's include root keeps
# out the folders of the layers above it.
#
#   cmake -DCXX=<compiler> -DINCLUDES=<dir>|<dir>... -DWORK=<folder>
#         -DALLOWED=<header of the layer> -DABOVE=<header of a higher layer>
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

if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the layer keeps its includes")
