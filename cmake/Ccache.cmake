# Use ccache when it is installed. The base directory and the ignored working
# directory let a fresh clone in another folder hit the same cache entries.
find_program(ORV_CCACHE ccache)
if(ORV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
      ${ORV_CCACHE})
  message(STATUS "Using ccache: ${ORV_CCACHE}")
endif()
# rcc writes the files' dates into the resource data, so a checkout made at
# another time compiled other resource sources; with one date for every
# resource, a checkout in another folder takes them from the cache (the QML
# cache units carry no date of their source, so the program's QML loads as
# before). qmlcachegen's C++ still differs from folder to folder: its
# declarations follow addresses, which no setting fixes.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=1")
