# Compiler flags shared by every target of the project.
add_library(pawnloom_options INTERFACE)
target_compile_options(pawnloom_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(PAWNLOOM_WERROR)
  target_compile_options(pawnloom_options INTERFACE -Werror)
  # Once it optimises, GCC 12 reports libstdc++'s own std::function and std::regex members as maybe
  # uninitialised, and the inlined copies of plain string concatenation as overlapping; the warnings still
  # show, they just do not stop the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(pawnloom_options INTERFACE -Wno-error=maybe-uninitialized -Wno-error=restrict)
  endif()
endif()
# GCC 12's overlap reports on libstdc++'s inlined string copies are false (a string assigned a literal, a
# concatenation of numbers): in an optimised build they would fill the output of every `play` with some
# thirty lines about code that is sound. Later compilers no longer make them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pawnloom_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

if(PAWNLOOM_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(PAWNLOOM_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
elseif(PAWNLOOM_SANITIZE STREQUAL "fuzzer")
  set(_san -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
endif()
if(_san)
  target_compile_options(pawnloom_options INTERFACE ${_san})
  target_link_options(pawnloom_options INTERFACE ${_san})
endif()

# Adds every .cpp below DIR (recursively) to a static library NAME that links pawnloom_options.
function(pawnloom_add_library name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT _sources)
    message(FATAL_ERROR "${name}: no sources in ${dir}")
  endif()
  add_library(${name} STATIC ${_sources})
  target_link_libraries(${name} PUBLIC pawnloom_options)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
