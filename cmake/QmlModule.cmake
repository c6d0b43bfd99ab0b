# orv_add_qml_module(<target> URI <uri> [SOURCES <file>...]
#                    [DEPENDENCIES <uri>...]): makes <target>
# the static QML module <uri> 1.0 with every QML file and picture of its
# folder, so that a new view or picture needs no CMake edit (re-run the build;
# the globs are checked).
#
# The module's folder is qt/qml/<module path>/qml/ of the project (<module
# path>: the URI with "/" for "."; "admin.gui" -> qt/qml/admin/gui/qml/, which
# may be missing or empty). Every `.qml` file below it, in any sub-folder,
# joins the module as the type of its base name, and every other file below
# its resources/ sub-folder (hidden files left out) as a resource. Each
# keeps its path below the folder in its URL: admin.gui's components/Foo.qml is
# "qrc:/qt/qml/admin/gui/qml/components/Foo.qml", resources/x.svg is
# "qrc:/qt/qml/admin/gui/qml/resources/x.svg". `Style` and `Icons` are
# singletons wherever they sit. Two QML files of one base name would be two
# types of one name: the configuration stops and names both.
#
# DEPENDENCIES names the modules whose types the module's C++ types derive
# from (QtQuick for an item), so that qmllint resolves their bases.
#
# The module is built into <build>/qml/<module path>, where qmllint (the
# `<target>_qmllint` and `all_qmllint` targets) finds every module of the
# project by its import path. Pictures of the Breeze icon theme join a module
# through orv_add_breeze_icons (BreezeIcons.cmake, included here).
include(${CMAKE_CURRENT_LIST_DIR}/BreezeIcons.cmake)

function(orv_add_qml_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "SOURCES;DEPENDENCIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_URI)
    message(FATAL_ERROR "orv_add_qml_module(${target} URI <uri> [SOURCES ...]): "
                        "unexpected '${arg_UNPARSED_ARGUMENTS}' or no URI")
  endif()
  string(REPLACE "." "/" module_path "${arg_URI}")
  set(folder "${PROJECT_SOURCE_DIR}/qt/qml/${module_path}/qml")

  file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS "${folder}/*.qml")
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS "${folder}/resources/*")
  list(FILTER pictures EXCLUDE REGEX "(\\.qml|/\\.[^/]*)$")
  list(SORT qml_files)

  set(type_names "")
  set(type_files "")
  foreach(file IN LISTS qml_files)
    get_filename_component(type_name "${file}" NAME_WE)
    list(FIND type_names "${type_name}" earlier)
    if(NOT earlier EQUAL -1)
      list(GET type_files ${earlier} earlier_file)
      file(RELATIVE_PATH first "${PROJECT_SOURCE_DIR}" "${earlier_file}")
      file(RELATIVE_PATH second "${PROJECT_SOURCE_DIR}" "${file}")
      message(FATAL_ERROR "QML module ${arg_URI}: two QML files define the type ${type_name}: "
                          "${first} and ${second}. A QML type name must be unique in its "
                          "module: rename one of them.")
    endif()
    list(APPEND type_names "${type_name}")
    list(APPEND type_files "${file}")
    if(type_name MATCHES "^(Style|Icons)$")
      set_source_files_properties("${file}" PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()

  # The path below the module's resource prefix (/qt/qml/<module path>).
  foreach(file IN LISTS qml_files pictures)
    file(RELATIVE_PATH relative "${folder}" "${file}")
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/${relative}")
  endforeach()

  qt_add_qml_module(${target}
    URI ${arg_URI}
    VERSION 1.0
    # Qt 6.4 does not search this prefix by itself: every engine adds
    # "qrc:/qt/qml" to its import path.
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/${module_path}"
    SOURCES ${arg_SOURCES}
    DEPENDENCIES ${arg_DEPENDENCIES}
    QML_FILES ${qml_files}
    RESOURCES ${pictures})
endfunction()
