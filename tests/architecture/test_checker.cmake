cmake_minimum_required(VERSION 3.25)
# The include check run over a small tree with known faults: it must fail,
# name every upward include and every Qt header below the editing layer, and
# let the includes that point down pass.
#
#   cmake -DCHECKER=<check_include_direction.cmake> -DFIXTURE=<tree> -P test_checker.cmake

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECKER}
  RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with upward includes")
endif()

set(expected
  "editing/Listener.h includes ui/KorvelApp.h, a layer above editing/"
  "model/Tag.cpp includes the Qt header <QString>"
  "model/Tag.cpp includes editing/EditorDocument.h, a layer above model/"
  "cli/main.cpp includes editing/ByteText.h: the command-line tool uses the core alone"
  "cli/main.cpp includes the Qt header <QCoreApplication>"
  "dialogs/SpeakDlg.cpp includes app/Main.h, a layer above dialogs/")
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Missing from the report: ${line}\nReport:\n${report}")
  endif()
endforeach()

foreach(allowed "model/Tag.h" "canvas/ScriptLayout.h" "xalo/Writer.h" "editing/DialogRunner.h"
                "<memory>" "<QDialog>" "<QMainWindow>" "ui/MainFrame.cpp")
  string(FIND "${report}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "An allowed include was reported: ${allowed}\nReport:\n${report}")
  endif()
endforeach()
