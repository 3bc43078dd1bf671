# Registers one CTest test per GoogleTest suite of a test program, run with a
# filter on that suite: a process per suite rather than per test case, while
# `ctest -R <suite>` still reruns a failing suite by name (and the program
# itself takes --gtest_filter=<suite>.<test>).
# The suites named in SPLIT (comma-separated) are long enough that one
# process for all their tests would leave the rest of a parallel run waiting
# for it: each of their tests is a CTest test of its own, <suite>.<test>.
#   cmake -D EXECUTABLE=<program> -D PREFIX=<name prefix> -D OUTPUT=<file> [-D SPLIT=<suites>]
#         -P TqTestSuites.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" split "${SPLIT}")
set(script "")
set(suite "")
set(whole OFF)
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with "." (typed suites add a
  # comment); test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST split)
      set(whole OFF)
    else()
      set(whole ON)
      string(APPEND script
        "add_test([==[${PREFIX}${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    endif()
  elseif(NOT whole AND suite AND line MATCHES "^  ([^ #]+)")
    set(test "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${PREFIX}${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${test}]==])\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
