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
