# Compiler settings shared by every target of the project.
add_library(orv_project_options INTERFACE)
target_compile_options(orv_project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${ORV_WERROR}>:-Werror>)
target_compile_definitions(orv_project_options INTERFACE
  ORV_VERSION="${PROJECT_VERSION}")

# orv_add_library(<name> <folder>): a static library built from every source
# below <folder>/src, with that folder on its public include path.
function(orv_add_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orv_project_options)
endfunction()

# orv_add_test(<name> <folder> LIBS ...): one GoogleTest program from every
# test source below <folder>, registered test by test with CTest.
function(orv_add_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${folder} ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
