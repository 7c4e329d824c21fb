# Fails when a file of a layer includes a header of a layer it may not depend on. Dependencies point down
# (ARCHITECTURE.md): host -> menu -> offline / online -> app -> ludo, net, kits -> engine, and the rules in
# ludo/rules include nothing of ours but themselves.
#   cmake -DSOURCE_ROOT=<tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers: SOURCE_ROOT is not set")
endif()

# Each layer folder, then what its files may include, comma separated (a folder ends in "/"; anything
# else is one header).
set(_layers
  "engine/|engine/"
  "kits/|kits/,engine/"
  "net/|net/,engine/"
  "ludo/rules/|ludo/rules/"
  "ludo/view/|ludo/,engine/"
  "app/|app/,engine/,kits/,net/"
  "offline/|offline/,ludo/,app/,engine/,kits/"
  "online/|online/,ludo/,app/,net/,engine/,kits/"
  "menu/|menu/,offline/,online/,ludo/,app/,net/,engine/,kits/"
  "host/|host/,menu/,offline/,online/,ludo/,app/,net/,engine/,kits/"
  "server/|server/,net/,ludo/rules/,engine/")
# An include that starts with one of these is one of ours.
set(_ours engine kits net ludo app offline online menu host server tests)

set(_faults "")
foreach(_entry IN LISTS _layers)
  string(REPLACE "|" ";" _parts "${_entry}")
  list(GET _parts 0 _layer)
  list(GET _parts 1 _allowed)
  string(REPLACE "," ";" _allowed "${_allowed}")
  if(NOT IS_DIRECTORY "${SOURCE_ROOT}/${_layer}")
    continue()
  endif()
  file(GLOB_RECURSE _files RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${_layer}*.h" "${SOURCE_ROOT}/${_layer}*.cpp")
  list(SORT _files)
  foreach(_file IN LISTS _files)
    file(STRINGS "${SOURCE_ROOT}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _header "${_line}")
      string(REGEX MATCH "^[a-z_]+/" _root "${_header}")
      string(REPLACE "/" "" _root "${_root}")
      if(NOT _root OR NOT _root IN_LIST _ours)
        continue()
      endif()
      set(_ok FALSE)
      foreach(_prefix IN LISTS _allowed)
        string(FIND "${_header}" "${_prefix}" _at)
        if(_at EQUAL 0 AND (_prefix MATCHES "/$" OR _header STREQUAL _prefix))
          set(_ok TRUE)
        endif()
      endforeach()
      if(NOT _ok)
        list(APPEND _faults "${_file} includes ${_header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _report)
  message(FATAL_ERROR "includes that point up or sideways:\n  ${_report}")
endif()
message(STATUS "every include points down")
