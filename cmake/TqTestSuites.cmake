# Registers one CTest test per GoogleTest suite of a test program, run with a
# filter on that suite: a process per suite rather than per test case, while
# `ctest -R <suite>` still reruns a failing suite by name (and the program
# itself takes --gtest_filter=<suite>.<test>).
#   cmake -D EXECUTABLE=<program> -D PREFIX=<name prefix> -D OUTPUT=<file> -P TqTestSuites.cmake
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with "." (typed suites add a
  # comment); test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${PREFIX}${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
