// The "Operator interface" section of the General settings page: the text
// sizes of the operator matrix and the two forced modes of the operator
// area. Every control is an edit buffer: it loads its value from the window
// settings when the section is made and on resetChanges(), and writes it
// only in applyChanges(), which the page calls in its own order. The page
// hides the section while its "Operator" top-level tab box is unticked and
// then calls resetChanges(), so edits nobody can see are dropped.
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The window's "General_settings" (`appWindow.generalSettings`).
    required property var settings
    // The page's grid spacing and short field width.
    property int columnSpacing: 10
    property int inputFieldWidth: 57
    // Every cell asks for this width and fills its column, so that the two
    // columns stay equally wide whatever the controls' own sizes.
    readonly property int cellWidth: 200

    readonly property bool modified: buttons_text_box.value !== root.settings.operatorLayoutButtonsTextPixelSize
                                     || groups_text_box.value !== root.settings.operatorLayoutGroupsTextPixelSize
                                     || full_screen_box.checked !== root.settings.operatorForcedFullScreenMode
                                     || control_area_box.checked !== root.settings.operatorForcedOpeningOfControlArea

    // Both text sizes, then both forced modes; an unchanged value written
    // again changes nothing.
    function applyChanges() {
        root.settings.operatorLayoutButtonsTextPixelSize = buttons_text_box.value
        root.settings.operatorLayoutGroupsTextPixelSize = groups_text_box.value
        root.settings.operatorForcedFullScreenMode = full_screen_box.checked
        root.settings.operatorForcedOpeningOfControlArea = control_area_box.checked
    }

    // A stored size outside the boxes' range shows clamped into it, and the
    // section then stays modified until the shown size is applied.
    function resetChanges() {
        buttons_text_box.value = root.settings.operatorLayoutButtonsTextPixelSize
        groups_text_box.value = root.settings.operatorLayoutGroupsTextPixelSize
        full_screen_box.checked = root.settings.operatorForcedFullScreenMode
        control_area_box.checked = root.settings.operatorForcedOpeningOfControlArea
    }

    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    // qmllint disable
    SettingsCommon.SettingsBackgroundRectangle {
        anchors.fill: parent
    }
    // qmllint enable

    // Every cell asks for the same width and fills its column, so that the
    // two columns stay equally wide.
    component CellLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: root.cellWidth
        Layout.minimumWidth: 0
    }

    component TextSizeBox: SpinBox {
        from: 1
        stepSize: 1
        Layout.preferredWidth: root.inputFieldWidth
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: root.columnSpacing

        CellLabel {
            objectName: "operatorInterfaceHeading"
            text: qsTranslate("GeneralSettingsArea", "Operator interface")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Operator buttons text size")
        }
        TextSizeBox {
            id: buttons_text_box

            objectName: "operatorButtonsTextSizeBox"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Operator groups text size")
        }
        TextSizeBox {
            id: groups_text_box

            objectName: "operatorGroupsTextSizeBox"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Force full screen mode")
        }
        CommonOrvAdminCheckBox {
            id: full_screen_box

            objectName: "operatorForcedFullScreenBox"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Force opening of the control area")
        }
        CommonOrvAdminCheckBox {
            id: control_area_box

            objectName: "operatorForcedControlAreaBox"
        }
    }

    Component.onCompleted: root.resetChanges()
}
