# Fails when a source file includes a header of a layer above its own.
# Layers from the bottom: the core (with the start-up code that the
# programs run first), the editing layer, the dialogs, the shell. The core
# and the command-line tool never include a Qt header, and the
# command-line tool uses the core alone.
#
#   cmake -DROOT=<source tree> -P check_include_direction.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(core_folders model xalo generator textio canvas startup search problems)
set(rank_model 0)
set(rank_xalo 0)
set(rank_generator 0)
set(rank_textio 0)
set(rank_canvas 0)
set(rank_startup 0)
set(rank_search 0)
set(rank_problems 0)
set(rank_editing 1)
set(rank_dialogs 2)
set(rank_scripting 2)
set(rank_ui 3)
set(rank_app 3)
set(rank_render 3)

set(violations "")

# Appends one line per include in `file` that leaves the folders allowed.
function(check_file file folder)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  file(RELATIVE_PATH shown ${ROOT} ${file})
  set(found "")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z0-9_/]*)")
      if(folder IN_LIST core_folders OR folder STREQUAL "cli")
        list(APPEND found "${shown} includes the Qt header <${CMAKE_MATCH_1}>")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/([^\"]*)\"")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    if(NOT DEFINED rank_${target})
      continue()
    endif()
    if(folder STREQUAL "cli")
      if(NOT target IN_LIST core_folders)
        list(APPEND found "${shown} includes ${header}: the command-line tool uses the core alone")
      endif()
    elseif(rank_${target} GREATER rank_${folder})
      list(APPEND found "${shown} includes ${header}, a layer above ${folder}/")
    endif()
  endforeach()
  set(violations ${violations} ${found} PARENT_SCOPE)
endfunction()

foreach(folder ${core_folders} editing dialogs ui app render cli)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    check_file(${source} ${folder})
  endforeach()
endforeach()

if(violations)
  foreach(violation IN LISTS violations)
    message(NOTICE "${violation}")
  endforeach()
  list(LENGTH violations count)
  message(FATAL_ERROR "${count} includes against the layering")
endif()
message(STATUS "Every include points down the layers")
