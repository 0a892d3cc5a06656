# Our own targets build with every common warning, and a warning is an error.
function(brindlewick_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /permissive-)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion -Wno-missing-field-initializers
                                             -Werror)
  endif()
endfunction()

# A GoogleTest executable from the given sources, linked to the given
# libraries, with each test registered in CTest. OWN_MAIN: the sources
# bring their own main().
function(brindlewick_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  brindlewick_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # A cross-built test program lists its tests only when CTest runs, in the
  # emulator (Wine), so that building needs none.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                       DISCOVERY_MODE ${discovery})
endfunction()
