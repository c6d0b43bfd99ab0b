# Compiler settings shared by every target of the project.
add_library(orv_project_options INTERFACE)
target_compile_options(orv_project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${ORV_WERROR}>:-Werror>)
target_compile_definitions(orv_project_options INTERFACE
  ORV_VERSION="${PROJECT_VERSION}")

# ORV_SANITIZE=thread|address|undefined|address,undefined: build everything
# with that sanitizer (use a separate build folder; ThreadSanitizer combines
# with neither of the others). UndefinedBehaviorSanitizer stops the program
# at its first report, so undefined behaviour fails the test that meets it
# instead of printing a line and going on.
set(ORV_SANITIZE "" CACHE STRING "Sanitizer to build with: thread, address, undefined, address,undefined or empty")
set_property(CACHE ORV_SANITIZE PROPERTY STRINGS "" thread address undefined "address,undefined")
if(ORV_SANITIZE)
  if(NOT ORV_SANITIZE MATCHES "^(thread|address|undefined|address,undefined)$")
    message(FATAL_ERROR "ORV_SANITIZE must be thread, address, undefined or address,undefined, not '${ORV_SANITIZE}'")
  endif()
  target_compile_options(orv_project_options INTERFACE -fsanitize=${ORV_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(orv_project_options INTERFACE -fsanitize=${ORV_SANITIZE})
  if(ORV_SANITIZE MATCHES "undefined")
    target_compile_options(orv_project_options INTERFACE -fno-sanitize-recover=undefined)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The sanitizers' instrumentation makes g++ 12 report false
    # maybe-uninitialized warnings inside the standard library (std::regex).
    target_compile_options(orv_project_options INTERFACE -Wno-maybe-uninitialized)
    # Qt's generated QML cache loaders use std::atomic_thread_fence, which
    # ThreadSanitizer does not model; g++ 12 warns about every such use.
    if(ORV_SANITIZE STREQUAL "thread")
      target_compile_options(orv_project_options INTERFACE -Wno-tsan)
    endif()
  endif()
endif()

# orv_autogen_follows(<target> <file>...): the target's moc step runs again
# when one of the files is newer, so a header added to the folder is seen at
# the next build. With Ninja, CMake 3.25 reruns moc only for the headers moc
# read before: a new Q_OBJECT header went unseen (no moc code, no QML type)
# until the step's timestamp file was removed.
# Only headers count: a source that changes reruns moc through its own
# dependencies already. Harmless for a target without AUTOMOC.
function(orv_autogen_follows target)
  set(headers ${ARGN})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(headers)
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${headers})
  endif()
endfunction()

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
  orv_autogen_follows(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orv_project_options)
endfunction()

# Test programs compile their units in batches (unity builds); turn it off
# for a quicker edit-compile cycle on one test file.
option(ORV_UNITY_TESTS "Compile test programs in batches of units" ON)
set(ORV_UNITY_BATCH 8 CACHE STRING "Test units per batch")

# orv_batch_sources(<target>): compiles the target's units of the source tree
# in batches of ORV_UNITY_BATCH, in their order. Each batch file includes its
# units by their path relative to the batch, so two checkouts with their
# build folders at the same place compile the same text and the second one's
# batches come from the compiler cache (CMake's own unity files name the
# units by absolute path: a checkout in another folder missed every batch).
# Units with source properties of their own compile alone, as in CMake's
# unity builds. Call it once the target has all its sources; a unit shared
# with a program of the folder that is not batched is compiled by neither.
function(orv_batch_sources target)
  if(NOT ORV_UNITY_TESTS)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_target_property(bin_dir ${target} BINARY_DIR)
  set(units)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${src_dir} NORMALIZE)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${src}" NORMALIZE in_source_tree)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${src}" NORMALIZE in_build_tree)
    if(NOT in_source_tree OR in_build_tree)
      continue()
    endif()
    # A unit that another program of the folder batched already is a unit
    # here too (HEADER_FILE_ONLY is a property of the source, not of one
    # target's use of it).
    get_source_file_property(batched ${src} DIRECTORY ${src_dir} ORV_BATCHED)
    set(own_properties)
    set(checked SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    if(NOT batched)
      list(APPEND checked HEADER_FILE_ONLY)
    endif()
    foreach(property IN LISTS checked)
      get_source_file_property(value ${src} DIRECTORY ${src_dir} ${property})
      if(value)
        list(APPEND own_properties ${property})
      endif()
    endforeach()
    if(NOT own_properties)
      list(APPEND units ${src})
    endif()
  endforeach()
  set(batch_dir ${bin_dir}/${target}_batches)
  set(batch_files)
  set(batch_text "")
  set(in_batch 0)
  list(LENGTH units unit_count)
  set(index 0)
  foreach(unit IN LISTS units)
    file(RELATIVE_PATH relative ${batch_dir} ${unit})
    string(APPEND batch_text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR index "${index} + 1")
    if(in_batch EQUAL ORV_UNITY_BATCH OR index EQUAL unit_count)
      list(LENGTH batch_files batch_number)
      set(batch_file ${batch_dir}/batch_${batch_number}.cpp)
      # Rewritten only when its text changes, so a new configuration does not
      # compile every batch again.
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "// Written by the build.\n${batch_text}" @ONLY)
      list(APPEND batch_files ${batch_file})
      set(batch_text "")
      set(in_batch 0)
    endif()
  endforeach()
  set_source_files_properties(${units} DIRECTORY ${src_dir} PROPERTIES HEADER_FILE_ONLY ON ORV_BATCHED ON)
  target_sources(${target} PRIVATE ${batch_files})
  # g++ calls an anonymous-namespace fixture used by a test in an included
  # file a subobject-linkage fault; in a batch every unit is such a file.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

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
  orv_autogen_follows(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${folder} ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orv_test_support GTest::gtest GTest::gmock)
  # Test code is optimised for debugging: it compiles in half the time of
  # -O2, and what it tests, the libraries, keeps its own optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  # Exported symbols let crash reports name the program's own functions.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  if(NOT ARG_NO_UNITY)
    # Compiled in batches: the units of a program share GoogleTest's and the
    # project's headers, which a lone test unit spends most of its time on.
    # Names at file scope (anonymous namespaces included) must therefore be
    # unique within the program. The batches are made once the directory
    # has given the program all its sources.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL orv_batch_sources [[${name}]])")
  endif()
  # ThreadSanitizer builds carry their suppressions inside the program
  # (tests/support/TestMain.cpp). A test that skips itself (GTEST_SKIP)
  # shows as not run, never as passed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# orv_test_build_paths(<target> <function> <path> [<function> <path> ...]):
# the paths of built files that a test or benchmark program runs or reads,
# as functions of tests/support/BuildPaths.h in a small source of the
# program's own. The source holds each path relative to the program's folder
# and the program completes it from where it runs, so the source's text is
# the same in every checkout. On the units' command lines the paths would
# make every unit's text differ between checkouts, and the compiler cache
# would miss them all.
function(orv_test_build_paths target)
  set(body "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs function_name path)
    string(APPEND body "const char* ${function_name}()\n{\n"
      "    static const std::string path = BesideThisProgram(\"$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${target}>>\");\n"
      "    return path.c_str();\n}\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT
    "// Written by the build.\n#include \"BuildPaths.h\"\n\n#include <string>\n\nnamespace testsupport\n{\n${body}} // namespace testsupport\n")
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${target} PRIVATE orv_test_support)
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
