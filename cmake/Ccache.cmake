# Use ccache when it is installed. The base directory and the ignored working
# directory let a fresh clone in another folder hit the same cache entries.
find_program(ORV_CCACHE ccache)
if(ORV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
      ${ORV_CCACHE})
  message(STATUS "Using ccache: ${ORV_CCACHE}")
endif()
# Every custom step runs through cmake/custom-step.sh, which makes the
# generated resource and QML cache sources the same text in every checkout.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_CURRENT_LIST_DIR}/custom-step.sh")
