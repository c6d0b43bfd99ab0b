# cmake -DMODULE=twice|once|breeze-missing|breeze-present|breeze-resize
#       -DBINARY=<folder> -DORV_SOURCE_DIR=<project>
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
# The breeze cases check orv_add_breeze_icons on the module "once":
# - breeze-missing: a picture the theme lacks stops the configuration,
#   naming the picture and the Debian package;
# - breeze-present: a picture given by a symbolic link configures; the
#   module's resources list it and the theme's licence texts at their paths,
#   and building the picture's file (only it) writes the linked file with
#   the root size 24 x 24;
# - breeze-resize: the copy step run as a script on a table of root elements.
cmake_minimum_required(VERSION 3.25)
foreach(argument MODULE BINARY ORV_SOURCE_DIR GENERATOR COMPILER)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "QmlModuleCheck.cmake needs -D${argument}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${BINARY}")
file(MAKE_DIRECTORY "${BINARY}")

# Configures the probe with the module <module> (and a Breeze picture when
# one is given); sets result, output and errors_joined.
function(configure_probe module icon)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qml_module" -B "${BINARY}"
            -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${COMPILER}"
            "-DORV_SOURCE_DIR=${ORV_SOURCE_DIR}" "-DPROBE_MODULE=${module}" "-DPROBE_BREEZE_ICON=${icon}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  # CMake wraps its messages' lines.
  string(REGEX REPLACE "[ \n]+" " " errors_joined "${errors}")
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(errors_joined "${errors_joined}" PARENT_SCOPE)
endfunction()

if(MODULE MATCHES "^(twice|once)$")
  configure_probe(${MODULE} "")
endif()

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
elseif(MODULE STREQUAL "breeze-missing")
  configure_probe(once actions/16/orv-no-such-picture.svg)
  if(result EQUAL 0)
    message(FATAL_ERROR "A picture the theme lacks configured without an error:\n${output}${errors}")
  endif()
  foreach(expected IN ITEMS "The Breeze icon actions/16/orv-no-such-picture.svg"
                            "install the Debian package breeze-icon-theme")
    string(FIND "${errors_joined}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The configuration failed, but without '${expected}':\n${output}${errors}")
    endif()
  endforeach()
elseif(MODULE STREQUAL "breeze-present")
  # edit-clear-all.svg is a link to edit-clear-history.svg.
  set(theme "/usr/share/icons/breeze/actions/22")
  if(NOT IS_SYMLINK "${theme}/edit-clear-all.svg")
    message(FATAL_ERROR "${theme}/edit-clear-all.svg is no longer a link: pick another linked picture")
  endif()
  configure_probe(once actions/22/edit-clear-all.svg)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "A picture of the theme did not configure:\n${output}${errors}")
  endif()
  set(module "${BINARY}/qml/probe/once")
  file(GLOB resource_lists "${BINARY}/.rcc/probe_once_raw_qml_*.qrc")
  set(listed "")
  foreach(resource_list IN LISTS resource_lists)
    file(READ "${resource_list}" text)
    string(APPEND listed "${text}")
  endforeach()
  foreach(path IN ITEMS resources/images/picture_24dp.svg resources/licenses/breeze-icons/copyright
                        resources/licenses/breeze-icons/LGPL-3 resources/licenses/breeze-icons/GPL-3)
    string(FIND "${listed}" "<file alias=\"qml/${path}\">${module}/qml/${path}</file>" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The module's resources lack qml/${path}:\n${listed}")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}"
                          --target qml/probe/once/qml/resources/images/picture_24dp.svg
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building the picture failed:\n${output}${errors}")
  endif()
  file(READ "${module}/qml/resources/images/picture_24dp.svg" copied)
  file(READ "${theme}/edit-clear-history.svg" original)
  string(REPLACE "<svg " "<svg width=\"24\" height=\"24\" " expected "${original}")
  if(NOT copied STREQUAL expected)
    message(FATAL_ERROR "The copied picture is not the linked file with the size 24:\n${copied}")
  endif()
elseif(MODULE STREQUAL "breeze-resize")
  # Root element before -> after the copy step with the size 24.
  set(cases
    "<svg viewBox=\"0 0 22 22\">|<svg width=\"24\" height=\"24\" viewBox=\"0 0 22 22\">"
    "<svg width=\"64\" version=\"1.1\" height=\"64\">|<svg width=\"24\" height=\"24\" version=\"1.1\" viewBox=\"0 0 64 64\">"
    "<svg\n  width=\"22px\"\n  height=\"20\" viewBox=\"0 0 11 10\">|<svg width=\"24\" height=\"24\" viewBox=\"0 0 11 10\">"
    "<svg stroke-width=\"2\" width=\"16\" height=\"16\">|<svg width=\"24\" height=\"24\" stroke-width=\"2\" viewBox=\"0 0 16 16\">")
  set(index 0)
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 before)
    list(GET parts 1 after)
    set(body "\n<rect width=\"3\" height=\"4\"/>\n</svg>\n")
    file(WRITE "${BINARY}/in${index}.svg" "<?xml version=\"1.0\"?>\n<!-- a comment -->\n${before}${body}")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${BINARY}/in${index}.svg"
                            "-DOUTPUT=${BINARY}/out${index}.svg" -DSIZE=24
                            -P "${ORV_SOURCE_DIR}/cmake/BreezeIcons.cmake"
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    file(READ "${BINARY}/out${index}.svg" copied)
    set(expected "<?xml version=\"1.0\"?>\n<!-- a comment -->\n${after}${body}")
    if(NOT result EQUAL 0 OR NOT copied STREQUAL expected)
      message(FATAL_ERROR "The root element\n${before}\nbecame\n${copied}\n(${errors}), not\n${expected}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
else()
  message(FATAL_ERROR "MODULE must be twice, once, breeze-missing, breeze-present or breeze-resize, "
                      "not '${MODULE}'")
endif()
