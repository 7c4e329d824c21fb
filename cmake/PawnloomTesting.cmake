include(GoogleTest)

# pawnloom_add_test_suite(NAME DIR LIBS...): one GoogleTest program from every .cpp below DIR,
# each test registered with ctest under the suite's name.
function(pawnloom_add_test_suite name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    message(FATAL_ERROR "${name}: no tests in ${dir}")
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock pawnloom_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    PAWNLOOM_RESOURCES_DIR="${PAWNLOOM_RESOURCES_DIR}"
    PAWNLOOM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PAWNLOOM_ARTIFACTS_DIR="${PROJECT_BINARY_DIR}/artifacts")
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen\;SDL_AUDIODRIVER=dummy")
endfunction()

# pawnloom_label_slow_tests(NAME CASE...): the tests of suite NAME whose test case (the part before the
# dot) is one of CASEs get the label "slow", so that `ctest -LE slow` runs the fast suite alone. The
# suite's tests are known only once it is built, so the labels are given when ctest reads the tests; a
# CASE that names no test says so there.
function(pawnloom_label_slow_tests name)
  set(_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_slow_labels.cmake)
  set(_text "")
  foreach(_case IN LISTS ARGN)
    string(APPEND _text
      "set(_labelled FALSE)\n"
      "foreach(_test IN LISTS ${name}_TESTS)\n"
      "  if(_test MATCHES \"^${name}\\\\.${_case}\\\\.\")\n"
      "    set_tests_properties(\"\${_test}\" PROPERTIES LABELS slow)\n"
      "    set(_labelled TRUE)\n"
      "  endif()\n"
      "endforeach()\n"
      "if(DEFINED ${name}_TESTS AND NOT _labelled)\n"
      "  message(WARNING \"${name}: no test case ${_case} to label slow\")\n"
      "endif()\n")
  endforeach()
  file(WRITE ${_script} "${_text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_script})
endfunction()
