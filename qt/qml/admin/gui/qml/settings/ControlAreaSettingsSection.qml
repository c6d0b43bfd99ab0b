// The "Control" section of the General settings page: the mode of the
// control area at the bottom of the main window and the cell size of each
// mode. The two cell fields show the sizes of the mode chosen in the box,
// not of the mode in use; choosing another mode reloads them from that
// mode's keys and drops their unapplied edits. Every control loads from its
// store when the section is made and on resetChanges(), and writes only in
// applyChanges(), which the page calls in its own order.
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The main window (`appWindow`): `controlMode`, `generalSettings`,
    // `getAllControlModes()` and `controlModeToStr()`.
    required property var window
    // The page's grid spacing and short field width.
    property int columnSpacing: 10
    property int inputFieldWidth: 57
    // Every cell asks for this width and fills its column, so that the two
    // columns stay equally wide whatever the controls' own sizes.
    readonly property int cellWidth: 200

    // A box without a choice differs from every mode.
    readonly property bool modified: mode_box.currentIndex < 0
                                     || mode_box.currentValue !== root.window.controlMode
                                     || width_field.modified
                                     || height_field.modified

    // The mode, then the width, then the height.
    function applyChanges() {
        if (mode_box.currentIndex >= 0)
            root.window.controlMode = mode_box.currentValue
        width_field.apply()
        height_field.apply()
    }

    // The mode first: the fields then load from its keys.
    function resetChanges() {
        mode_box.currentIndex = mode_box.indexOfValue(root.window.controlMode)
        width_field.reset()
        height_field.reset()
    }

    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    // qmllint disable
    SettingsCommon.SettingsBackgroundRectangle {
        anchors.fill: parent
    }
    // qmllint enable

    QtObject {
        id: priv

        // The mode whose sizes the fields show: the chosen one, and the mode
        // in use while the box shows none (a mode that the box does not
        // list), so that the fields never edit a mode nobody sees.
        // (The box's value follows its index a moment later.)
        readonly property int fieldMode: typeof mode_box.currentValue === "number" ? mode_box.currentValue
                                                                                  : root.window.controlMode
    }

    // Every cell asks for the same width and fills its column, so that the
    // two columns stay equally wide.
    component CellLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: root.cellWidth
        Layout.minimumWidth: 0
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: root.columnSpacing

        CellLabel {
            objectName: "controlHeading"
            text: qsTranslate("GeneralSettingsArea", "Control")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Mode")
        }
        CommonOrvAdminComboBox {
            id: mode_box

            objectName: "controlModeBox"
            model: root.window.getAllControlModes()
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Cell width")
        }
        ControlDimTextField {
            id: width_field

            objectName: "controlCellWidthField"
            window: root.window
            mode: priv.fieldMode
            isWidth: true
            Layout.preferredWidth: root.inputFieldWidth
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Cell height")
        }
        ControlDimTextField {
            id: height_field

            objectName: "controlCellHeightField"
            window: root.window
            mode: priv.fieldMode
            isWidth: false
            Layout.preferredWidth: root.inputFieldWidth
        }
    }

    Component.onCompleted: root.resetChanges()
}
