// The control area's questions and warnings: the replacement confirmation,
// "Already assigned", the multi-channel warning, the two test-mode
// questions, the confirmations of clearing and deleting all cells and the
// "Add cells" dialog. Each keeps what it was opened with in its own
// properties and empties them when it closes; an answer works on what the
// dialog holds, or held as it began to close, so that it does not depend on
// whether the dialog reports the answer before or after it has closed.
// Their texts are the control area's (context "ControlArea").
//
// Each dialog is made when it first opens and kept after (the "Add cells"
// field keeps its text between openings): the area opens without them.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: dialogs

    // The control area: its assignment, removal and clearing functions.
    // Untyped: the area makes this item.
    required property var area
    // The control model.
    required property var cells

    // Fills the markers %1, %2 in one pass, so that a title holding a
    // marker of its own stays as it is.
    function fill(text: string, values: var): string {
        return text.replace(/%(\d)/g, (marker, n) => n >= 1 && n <= values.length ? String(values[n - 1]) : marker)
    }

    // The dialogs made so far, by name.
    property var madeDialogs: ({})

    // The dialog of that name, made from `component` if it is not yet.
    // Untyped: each is a dialog of its own kind.
    function made(name: string, component: Component): var {
        if (!dialogs.madeDialogs[name])
            dialogs.madeDialogs[name] = component.createObject(dialogs)
        return dialogs.madeDialogs[name]
    }

    function openMultiChannelWarning() { dialogs.made("multi_channel", multi_channel_component).open() }
    function openReplacement(oldTitle: string, newTitle: string, modelIdx: var, row: int) {
        const dialog = dialogs.made("replace", replace_component)
        dialog.oldAbonentTitle = oldTitle
        dialog.newAbonentTitle = newTitle
        dialog.modelIdx = modelIdx
        dialog.row = row
        dialog.open()
    }
    function openAlreadyAssigned(message: string, modelIdx: var, row: int) {
        const dialog = dialogs.made("assigned", assigned_component)
        dialog.message = message
        dialog.modelIdx = modelIdx
        dialog.row = row
        dialog.open()
    }
    function openTestModeQuestion(object: var, removeAbo: bool) {
        const dialog = dialogs.made("test_mode", test_mode_component)
        dialog.object = object
        dialog.removeAbo = removeAbo
        dialog.open()
    }
    function openSelectionQuestion(action: var) {
        const dialog = dialogs.made("selection", selection_component)
        dialog.action = action
        dialog.open()
    }
    function openAddCells() { dialogs.made("add_cells", add_cells_component).open() }
    function openClearAll() { dialogs.made("clear_all", clear_all_component).open() }
    function openDeleteAll() { dialogs.made("delete_all", delete_all_component).open() }

    // A confirmation with buttons of its own; `choice` is the accepting
    // button clicked (0 the first, also for Return or Enter), `held` the
    // index and row the dialog held as it began to close.
    component ChoiceDialog: CommonConfirmDialog {
        id: choice_dialog

        property int choice: 0
        property var modelIdx: null
        property var row: null
        property var held: ({})

        // The index and row the answer is for.
        function pending(): var {
            return choice_dialog.modelIdx !== null ? {modelIdx: choice_dialog.modelIdx, row: choice_dialog.row}
                                                   : choice_dialog.held
        }

        onAboutToShow: {
            choice_dialog.choice = 0
            choice_dialog.held = {}
        }
        onAboutToHide: choice_dialog.held = {modelIdx: choice_dialog.modelIdx, row: choice_dialog.row}
    }
    component ChoiceButton: Button {
        id: choice_button

        required property ChoiceDialog dialog
        required property int index

        DialogButtonBox.buttonRole: Dialog.AcceptRole
        onClicked: choice_button.dialog.choice = choice_button.index
    }
    component ButtonRow: DialogButtonBox {
        id: button_row

        required property CommonIconlessDialog dialog

        Keys.onShortcutOverride: event => button_row.dialog.claimKey(event)
        Keys.onPressed: event => button_row.dialog.answerKey(event)
    }

    Component {
        id: multi_channel_component

        CommonWarningDialog {
            id: multi_channel_dialog
            objectName: "controlMultiChannelDialog"

            title: qsTranslate("ControlArea", "Cannot assign multi-channel device to control")
            message: qsTranslate("ControlArea", "Selected control cell is occupied. Please, select an unoccupied cell.")
            standardButtons: Dialog.Ok
        }
    }

    Component {
        id: replace_component

        ChoiceDialog {
            id: replace_dialog
            objectName: "controlReplaceDialog"

            property string oldAbonentTitle: ""
            property string newAbonentTitle: ""

            title: qsTranslate("ControlArea", "Confirm replacement")
            message: dialogs.fill(qsTranslate("ControlArea", "Selected cell is occupied. Would you like to replace abonent %1 with abonent %2?"),
                                  [replace_dialog.oldAbonentTitle, replace_dialog.newAbonentTitle])
            footer: ButtonRow {
                dialog: replace_dialog

                ChoiceButton {
                    objectName: "replaceButton"
                    dialog: replace_dialog
                    index: 0
                    text: qsTranslate("ControlArea", "Replace")
                }
                ChoiceButton {
                    objectName: "useFreeCellButton"
                    dialog: replace_dialog
                    index: 1
                    text: qsTranslate("ControlArea", "Use free cell")
                }
                Button {
                    objectName: "cancelButton"
                    text: qsTranslate("ControlArea", "Cancel")
                    DialogButtonBox.buttonRole: Dialog.RejectRole
                }
            }
            onAccepted: {
                const held = replace_dialog.pending()
                if (held.modelIdx)
                    dialogs.area.checkAssign(held.modelIdx, replace_dialog.choice === 1 ? -1 : held.row)
            }
            onClosed: {
                replace_dialog.oldAbonentTitle = ""
                replace_dialog.newAbonentTitle = ""
                replace_dialog.modelIdx = null
                replace_dialog.row = null
            }
        }
    }

    Component {
        id: assigned_component

        ChoiceDialog {
            id: assigned_dialog
            objectName: "controlAlreadyAssignedDialog"

            title: qsTranslate("ControlArea", "Already assigned")
            footer: ButtonRow {
                dialog: assigned_dialog

                ChoiceButton {
                    objectName: "assignAnywayButton"
                    dialog: assigned_dialog
                    index: 0
                    text: qsTranslate("ControlArea", "Assign anyway")
                }
                ChoiceButton {
                    objectName: "resetPreviousButton"
                    dialog: assigned_dialog
                    index: 1
                    text: qsTranslate("ControlArea", "Reset previous")
                }
                Button {
                    objectName: "cancelButton"
                    text: qsTranslate("ControlArea", "Cancel")
                    DialogButtonBox.buttonRole: Dialog.RejectRole
                }
            }
            onAccepted: {
                const held = assigned_dialog.pending()
                if (!held.modelIdx)
                    return
                if (assigned_dialog.choice === 1)
                    dialogs.cells.clearDevAboCells(held.modelIdx)
                dialogs.area.assignIdxToRow(held.modelIdx, held.row)
            }
            // The cells marked as holding the abonent lose their mark whichever
            // way the dialog ends.
            onClosed: {
                assigned_dialog.message = ""
                assigned_dialog.modelIdx = null
                assigned_dialog.row = null
                dialogs.cells.resetHighlight()
            }
        }
    }

    Component {
        id: test_mode_component

        CommonConfirmDialog {
            id: test_mode_dialog
            objectName: "controlTestModeDialog"

            property var object: null
            property bool removeAbo: true
            property var held: ({})

            function pending(): var {
                return test_mode_dialog.object !== null
                        ? {object: test_mode_dialog.object, removeAbo: test_mode_dialog.removeAbo} : test_mode_dialog.held
            }

            message: qsTranslate("ControlArea", "The test mode is enabled for the abonent. Reset this mode?")
            standardButtons: Dialog.Yes | Dialog.Cancel
            onAboutToShow: test_mode_dialog.held = {}
            onAboutToHide: test_mode_dialog.held = {object: test_mode_dialog.object, removeAbo: test_mode_dialog.removeAbo}
            // The object may have gone while the question was open.
            onAccepted: {
                const held = test_mode_dialog.pending()
                const object = held.object
                if (!object || object.valid !== true)
                    return
                if (object.type === Enums.EntryType.Abonent)
                    object.setAndResolveTestMode(OrvCommonUi.Enums.ETestMode.Off)
                else if (object.type === Enums.EntryType.Device)
                    object.offAllAbonentsTestModes()
                else
                    return
                if (held.removeAbo)
                    dialogs.area.remove(object)
                else
                    dialogs.area.clear(object)
            }
            onClosed: {
                test_mode_dialog.object = null
                test_mode_dialog.removeAbo = true
            }
        }
    }

    Component {
        id: selection_component

        CommonConfirmDialog {
            id: selection_dialog
            objectName: "controlSelectionTestModeDialog"

            property var action: null
            property var held: null
            property bool declined: false

            function answer(reset: bool) {
                const action = selection_dialog.action ?? selection_dialog.held
                if (typeof action === "function")
                    action(reset)
            }

            message: qsTranslate("ControlArea", "Test modes are enabled for selected abonents. Reset this modes?")
            standardButtons: Dialog.Yes | Dialog.No | Dialog.Cancel
            onAboutToShow: {
                selection_dialog.declined = false
                selection_dialog.held = null
            }
            onAboutToHide: selection_dialog.held = selection_dialog.action
            onAccepted: selection_dialog.answer(true)
            onRejected: {
                if (selection_dialog.declined)
                    selection_dialog.answer(false)
            }
            onClosed: selection_dialog.action = null

            // No and Cancel both reject the dialog: the button tells them apart.
            Connections {
                target: selection_dialog.footer as DialogButtonBox
                function onClicked(button: AbstractButton) {
                    selection_dialog.declined = button === selection_dialog.standardButton(Dialog.No)
                }
            }
        }
    }

    Component {
        id: clear_all_component

        CommonConfirmDialog {
            id: clear_all_dialog
            objectName: "controlClearAllDialog"

            title: qsTranslate("ControlArea", "Clear all cells")
            message: qsTranslate("ControlArea", "Please confirm clearing all cells. All test modes will be reset.")
            standardButtons: Dialog.Ok | Dialog.Cancel
            onAccepted: dialogs.cells.clearAllAbonents()
        }
    }

    Component {
        id: delete_all_component

        CommonConfirmDialog {
            id: delete_all_dialog
            objectName: "controlDeleteAllDialog"

            title: qsTranslate("ControlArea", "Delete all cells")
            message: qsTranslate("ControlArea", "Please confirm deleting all cells. All test modes will be reset.")
            standardButtons: Dialog.Ok | Dialog.Cancel
            onAccepted: dialogs.cells.deleteAllCells(true)
        }
    }

    Component {
        id: add_cells_component

        CommonIconlessDialog {
            id: add_cells_dialog
            objectName: "controlAddCellsDialog"

            width: 300
            height: 100
            title: qsTranslate("ControlArea", "Add cells")
            standardButtons: Dialog.Ok | Dialog.Cancel
            onOpened: cells_field.forceActiveFocus()
            // The field keeps its text between openings.
            onAccepted: {
                if (cells_field.acceptableInput)
                    dialogs.cells.addCells(parseInt(cells_field.text))
            }

            ColumnLayout {
                anchors.fill: parent

                Label {
                    text: qsTranslate("ControlArea", "No. of cells")
                }
                CommonOrvTextField {
                    id: cells_field
                    objectName: "controlAddCellsField"

                    text: "2"
                    validator: IntValidator {
                        bottom: 1
                        top: 99
                    }
                    Layout.fillWidth: true
                    onAccepted: add_cells_dialog.accept()
                }
            }
        }
    }
}
