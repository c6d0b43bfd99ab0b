// The view filters of one server panel of the System page, in one row:
// a text filter, a search and a level filter, each switched on by the
// check box in front of it. They narrow the panel's loaded rows only and
// send nothing to the service. Each group is shown only while the panel
// is wide enough for it; a hidden group keeps its check box, and its
// filter keeps acting. Its texts belong to the page's translation context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

RowLayout {
    id: root

    // The width of the panel that holds the row.
    required property real panelWidth
    // The number of rows the panel's sort model shows.
    required property int shownCount

    // What the panel's sort model and table take.
    readonly property string filterText: text_check.checked ? text_field.text : ""
    readonly property var searchRow: search_check.checked ? search_row : null
    // The lint does not see the common module's enumerations as numbers.
    // qmllint disable type
    readonly property int logLevel: level_check.checked ? level_box.currentIndex
                                                        : OrvCommonUi.Enums.DbgLevel.Everything
    // qmllint enable type
    readonly property bool showNoLevel: no_level_check.checked

    spacing: 0

    RowLayout {
        objectName: "textFilterGroup"
        visible: root.panelWidth > 200

        CommonOrvAdminCheckBox {
            id: text_check
            objectName: "textFilterCheck"
        }
        TextField {
            id: text_field
            objectName: "textFilter"

            Layout.preferredWidth: 175
            enabled: text_check.checked
            placeholderText: qsTranslate("SystemLogsArea", "Filter")
            horizontalAlignment: TextInput.AlignLeft
            selectByMouse: true
            color: text_field.palette.text
            background: Rectangle {
                radius: 2
                border.width: 1
                border.color: text_field.activeFocus ? text_field.palette.highlight : text_field.palette.mid
                color: text_field.text === "" ? text_field.palette.base
                                              : root.shownCount > 0 ? Style.filterFoundColor : Style.filterNotFoundColor
            }

            CommonContextMenuMouseArea {}
        }
    }
    Item {
        implicitWidth: root.panelWidth > 480 ? 20 : 0
        implicitHeight: 26
    }
    RowLayout {
        objectName: "searchGroup"
        visible: root.panelWidth > 480

        CommonOrvAdminCheckBox {
            id: search_check
            objectName: "searchCheck"
        }
        CommonSearchRow {
            id: search_row
            objectName: "searchRow"
            alwaysExpanded: true
            enabled: search_check.checked
        }
    }
    Item {
        implicitWidth: root.panelWidth > 680 ? 20 : 0
        implicitHeight: 26
    }
    RowLayout {
        objectName: "levelFilterGroup"
        visible: root.panelWidth > 680
        Layout.fillWidth: true

        CommonOrvAdminCheckBox {
            id: level_check
            objectName: "levelFilterCheck"
        }
        CommonOrvAdminComboBox {
            id: level_box
            objectName: "levelFilter"

            Layout.fillWidth: true
            enabled: level_check.checked
            model: OrvCommonUi.EnumConvert.getAllDbgLevels(Qt.uiLanguage)
            ToolTip.visible: level_box.hovered
            // The lint of Qt 6.4 does not know the style hints' type.
            // qmllint disable
            ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
            // qmllint enable
            ToolTip.text: qsTranslate("SystemLogsArea", "Log level")

            // qmllint disable type
            Component.onCompleted: level_box.currentIndex = OrvCommonUi.Enums.DbgLevel.Everything
            // qmllint enable type
        }
        Label {
            text: qsTranslate("SystemLogsArea", "Show no level")
        }
        CommonOrvAdminCheckBox {
            id: no_level_check
            objectName: "showNoLevelCheck"
            checked: true
        }
    }
}
