# Build helpers. Every library globs its own folder, so that adding a class
# means adding its two files, nothing else. The conventions these helpers
# enforce are written down in docs/BUILDING.md.

# Public headers are staged, as links, under <build>/include/<target>/<prefix>/
# and only that folder is handed to the library and to whatever links it: a
# target sees the public headers of what it links and nothing else, so an
# include that runs the wrong way does not compile. Headers in a folder named
# "internal" are not staged; the library's own sources reach them by a path
# relative to themselves. With FLAT (the modules), the folders a module keeps
# its areas in are its own order: each public header is staged by its name
# alone ("tqstyles/tqdblabel.h", wherever in tqstyles/ it lives), so a class
# can move between areas without one includer changing, and two public
# headers of one name in a module stop the configuration. EXCLUDE names
# sub-folders staged by targets of their own.
function(tq_stage_public_headers target folder prefix)
  cmake_parse_arguments(ARG "FLAT" "" "EXCLUDE" ${ARGN})
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    if(header MATCHES "(^|/)internal/")
      continue()
    endif()
    set(excluded FALSE)
    foreach(sub ${ARG_EXCLUDE})
      if(header MATCHES "^${sub}/")
        set(excluded TRUE)
      endif()
    endforeach()
    if(excluded)
      continue()
    endif()
    set(staged ${header})
    if(ARG_FLAT)
      get_filename_component(staged ${header} NAME)
      if(DEFINED tq_staged_${staged})
        message(FATAL_ERROR "${folder}: public headers ${tq_staged_${staged}} and ${header} "
                            "share a name; a module's headers are included by name alone")
      endif()
      set(tq_staged_${staged} ${header})
    endif()
    get_filename_component(dir ${stage}/${prefix}/${staged} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${stage}/${prefix}/${staged} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# The library's staged headers are each compiled on their own by the test in
# tests/headers: the modules' and the platform libraries' (the host's kit is
# built only with the module each demonstration links).
function(tq_check_headers_alone target)
  set_property(GLOBAL APPEND PROPERTY TQ_HEADER_CHECKED_TARGETS ${target})
endfunction()

# tq_platform_library(<target> <folder> <prefix> [DEPS ...]): a platform
# library whose headers are included as "<prefix>/…".
function(tq_platform_library target folder prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} SHARED ${srcs})
  tq_stage_public_headers(${target} ${folder} ${prefix})
  tq_check_headers_alone(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  tq_library_pch(${target} ${ARG_PCH})
endfunction()

# Libraries precompile the standard headers nearly every source parses, where
# the compiler loads a precompiled header cheaply enough for that to pay.
function(tq_library_pch target)
  if(TQ_PCH AND TQ_LIBRARY_PCH)
    string(MD5 pch_key "${ARGN}")
    get_property(pch_donor GLOBAL PROPERTY TQ_LIBRARY_PCH_${pch_key})
    if(pch_donor)
      target_precompile_headers(${target} REUSE_FROM ${pch_donor})
    else()
      target_precompile_headers(${target} PRIVATE ${TQ_LIBRARY_PCH} ${ARGN})
      set_property(GLOBAL PROPERTY TQ_LIBRARY_PCH_${pch_key} ${target})
    endif()
  endif()
  tq_unity(${target})
endfunction()

# Sources are compiled in batches, one translation unit a batch: most of a
# source's compile time is the headers it shares with its siblings. A name
# local to one source must therefore not repeat another's in the same target.
function(tq_unity target)
  if(TQ_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TQ_UNITY_BATCH})
  endif()
endfunction()

# tq_sources_by_name(<var> <folder>): a library's sources, ordered by file name
# whatever area folder holds them, so that unity batches and the order of
# static registrations (the runtime class list) do not depend on the areas.
function(tq_sources_by_name var folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(keyed)
  foreach(src ${found})
    get_filename_component(name ${src} NAME)
    list(APPEND keyed "${name}|${src}")
  endforeach()
  list(SORT keyed)
  set(sorted)
  foreach(entry ${keyed})
    string(REGEX REPLACE "^[^|]*\\|" "" src "${entry}")
    list(APPEND sorted ${src})
  endforeach()
  set(${var} ${sorted} PARENT_SCOPE)
endfunction()

# tq_add_module(<Name23> <folder> [DEPS ...] [PRIVATE_DEPS ...]): a
# host module, <Name23>.zrx, with headers included as "<folder>/…". A module
# whose folder has no sources yet is not built: an empty library would only
# pretend to be a module. Modules below it are PUBLIC dependencies (their
# classes appear in its headers); PRIVATE_DEPS are reached by its sources
# only.
function(tq_add_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  tq_sources_by_name(srcs ${folder})
  if(NOT srcs)
    return()
  endif()
  add_library(${target} SHARED ${srcs})
  # The list of built modules, lowest first, that the tests and the host take
  # their modules from (tq_modules).
  set_property(GLOBAL APPEND PROPERTY TQ_MODULES ${target})
  set_property(GLOBAL PROPERTY TQ_MODULE_FOLDER_${target} ${folder})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".zrx")
  tq_stage_public_headers(${target} ${folder} ${folder} FLAT)
  tq_check_headers_alone(${target})
  target_link_libraries(${target} PUBLIC tqzrx tqafx tqcom tqwincore ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # The host's umbrellas are most of what a module's source parses.
  tq_library_pch(${target} ${TQ_HOST_PCH})
endfunction()

# tq_modules(<var>): the modules built, lowest first, as tq_add_module
# declared them.
function(tq_modules var)
  get_property(modules GLOBAL PROPERTY TQ_MODULES)
  set(${var} ${modules} PARENT_SCOPE)
endfunction()

# tq_module_folder(<var> <module>): the module's folder ("tqstyles").
function(tq_module_folder var module)
  get_property(folder GLOBAL PROPERTY TQ_MODULE_FOLDER_${module})
  set(${var} ${folder} PARENT_SCOPE)
endfunction()

# Test code is built for short compile times: it is glue around the libraries
# under test, which keep their own flags, and optimising it was most of its
# compile time. Line tables are kept so that a failure's stack reads.
set(TQ_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Compile options of the test programs' own sources")

# tq_add_test(<folder under tests> [LIBS ...] [PCH ...] [SPLIT ...] [ENV ...]): one
# GoogleTest program per folder. PCH names the platform umbrellas its sources
# share; SPLIT names its long suites, whose tests CTest runs one by one
# (cmake/TqTestSuites.cmake); ENV names variables (NAME=value) its suites
# run with, the whole shuffled run without them. Every program's suites run
# with the undo check on (platform/zrx/db/zdbundocheck.h): a change the undo
# history would miss ends the suite's program, naming the object's class and
# the command. The whole run repeats the same tests for their order, and
# would pay the check's cost a second time.
function(tq_add_test folder)
  cmake_parse_arguments(ARG "" "" "LIBS;PCH;SPLIT;ENV" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${srcs} ${TQ_TEST_DATA_SOURCE} ${CMAKE_SOURCE_DIR}/tests/leaksuppressions.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tqheadless GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TQ_TEST_COMPILE_OPTIONS})
  # Test sources are batched like the libraries' (their file-local fixtures
  # and helpers get names of their own); a source with a file-scope
  # using-directive would change what its batch-mates' names mean, so it is
  # compiled on its own.
  tq_unity(${name})
  set_source_files_properties(${TQ_TEST_DATA_SOURCE} ${CMAKE_SOURCE_DIR}/tests/leaksuppressions.cpp
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  foreach(src ${srcs})
    file(STRINGS ${src} directive REGEX "^using namespace" LIMIT_COUNT 1)
    if(directive)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(TQ_PCH)
    # Test programs that precompile the same headers share one precompiled
    # header: their flags are the same, and only what it includes matters.
    string(MD5 pch_key "${ARG_PCH}")
    get_property(pch_donor GLOBAL PROPERTY TQ_TEST_PCH_${pch_key})
    if(pch_donor)
      target_precompile_headers(${name} REUSE_FROM ${pch_donor})
    else()
      target_precompile_headers(${name} PRIVATE ${TQ_TEST_PCH} ${ARG_PCH})
      set_property(GLOBAL PROPERTY TQ_TEST_PCH_${pch_key} ${name})
    endif()
    # Loading the header would cost these one-liners far more than they parse.
    set_source_files_properties(${TQ_TEST_DATA_SOURCE} ${CMAKE_SOURCE_DIR}/tests/leaksuppressions.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()

  # The suites are listed when the program is built; CTest reads the list.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  string(REPLACE ";" "," split "${ARG_SPLIT}")
  set(env DOZUV_UNDO_CHECK=1 ${ARG_ENV})
  string(REPLACE ";" "," env "${env}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${name}> -D PREFIX=${folder}: -D OUTPUT=${suites}
            -D SPLIT=${split} -D ENV=${env} -P ${CMAKE_SOURCE_DIR}/cmake/TqTestSuites.cmake
    BYPRODUCTS ${suites} VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\n"
       "else()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
