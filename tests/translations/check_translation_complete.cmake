# Gathers the sources' texts into a copy of TS_FILE and fails, naming each
# one, when a text has no translation there: new in the sources, changed
# since it was translated, or left unfinished.
# Needs LUPDATE, SOURCE_DIR, FOLDERS (comma-separated, under SOURCE_DIR),
# TS_FILE and WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${name})
file(COPY_FILE ${TS_FILE} ${copy})

string(REPLACE "," ";" folders "${FOLDERS}")
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -locations none ${folders} -ts ${copy}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}): ${errors}")
endif()

file(READ ${copy} content)
# Semicolons would split the lists below; no message needs them for its name.
string(REPLACE ";" "&#59;" content "${content}")
string(REPLACE "<context>" ";" contexts "${content}")
list(POP_FRONT contexts)

set(missing)
foreach(context ${contexts})
  string(REGEX MATCH "<name>([^<]*)</name>" _ "${context}")
  set(context_name "${CMAKE_MATCH_1}")
  string(REPLACE "<message" ";" messages "${context}")
  list(POP_FRONT messages)
  foreach(message ${messages})
    string(REGEX MATCH "<source>([^<]*)</source>" _ "${message}")
    set(source "${CMAKE_MATCH_1}")
    if(message MATCHES "type=\"unfinished\"" OR message MATCHES "<translation></translation>"
       OR message MATCHES "<translation */>" OR message MATCHES "<numerusform></numerusform>")
      list(APPEND missing "  ${context_name}: \"${source}\"")
    endif()
  endforeach()
endforeach()

list(LENGTH missing count)
if(count GREATER 0)
  list(JOIN missing "\n" lines)
  message(FATAL_ERROR "${name} lacks ${count} translations (run the korvel_update_translations target, then translate):\n${lines}")
endif()
message(STATUS "${name}: every text of the sources is translated")
