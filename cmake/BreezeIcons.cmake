# orv_add_breeze_icons(<target> <breeze file> <size> <resource path>
#                      [<breeze file> <size> <resource path> ...]):
# adds pictures of the Breeze icon theme (Debian package breeze-icon-theme,
# LGPL) to the QML module <target> made by orv_add_qml_module.
#
# <breeze file> is a path below the theme's folder ORV_BREEZE_ICONS_DIR
# (/usr/share/icons/breeze), symbolic links followed: "actions/22/list-add.svg".
# <resource path> is the picture's path below the module's qml/ folder, so
# that "resources/images/add_24dp.svg" of admin_gui is
# "qrc:/qt/qml/admin/gui/qml/resources/images/add_24dp.svg". The build copies
# each file into the module's build folder and gives its root element the
# width and height <size> (the viewBox is kept, so the picture scales), so an
# Image shows it at <size> x <size> by default. A module with Breeze pictures
# also carries the theme's licence: resources/licenses/breeze-icons/ holds
# the package's copyright file and the LGPL 3 and GPL 3 texts it refers to.
# A missing file stops the configuration, naming the package.
#
# Run as a script (cmake -DSOURCE=... -DOUTPUT=... [-DSIZE=<n>] -P this file),
# it is that copy step.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${SOURCE}" text)
  if(DEFINED SIZE AND NOT SIZE STREQUAL "")
    string(FIND "${text}" "<svg" tag_start)
    if(tag_start EQUAL -1)
      message(FATAL_ERROR "${SOURCE} has no <svg> element")
    endif()
    string(SUBSTRING "${text}" ${tag_start} -1 from_tag)
    string(FIND "${from_tag}" ">" tag_length)
    string(SUBSTRING "${from_tag}" 0 ${tag_length} tag)
    string(SUBSTRING "${from_tag}" ${tag_length} -1 after_tag)
    string(SUBSTRING "${text}" 0 ${tag_start} before_tag)
    # Without a viewBox the drawing would not scale with the new size: the
    # old size becomes the viewBox.
    if(NOT tag MATCHES "[ \t\r\n]viewBox=")
      if(NOT tag MATCHES "[ \t\r\n]width=\"([0-9.]+)(px)?\"")
        message(FATAL_ERROR "${SOURCE} has neither a viewBox nor a width")
      endif()
      set(old_width "${CMAKE_MATCH_1}")
      if(NOT tag MATCHES "[ \t\r\n]height=\"([0-9.]+)(px)?\"")
        message(FATAL_ERROR "${SOURCE} has neither a viewBox nor a height")
      endif()
      string(APPEND tag " viewBox=\"0 0 ${old_width} ${CMAKE_MATCH_1}\"")
    endif()
    string(REGEX REPLACE "[ \t\r\n]+(width|height)=\"[^\"]*\"" "" tag "${tag}")
    string(REGEX REPLACE "^<svg" "<svg width=\"${SIZE}\" height=\"${SIZE}\"" tag "${tag}")
    set(text "${before_tag}${tag}${after_tag}")
  endif()
  file(WRITE "${OUTPUT}" "${text}")
  return()
endif()

set(ORV_BREEZE_ICONS_DIR "/usr/share/icons/breeze" CACHE PATH
    "The Breeze icon theme's folder (Debian package breeze-icon-theme)")
set(orv_breeze_icons_script "${CMAKE_CURRENT_LIST_FILE}")

# Adds <source> (an absolute path) to <target> as the resource qml/<path>,
# copied by the build (resized to <size> when one is given).
function(orv_add_breeze_icon_file target source size path)
  get_target_property(output_dir ${target} QT_QML_MODULE_OUTPUT_DIRECTORY)
  if(NOT output_dir)
    message(FATAL_ERROR "orv_add_breeze_icons(${target} ...): ${target} is not a QML module "
                        "(make it with orv_add_qml_module first)")
  endif()
  # The copy lies where qt_target_qml_sources would copy a resource to, so
  # the module's build folder holds it once.
  set(output "${output_dir}/qml/${path}")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${source}" "-DOUTPUT=${output}" "-DSIZE=${size}"
            -P "${orv_breeze_icons_script}"
    DEPENDS "${source}" "${orv_breeze_icons_script}"
    COMMENT "Copying ${source} to the module ${target} as qml/${path}"
    VERBATIM)
  set_source_files_properties("${output}" PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "qml/${path}")
  set_property(TARGET ${target} APPEND PROPERTY ORV_BREEZE_ICON_FILES "${output}")
endfunction()

function(orv_add_breeze_icons target)
  set(triples ${ARGN})
  list(LENGTH triples count)
  math(EXPR remainder "${count} % 3")
  if(count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "orv_add_breeze_icons(${target} <breeze file> <size> <resource path> ...): "
                        "the arguments '${triples}' are not triples")
  endif()
  set(missing_package_hint "install the Debian package breeze-icon-theme (scripts/install-deps.sh)")
  get_target_property(licence_added ${target} ORV_BREEZE_LICENCE_ADDED)
  if(NOT licence_added)
    foreach(licence IN ITEMS "/usr/share/doc/breeze-icon-theme/copyright"
                             "/usr/share/common-licenses/LGPL-3" "/usr/share/common-licenses/GPL-3")
      if(NOT EXISTS "${licence}")
        message(FATAL_ERROR "The Breeze icons' licence text ${licence} is missing: ${missing_package_hint}")
      endif()
      get_filename_component(licence_name "${licence}" NAME)
      orv_add_breeze_icon_file(${target} "${licence}" "" "resources/licenses/breeze-icons/${licence_name}")
    endforeach()
    set_target_properties(${target} PROPERTIES ORV_BREEZE_LICENCE_ADDED TRUE)
  endif()

  math(EXPR last "${count} - 1")
  foreach(at RANGE 0 ${last} 3)
    math(EXPR size_at "${at} + 1")
    math(EXPR path_at "${at} + 2")
    list(GET triples ${at} icon)
    list(GET triples ${size_at} size)
    list(GET triples ${path_at} path)
    if(NOT size MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "orv_add_breeze_icons(${target} ...): the size of ${icon} is '${size}', "
                          "not a number of pixels")
    endif()
    get_filename_component(source "${ORV_BREEZE_ICONS_DIR}/${icon}" REALPATH)
    if(NOT EXISTS "${source}" OR IS_DIRECTORY "${source}")
      message(FATAL_ERROR "The Breeze icon ${icon} (for ${path} of ${target}) is not in "
                          "${ORV_BREEZE_ICONS_DIR}: ${missing_package_hint}")
    endif()
    orv_add_breeze_icon_file(${target} "${source}" "${size}" "${path}")
  endforeach()
  get_target_property(files ${target} ORV_BREEZE_ICON_FILES)
  set_property(TARGET ${target} PROPERTY ORV_BREEZE_ICON_FILES "")
  qt_target_qml_sources(${target} RESOURCES ${files})
endfunction()
