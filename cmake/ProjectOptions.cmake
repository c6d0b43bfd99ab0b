# Compiler settings shared by every target of the project.
add_library(orv_project_options INTERFACE)
target_compile_options(orv_project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${ORV_WERROR}>:-Werror>)
target_compile_definitions(orv_project_options INTERFACE
  ORV_VERSION="${PROJECT_VERSION}")

# ORV_SANITIZE=thread|address: build everything with that sanitizer (use a
# separate build folder; the two cannot be combined).
set(ORV_SANITIZE "" CACHE STRING "Sanitizer to build with: thread, address or empty")
set_property(CACHE ORV_SANITIZE PROPERTY STRINGS "" thread address)
if(ORV_SANITIZE)
  if(NOT ORV_SANITIZE MATCHES "^(thread|address)$")
    message(FATAL_ERROR "ORV_SANITIZE must be thread or address, not '${ORV_SANITIZE}'")
  endif()
  # The sanitizers' instrumentation makes g++ 12 report false
  # maybe-uninitialized warnings inside the standard library (std::regex).
  target_compile_options(orv_project_options INTERFACE
    -fsanitize=${ORV_SANITIZE} -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  target_link_options(orv_project_options INTERFACE -fsanitize=${ORV_SANITIZE})
  # Qt's generated QML cache loaders use std::atomic_thread_fence, which
  # ThreadSanitizer does not model; g++ 12 warns about every such use.
  if(ORV_SANITIZE STREQUAL "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(orv_project_options INTERFACE -Wno-tsan)
  endif()
endif()

# orv_add_library(<name> <folder>): a static library built from every source
# below <folder>/src, with that folder on its public include path.
function(orv_add_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
  if(NOT srcs)
    # A library whose first sources are still to come builds empty.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orv_project_options)
endfunction()

# Test programs compile their units in batches (unity builds); turn it off
# for a quicker edit-compile cycle on one test file.
option(ORV_UNITY_TESTS "Compile test programs in batches of units" ON)
set(ORV_UNITY_BATCH 8 CACHE STRING "Test units per batch")

# orv_add_test(<name> <folder> [NO_UNITY] LIBS ...): one GoogleTest program
# from every test source below <folder>, registered test by test with CTest.
function(orv_add_test name folder)
  cmake_parse_arguments(ARG "NO_UNITY" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT srcs)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${folder} ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orv_test_support GTest::gtest GTest::gmock)
  # Exported symbols let crash reports name the program's own functions.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  if(ORV_UNITY_TESTS AND NOT ARG_NO_UNITY)
    # Compiled in batches: the units of a program share GoogleTest's and the
    # project's headers, which a lone test unit spends most of its time on.
    # Names at file scope (anonymous namespaces included) must therefore be
    # unique within the program. g++ calls an anonymous-namespace fixture
    # used by a test in an included file a subobject-linkage fault; in a
    # batch every unit is such a file.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORV_UNITY_BATCH})
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # ThreadSanitizer builds carry their suppressions inside the program
  # (tests/support/TestMain.cpp). A test that skips itself (GTEST_SKIP)
  # shows as not run, never as passed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# orv_add_translations(<target> <folder> <resource prefix>): the Russian
# catalogue of a Qt module, <folder>/translations/ru_RU.ts (written without
# source locations), built by lrelease and embedded as
# "<resource prefix>/ru_RU.qm"; the <target>_lupdate target refreshes it
# from the target's sources.
function(orv_add_translations target folder prefix)
  qt_add_translations(${target}
    TS_FILES ${folder}/translations/ru_RU.ts
    RESOURCE_PREFIX ${prefix}
    LUPDATE_OPTIONS -locations none)
endfunction()
