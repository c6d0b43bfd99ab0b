# cmake -DMODULE=twice|once -DBINARY=<folder> -DORV_SOURCE_DIR=<project>
#       -DGENERATOR=<generator> -DCOMPILER=<c++ compiler> -P QmlModuleCheck.cmake
#
# Configures the probe project of qml_module/ (never builds it) with the
# module qt/qml/probe/<MODULE>/qml in a fresh <folder>, and fails unless
# orv_add_qml_module did what it must there:
# - twice (Pane.qml and area/Pane.qml): the configuration stops, naming the
#   type and both files;
# - once: the configuration succeeds; the module's qmldir names every file as
#   its type, at its path below qml/, Style and Icons as singletons, and the
#   picture under resources/ is a resource of the module at its own path.
cmake_minimum_required(VERSION 3.25)
foreach(argument MODULE BINARY ORV_SOURCE_DIR GENERATOR COMPILER)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "QmlModuleCheck.cmake needs -D${argument}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/qml_module" -B "${BINARY}"
          -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${COMPILER}"
          "-DORV_SOURCE_DIR=${ORV_SOURCE_DIR}" "-DPROBE_MODULE=${MODULE}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
# CMake wraps its messages' lines.
string(REGEX REPLACE "[ \n]+" " " errors_joined "${errors}")

if(MODULE STREQUAL "twice")
  set(expected "QML module probe.twice: two QML files define the type Pane: "
               "qt/qml/probe/twice/qml/Pane.qml and qt/qml/probe/twice/qml/area/Pane.qml. "
               "A QML type name must be unique in its module")
  string(CONCAT expected ${expected})
  if(result EQUAL 0)
    message(FATAL_ERROR "Two QML files named Pane.qml configured without an error:\n${output}${errors}")
  endif()
  string(FIND "${errors_joined}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The configuration failed, but not with\n  ${expected}\n"
                        "It said:\n${errors}")
  endif()
  message(STATUS "Stopped as expected: ${expected}")
elseif(MODULE STREQUAL "once")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Distinct QML file names did not configure:\n${output}${errors}")
  endif()
  file(STRINGS "${BINARY}/qml/probe/once/qmldir" qmldir)
  foreach(line IN ITEMS "Pane 1.0 qml/Pane.qml" "Page 1.0 qml/area/Page.qml"
                        "singleton Style 1.0 qml/Style.qml" "singleton Icons 1.0 qml/theme/Icons.qml"
                        "prefer :/qt/qml/probe/once/")
    if(NOT line IN_LIST qmldir)
      message(FATAL_ERROR "The module's qmldir lacks the line '${line}':\n${qmldir}")
    endif()
  endforeach()
  set(types ${qmldir})
  list(FILTER types INCLUDE REGEX "\\.qml$")
  list(LENGTH types type_count)
  if(NOT type_count EQUAL 4)
    message(FATAL_ERROR "The module's qmldir names other types than the four files:\n${types}")
  endif()
  file(GLOB resource_lists "${BINARY}/.rcc/probe_once_raw_qml_*.qrc")
  set(picture_listed FALSE)
  foreach(resource_list IN LISTS resource_lists)
    file(READ "${resource_list}" text)
    if(text MATCHES "<qresource prefix=\"/qt/qml/probe/once/\">"
       AND text MATCHES "<file alias=\"qml/resources/marks/dot.svg\">[^<]*/resources/marks/dot.svg</file>")
      set(picture_listed TRUE)
    endif()
  endforeach()
  if(NOT picture_listed)
    message(FATAL_ERROR "resources/marks/dot.svg is not the module's resource "
                        "qml/resources/marks/dot.svg (in ${resource_lists})")
  endif()
else()
  message(FATAL_ERROR "MODULE must be twice or once, not '${MODULE}'")
endif()
