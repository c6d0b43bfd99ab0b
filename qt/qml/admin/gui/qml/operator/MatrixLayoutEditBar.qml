// The editing group of a matrix layout view's toolbar: the layout's title,
// rows, columns and number of buttons (edits of the buttons model's copy,
// written at every keystroke or step), the operator's button size (global
// for all layouts, kept in the general settings), and Apply and Reset.
// Also the view's unsaved-changes question, asked before another layout is
// shown and when editing is locked again.
//
// A layout being created is sent only once it has a title: an Apply that a
// changed button size alone enables stores the size and keeps the new
// layout's edits.
//
// Reads the window's `generalSettings` (its `operatorLayoutButtonsUser...`
// keys), which it writes through at once on Apply.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: root

    // The view (`MatrixLayoutButtonsArea`): its buttons model, selection
    // model, editing state and automatic cell size.
    required property var area

    readonly property var settings: ctx.window ? ctx.window.generalSettings : null
    // The size controls differ from the stored settings.
    readonly property bool sizeChanged: width_size.changed || height_size.changed
    readonly property bool canApply: root.area.canCreateLayout
                                     || (root.area.buttonsModel.modified && !root.area.editLocked)
                                     || root.sizeChanged
    readonly property bool canReset: root.area.inLayoutCreateMode || root.area.buttonsModel.modified
                                     || root.sizeChanged

    // Calls `then_cb` once the shown properties and the layout's edits are
    // settled: at once without edits, else after the question's answer (OK
    // applies, Cancel discards).
    function resolveUnsavedChangesAndThen(then_cb: var) {
        root.area.checkUnsavedProperties()
        if (!root.area.buttonsModel.modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }

    // The edit toggle's click. Only the selection model is cleared: the
    // current connection and group mode stay for when editing ends.
    function toggleEditLock() {
        root.area.selectionModel.clear()
        root.area.editLocked = !root.area.editLocked
        if (root.area.editLocked && root.area.buttonsModel.modified)
            unsaved_dialog.openAndThen(null)
    }

    function apply() {
        const model = root.area.buttonsModel
        if (root.area.inLayoutCreateMode) {
            // The model would send any copy, an untitled one too.
            if (root.area.canCreateLayout) {
                model.applyChanges()
                model.resetChanges()
            }
        } else if (model.modified) {
            model.applyChanges()
        }
        width_size.store()
        height_size.store()
        root.settings.sync()
    }

    function reset() {
        root.area.buttonsModel.resetChanges()
        width_size.resetBox()
        width_size.resetField()
        height_size.resetBox()
        height_size.resetField()
    }

    spacing: Style.defaultLayoutSpacing

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    ColumnLayout {
        spacing: 2
        enabled: root.area.isEditingLayout
        Layout.fillWidth: true
        Layout.minimumWidth: fields_row.implicitWidth

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTranslate("MatrixLayoutButtonsArea", "Title: ")
            }
            CommonObjectTextField {
                objectName: "matrixLayoutTitleField"
                object: root.area.buttonsModel
                propertyName: "layoutTitle"
                validCheck: false
                wrapMode: TextInput.NoWrap
                Layout.fillWidth: true
            }
        }
        RowLayout {
            id: fields_row

            Label {
                text: qsTranslate("MatrixLayoutButtonsArea", "Rows: ")
            }
            CountBox {
                objectName: "matrixLayoutRowsBox"
                propertyName: "buttonRowCount"
            }
            Label {
                text: qsTranslate("MatrixLayoutButtonsArea", "Columns: ")
            }
            CountBox {
                objectName: "matrixLayoutColumnsBox"
                propertyName: "buttonColumnCount"
            }
            Label {
                text: qsTranslate("MatrixLayoutButtonsArea", "Buttons: ")
            }
            CountBox {
                objectName: "matrixLayoutButtonsBox"
                propertyName: "buttonsCount"
                to: 1000
            }
        }
    }

    GridLayout {
        columns: 4
        rowSpacing: 2
        columnSpacing: 4

        Label {
            text: qsTranslate("MatrixLayoutButtonsArea", "Buttons width")
        }
        CommonOrvAdminCheckBox {
            id: width_box
            objectName: "matrixLayoutWidthBox"
        }
        Label {
            text: qsTranslate("MatrixLayoutButtonsArea", "px")
        }
        SizeField {
            id: width_field
            objectName: "matrixLayoutWidthField"
            enabled: width_box.checked
        }
        Label {
            text: qsTranslate("MatrixLayoutButtonsArea", "Buttons height")
        }
        CommonOrvAdminCheckBox {
            id: height_box
            objectName: "matrixLayoutHeightBox"
        }
        Label {
            text: qsTranslate("MatrixLayoutButtonsArea", "px")
        }
        SizeField {
            id: height_field
            objectName: "matrixLayoutHeightField"
            enabled: height_box.checked
        }
    }

    SizeRule {
        id: width_size
        box: width_box
        field: width_field
        autoSize: root.area.autoColumnWidth
        enabledKey: "operatorLayoutButtonsUserWidthEnabled"
        sizeKey: "operatorLayoutButtonsUserWidth"
    }
    SizeRule {
        id: height_size
        box: height_box
        field: height_field
        autoSize: root.area.autoRowHeight
        enabledKey: "operatorLayoutButtonsUserHeightEnabled"
        sizeKey: "operatorLayoutButtonsUserHeight"
    }

    ManagerMatrixTextButton {
        objectName: "matrixLayoutApplyButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Apply")
        enabled: root.canApply
        // A height of its own: the matrix button's implicit height follows
        // its height, and a row layout that shows such a button again
        // (the bar is hidden while operating) leaves it unplaced.
        implicitHeight: root.area.managerMatrixButtonsHeight
        Layout.preferredWidth: 130
        Layout.preferredHeight: root.area.managerMatrixButtonsHeight
        onClicked: root.apply()
    }
    ManagerMatrixTextButton {
        objectName: "matrixLayoutResetButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Reset")
        enabled: root.canReset
        // A height of its own: the matrix button's implicit height follows
        // its height, and a row layout that shows such a button again
        // (the bar is hidden while operating) leaves it unplaced.
        implicitHeight: root.area.managerMatrixButtonsHeight
        Layout.preferredWidth: 130
        Layout.preferredHeight: root.area.managerMatrixButtonsHeight
        onClicked: root.reset()
    }

    Item {
        Layout.fillWidth: true
    }

    CommonApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "matrixLayoutUnsavedDialog"
        onAccepted: root.area.buttonsModel.applyChanges()
        onRejected: root.area.buttonsModel.resetChanges()
    }

    // A count of the layout, written into the model at every step.
    component CountBox: CommonObjectSpinBox {
        id: count_box

        // Set once the box shows the model's count: until then a value is
        // the box's own (its start value brought up to `from`), never an
        // edit.
        property bool ready: false

        object: root.area.buttonsModel
        // The model has no `valid`: the box edits while the layout does.
        enabled: root.area.isEditingLayout
        from: 1
        applyChanges: () => {
            if (count_box.ready)
                count_box.setValueToObject()
        }
        Layout.preferredWidth: 50
        Component.onCompleted: count_box.ready = true
    }

    component SizeField: CommonIntTextField {
        from: 76
        to: 1000
        Layout.preferredWidth: 40
    }

    // The rules of one row of the size grid. The box starts as its setting
    // and goes back to it on Reset; the field shows the stored size while
    // the box is checked and the table's automatic size while it is not.
    component SizeRule: QtObject {
        id: size

        required property CheckBox box
        required property CommonIntTextField field
        required property int autoSize
        required property string enabledKey
        required property string sizeKey

        readonly property bool storedEnabled: root.settings ? root.settings[size.enabledKey] === true : false
        readonly property int storedSize: root.settings ? root.settings[size.sizeKey] : 0
        // The field holds a size of its own to store.
        readonly property bool fieldModified: size.box.checked && size.field.integer !== size.storedSize
        readonly property bool changed: size.box.checked !== size.storedEnabled || size.fieldModified

        function refreshField() {
            size.field.text = String(size.box.checked ? size.storedSize : size.autoSize)
        }
        function resetBox() {
            size.box.checked = size.storedEnabled
        }
        function resetField() {
            if (size.box.checked)
                size.field.text = String(size.storedSize)
        }
        // Into the settings: the box always, the size when the field holds
        // one of its own (brought into its range first). The settings
        // object writes its properties to the file only a moment later, so
        // the values go there directly as well.
        function store() {
            const settings = root.settings
            const modified = size.fieldModified
            size.field.recalculateText()
            settings[size.enabledKey] = size.box.checked
            settings.setValue(size.enabledKey, size.box.checked)
            if (modified) {
                settings[size.sizeKey] = size.field.integer
                settings.setValue(size.sizeKey, size.field.integer)
            }
        }

        onAutoSizeChanged: {
            if (!size.box.checked)
                size.refreshField()
        }
        Component.onCompleted: {
            size.resetBox()
            size.refreshField()
        }

        property Connections boxConnection: Connections {
            target: size.box
            function onCheckedChanged() {
                size.refreshField()
            }
        }
    }
}
