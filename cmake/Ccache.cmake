# Use ccache when it is installed. The base directory and the ignored working
# directory let a fresh clone in another folder hit the same cache entries.
find_program(ORV_CCACHE ccache)
if(ORV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
      ${ORV_CCACHE})
  message(STATUS "Using ccache: ${ORV_CCACHE}")
endif()
# Qt's code generators write the same text in every build: qmlcachegen
# orders its generated C++ by a hash that Qt seeds at random in each process,
# and rcc writes the files' dates into the resource data. With the seed fixed
# and one date for every resource, a checkout in another folder compiles the
# same generated sources and the cache serves them (the QML cache units
# carry no date of their source, so the program's QML loads as before).
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env QT_HASH_SEED=0 QT_RCC_SOURCE_DATE_OVERRIDE=1")
