# One static library per folder, built from every .cpp beside its CMakeLists.txt;
# the folder's *_test.cpp files form one test binary, one CTest test per GoogleTest case.
# Its main (engine_test_main) puts class-level values back before every test, so the binary
# also passes run whole or shuffled.
#
#   game_module(NAME [DEPS lib...] [TEST_DEPS lib...])
function(game_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(tests ${sources})
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(tests AND BUILD_TESTING)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} engine_testing engine_test_main)
    game_discover_tests(${name}_tests)
  endif()
endfunction()

# Registers a test binary's cases with CTest: headless SDL drivers, and scratch files under this
# build, so two checkouts testing at once never share them.
function(game_discover_tests target)
  # Under node the binaries run whole from scripts/test-web, never one case at a time.
  if(EMSCRIPTEN)
    return()
  endif()
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/)
  file(MAKE_DIRECTORY ${scratch})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;GAME_HEADLESS=1;TEST_TMPDIR=${scratch}"
    DISCOVERY_TIMEOUT 60)
endfunction()
