# Build helpers: every library globs its own folder so that adding a class
include(GoogleTest)
# means adding its two files, nothing else.

# tq_platform_library(<target> <folder> [DEPS ...])
function(tq_platform_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# tq_add_module(<Name23> <folder> [DEPS ...]): a host module, <Name23>.zrx.
# A module whose folder has no sources yet is not built: an empty library
# would only pretend to be a module.
function(tq_add_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${target} SHARED ${srcs})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".zrx")
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(${target} PUBLIC tqzrx tqafx tqcom tqwincore ${ARG_DEPS})
endfunction()

# tq_add_test(<folder under tests> [LIBS ...]): one GoogleTest program per folder.
function(tq_add_test folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tqtesting GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TQ_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()
