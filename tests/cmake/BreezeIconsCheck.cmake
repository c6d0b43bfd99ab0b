# cmake -DCASE=missing|present|resize -DBINARY=<folder> -DORV_SOURCE_DIR=<project>
#       -DGENERATOR=<generator> -DCOMPILER=<c++ compiler> -P BreezeIconsCheck.cmake
#
# Checks orv_add_breeze_icons (cmake/BreezeIcons.cmake) in a fresh <folder>:
# - missing: a picture the theme lacks stops the configuration of the probe
#   project (qml_module/), naming the picture and the Debian package;
# - present: a picture given by a symbolic link configures; the module's
#   resources list it and the theme's licence texts at their paths, and
#   building the picture's file (only it) writes the linked file with the
#   root size 24 x 24;
# - resize: the copy step run as a script on a table of root elements.
cmake_minimum_required(VERSION 3.25)
foreach(argument CASE BINARY ORV_SOURCE_DIR GENERATOR COMPILER)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "BreezeIconsCheck.cmake needs -D${argument}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${BINARY}")
file(MAKE_DIRECTORY "${BINARY}")

function(configure_probe icon)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qml_module" -B "${BINARY}"
            -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${COMPILER}"
            "-DORV_SOURCE_DIR=${ORV_SOURCE_DIR}" -DPROBE_MODULE=once "-DPROBE_BREEZE_ICON=${icon}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \n]+" " " errors_joined "${errors}")
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}${errors}" PARENT_SCOPE)
  set(errors_joined "${errors_joined}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "missing")
  configure_probe(actions/16/orv-no-such-picture.svg)
  if(result EQUAL 0)
    message(FATAL_ERROR "A picture the theme lacks configured without an error:\n${output}")
  endif()
  foreach(expected IN ITEMS "The Breeze icon actions/16/orv-no-such-picture.svg"
                            "install the Debian package breeze-icon-theme")
    string(FIND "${errors_joined}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The configuration failed, but without '${expected}':\n${output}")
    endif()
  endforeach()
elseif(CASE STREQUAL "present")
  # edit-clear-all.svg is a link to edit-clear-history.svg.
  set(theme "/usr/share/icons/breeze/actions/22")
  if(NOT IS_SYMLINK "${theme}/edit-clear-all.svg")
    message(FATAL_ERROR "${theme}/edit-clear-all.svg is no longer a link: pick another linked picture")
  endif()
  configure_probe(actions/22/edit-clear-all.svg)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "A picture of the theme did not configure:\n${output}")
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
elseif(CASE STREQUAL "resize")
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
  message(FATAL_ERROR "CASE must be missing, present or resize, not '${CASE}'")
endif()
