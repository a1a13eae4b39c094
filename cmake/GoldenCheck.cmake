# Runs one golden-picture script and compares every shot it takes with the
# picture of the same name in the golden folder. On a difference the diff
# picture is written beside the shot and its path printed. Nothing here ever
# writes to the golden folder: scripts/update-goldens.sh does, when asked.
#
#   cmake -DSCENARIO=... -DIMAGEDIFF=... -DSCRIPT=... -DGOLDEN=... -DOUT=...
#         -DTOLERANCE=8 -DMAX_SHARE=0.0001 -P GoldenCheck.cmake

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SCENARIO}" "${SCRIPT}" --out "${OUT}/shots"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script ${SCRIPT} failed:\n${out}${err}")
endif()

string(REGEX MATCHALL "shot [^\n]+" shots "${out}")
if(NOT shots)
  message(FATAL_ERROR "the script ${SCRIPT} takes no shot")
endif()
set(failed "")
foreach(line ${shots})
  string(REGEX REPLACE "^shot " "" actual "${line}")
  get_filename_component(name "${actual}" NAME)
  set(golden "${GOLDEN}/${name}")
  if(NOT EXISTS "${golden}")
    list(APPEND failed "${name}: no golden picture ${golden} (scripts/update-goldens.sh makes it)")
    continue()
  endif()
  execute_process(COMMAND "${IMAGEDIFF}" "${golden}" "${actual}" --diff "${OUT}/diff/${name}"
    --tolerance ${TOLERANCE} --max-share ${MAX_SHARE}
    RESULT_VARIABLE diffRc OUTPUT_VARIABLE diffOut ERROR_VARIABLE diffErr)
  message(STATUS "${diffOut}${diffErr}")
  if(NOT diffRc EQUAL 0)
    list(APPEND failed "${name}: ${diffOut}${diffErr}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n" report)
  message(FATAL_ERROR "pictures differ from their golden ones:\n${report}\n"
    "Look at the differences; if the change is meant, scripts/update-goldens.sh takes the new pictures.")
endif()
