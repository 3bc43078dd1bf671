# Registers one CTest test per GoogleTest suite of a test program, run with a
# filter on that suite: a process per suite rather than per test case, while
# `ctest -R <suite>` still reruns a failing suite by name (and the program
# itself takes --gtest_filter=<suite>.<test>).
# The suites named in SPLIT (comma-separated) are long enough that one
# process for all their tests would leave the rest of a parallel run waiting
# for it: each of their tests is a CTest test of its own, <suite>.<test>.
# One more test, <prefix>whole-shuffled, runs the whole program in one
# process in a shuffled order, so that a test that leans on what another
# left in the process (or is hurt by it) fails there. Its seed is the day of
# the year the program was built (GoogleTest prints it: rerun with
# --gtest_shuffle --gtest_random_seed=<seed>); it keeps its temporary files
# and registry hive apart from the suites' processes that may run the same
# tests beside it, and starts first, being the longest.
# ENV (comma-separated NAME=value) is the environment of the suites' tests;
# the whole run goes without it.
#   cmake -D EXECUTABLE=<program> -D PREFIX=<name prefix> -D OUTPUT=<file> [-D SPLIT=<suites>]
#         [-D ENV=<variables>] -P TqTestSuites.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" split "${SPLIT}")
string(REPLACE "," ";" env "${ENV}")
set(script "")
set(names "")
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
      string(APPEND names " [==[${PREFIX}${suite}]==]")
    endif()
  elseif(NOT whole AND suite AND line MATCHES "^  ([^ #]+)")
    set(test "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${PREFIX}${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${test}]==])\n")
    string(APPEND names " [==[${PREFIX}${test}]==]")
  endif()
endforeach()
if(env AND names)
  string(APPEND script "set_tests_properties(${names} PROPERTIES ENVIRONMENT [==[${env}]==])\n")
endif()
string(TIMESTAMP day "%j" UTC)
math(EXPR seed "1${day} - 1000")
get_filename_component(program "${EXECUTABLE}" NAME_WE)
get_filename_component(outputDir "${OUTPUT}" DIRECTORY)
set(apart "${outputDir}/${program}_whole")
file(REMOVE_RECURSE "${apart}")
file(MAKE_DIRECTORY "${apart}/tmp")
string(APPEND script
  "add_test([==[${PREFIX}whole-shuffled]==] [==[${EXECUTABLE}]==] --gtest_shuffle "
  "--gtest_random_seed=${seed})\n"
  "set_tests_properties([==[${PREFIX}whole-shuffled]==] PROPERTIES COST 100000 TIMEOUT 1500 ENVIRONMENT "
  "[==[TEST_TMPDIR=${apart}/tmp/;TMPDIR=${apart}/tmp;TQ_REGISTRY_ROOT=${apart}/registry]==])\n")
file(WRITE "${OUTPUT}" "${script}")
