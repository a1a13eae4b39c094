# Writes a tool's man page from its own --help: the first sentence of the
# description is the NAME line, the usage line the SYNOPSIS, the rest as the
# tool prints it. Run with -DPROGRAM=<path> -DNAME=<tool> -DVERSION=<version>
# -DOUT=<page.1>.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} --help
  OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# roff: a backslash is \e, a hyphen \-, a line may not begin with a dot.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(FIND "${help}" "Usage: " usageAt)
string(SUBSTRING "${help}" 0 ${usageAt} description)
string(SUBSTRING "${help}" ${usageAt} -1 rest)
string(STRIP "${description}" description)
string(FIND "${rest}" "\n" lineEnd)
math(EXPR usageLength "${lineEnd} - 7")
string(SUBSTRING "${rest}" 7 ${usageLength} usage)
math(EXPR afterUsage "${lineEnd} + 1")
string(SUBSTRING "${rest}" ${afterUsage} -1 options)
string(STRIP "${usage}" usage)
string(STRIP "${options}" options)
string(REGEX REPLACE "^Options:\n" "" options "${options}")

# The whatis line: the description up to its first full stop or line end.
string(REGEX MATCH "^[^.:\n]*" summary "${description}")
string(SUBSTRING "${summary}" 0 1 first)
string(TOLOWER "${first}" first)
string(SUBSTRING "${summary}" 1 -1 summaryRest)
set(summary "${first}${summaryRest}")
string(REPLACE "\n" " " description "${description}")

roff(summary "${summary}")
roff(description "${description}")
roff(usage "${usage}")
roff(options "${options}")
string(TOUPPER "${NAME}" upper)
roff(nameRoff "${NAME}")
file(WRITE ${OUT} ".TH ${upper} 1 \"2027-01-03\" \"Varento Slots ${VERSION}\" \"Varento Slots developer tools\"
.SH NAME
${nameRoff} \\- ${summary}
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
${description}
.SH OPTIONS
.nf
${options}
.fi
.SH SEE ALSO
.BR varento-slots (6)
")
