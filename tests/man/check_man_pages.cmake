# Fails when a program's --help names a command or option that its manual
# page does not describe, when the page leaves out an exit status, or when
# groff warns about the generated roff.
#   PROGRAM  the program to ask for --help
#   SOURCE   its page's Markdown
#   ROFF     the generated page
#   STATUSES the exit statuses the page must describe (a list)

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help exited with ${status}")
endif()
file(READ ${SOURCE} page)
set(missing)

# Options: every word of the help that starts with a dash.
# (Brackets would group a CMake list's items: they go first.)
string(REGEX REPLACE "[][|,]" " " words "${help}")
string(REGEX MATCHALL "(^|[ \n])--?[a-z][a-z-]*" options "${words}")
list(TRANSFORM options STRIP)
list(REMOVE_DUPLICATES options)
foreach(option ${options})
  string(REGEX REPLACE "^--" "\\\\--" written "${option}")
  string(FIND "${page}" "**${written}**" at)
  if(at EQUAL -1)
    list(APPEND missing "option ${option}")
  endif()
endforeach()

# Commands: the two-space indented words under "Commands:".
if(help MATCHES "\nCommands:\n(.*)\n\nOptions:")
  string(REGEX MATCHALL "\n  [a-z]+ " commands "\n${CMAKE_MATCH_1}")
  foreach(command ${commands})
    string(STRIP "${command}" command)
    string(FIND "${page}" "\n**${command}** *" at)
    if(at EQUAL -1)
      list(APPEND missing "command ${command}")
    endif()
  endforeach()
endif()

string(FIND "${page}" "# EXIT STATUS" exits)
foreach(code ${STATUSES})
  string(FIND "${page}" "\n**${code}**\n" at)
  if(exits EQUAL -1 OR at LESS exits)
    list(APPEND missing "exit status ${code}")
  endif()
endforeach()

if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "${SOURCE} does not describe: ${missing}")
endif()

find_program(GROFF groff REQUIRED)
execute_process(COMMAND ${GROFF} -man -ww -z ${ROFF} ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${ROFF}: ${warnings}")
endif()
