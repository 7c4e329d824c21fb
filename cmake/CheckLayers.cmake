# Fails when a file of a layer includes a header of a layer it may not depend on. Dependencies point down
# (ARCHITECTURE.md): host -> menu -> offline / online -> app -> ludo, net, kits -> engine; ludo/rules and
# net/wire (the protocol the client and the server share) include nothing of ours but themselves. Inside
# the engine the floors point down too: core at the bottom, render and services each on core, ui on
# render, platform on those, testing on top.
#   cmake -DSOURCE_ROOT=<tree> -P CheckLayers.cmake
#
# An include is read as the compiler finds it: a quoted one ("a/b.h", "../menu/x.h") next to the including
# file first, then from the top of the tree; <a/b.h> from the top of the tree when the tree has that file
# (otherwise it is a system header, such as <net/if.h>).
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers: SOURCE_ROOT is not set")
endif()

# Each layer folder, then what its files may include, comma separated (a folder ends in "/"; anything
# else is one header). A file belongs to the longest folder that holds it.
set(_layers
  "engine/|engine/core/"
  "engine/core/|engine/core/"
  "engine/render/|engine/render/,engine/core/"
  "engine/services/|engine/services/,engine/core/"
  "engine/ui/|engine/ui/,engine/render/,engine/core/"
  "engine/platform/|engine/platform/,engine/ui/,engine/services/,engine/render/,engine/core/"
  "engine/testing/|engine/"
  "kits/|kits/,engine/"
  "net/|net/,engine/"
  "net/wire/|net/wire/"
  "ludo/|ludo/,engine/"
  "ludo/rules/|ludo/rules/"
  "ludo/view/|ludo/,engine/"
  "app/|app/,engine/,kits/,net/"
  "offline/|offline/,ludo/,app/,engine/,kits/"
  "online/|online/,ludo/,app/,net/,engine/,kits/"
  # The online session holds no screen: its seat records, the rules and the server's plain records only.
  "online/session/|online/session/,online/Player_C.h,online/struct_token.h,ludo/rules/,net/liveroom_struct.h,net/move_struct.h,net/player_struct.h,net/room_struct.h,net/chat_struct.h"
  "menu/|menu/,offline/,online/,ludo/,app/,net/,engine/,kits/"
  "host/|host/,menu/,offline/,online/,ludo/,app/,net/,engine/,kits/"
  "server/|server/,net/,ludo/rules/,engine/")
# An include that starts with one of these is one of ours.
set(_ours engine kits net ludo app offline online menu host server tests)

set(_folders "")
foreach(_entry IN LISTS _layers)
  string(REPLACE "|" ";" _parts "${_entry}")
  list(GET _parts 0 _layer)
  list(GET _parts 1 _allowed)
  list(APPEND _folders "${_layer}")
  set("_allowed_${_layer}" "${_allowed}")
endforeach()

# The layer folder that holds FILE (the longest), in OUT; empty when none does.
function(_layer_of file out)
  set(_best "")
  string(LENGTH "" _best_length)
  foreach(_folder IN LISTS _folders)
    string(FIND "${file}" "${_folder}" _at)
    string(LENGTH "${_folder}" _length)
    if(_at EQUAL 0 AND _length GREATER _best_length)
      set(_best "${_folder}")
      set(_best_length ${_length})
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

# The tree path of the header that FILE's include of HEADER (QUOTED or not) names, in OUT; empty when the
# header is none of ours.
function(_included_path file header quoted out)
  set(${out} "" PARENT_SCOPE)
  get_filename_component(_dir "${file}" DIRECTORY)
  if(quoted AND EXISTS "${SOURCE_ROOT}/${_dir}/${header}")
    cmake_path(SET _path NORMALIZE "${_dir}/${header}")
  elseif(quoted)
    cmake_path(SET _path NORMALIZE "${header}")
  elseif(EXISTS "${SOURCE_ROOT}/${header}")
    cmake_path(SET _path NORMALIZE "${header}")
  else()
    return()
  endif()
  string(REGEX MATCH "^[a-z_]+/" _root "${_path}")
  string(REPLACE "/" "" _root "${_root}")
  if(_root AND _root IN_LIST _ours)
    set(${out} "${_path}" PARENT_SCOPE)
  endif()
endfunction()

set(_files "")
set(_roots "")
foreach(_folder IN LISTS _folders)
  string(REGEX MATCH "^[a-z_]+" _root "${_folder}")
  list(APPEND _roots "${_root}")
endforeach()
list(REMOVE_DUPLICATES _roots)
foreach(_root IN LISTS _roots)
  if(IS_DIRECTORY "${SOURCE_ROOT}/${_root}")
    file(GLOB_RECURSE _found RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${_root}/*.h" "${SOURCE_ROOT}/${_root}/*.cpp"
         "${SOURCE_ROOT}/${_root}/*.c")
    list(APPEND _files ${_found})
  endif()
endforeach()
list(SORT _files)

set(_include_line "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
set(_faults "")
foreach(_file IN LISTS _files)
  _layer_of("${_file}" _layer)
  if(NOT _layer)
    continue()
  endif()
  string(REPLACE "," ";" _allowed "${_allowed_${_layer}}")
  file(STRINGS "${SOURCE_ROOT}/${_file}" _lines REGEX "${_include_line}")
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "${_include_line}" _written "${_line}")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" _written "${_written}")
    string(SUBSTRING "${_written}" 0 1 _opening)
    string(LENGTH "${_written}" _length)
    math(EXPR _length "${_length} - 2")
    string(SUBSTRING "${_written}" 1 ${_length} _header)
    if(_opening STREQUAL "\"")
      set(_quoted TRUE)
    else()
      set(_quoted FALSE)
    endif()
    _included_path("${_file}" "${_header}" ${_quoted} _path)
    if(NOT _path)
      continue()
    endif()
    set(_ok FALSE)
    foreach(_prefix IN LISTS _allowed)
      string(FIND "${_path}" "${_prefix}" _at)
      if(_at EQUAL 0 AND (_prefix MATCHES "/$" OR _path STREQUAL _prefix))
        set(_ok TRUE)
      endif()
    endforeach()
    if(NOT _ok)
      if(_written STREQUAL "\"${_path}\"")
        list(APPEND _faults "${_file} includes ${_path}")
      else()
        list(APPEND _faults "${_file} includes ${_path} (written ${_written})")
      endif()
    endif()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _report)
  message(FATAL_ERROR "includes that point up or sideways:\n  ${_report}")
endif()
message(STATUS "every include points down")
