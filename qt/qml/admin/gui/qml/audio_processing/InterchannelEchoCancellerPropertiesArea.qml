// The editor of one echo canceller item: the useful-signal abonent and its
// direction, the reference-signal abonent and its direction, the delay and
// the enabled flag, in a grid of two equal columns. It edits a copy: its
// six values go nowhere by themselves; the page reads them to create or
// apply. It reloads from `echoCancellerItem` whenever that changes.
//
// A left double click on an id field offers the abonents of the device tree
// in a pop-up, leaving out the abonent the other field names, so that the
// two ends of an item are not one abonent by this route; the chosen
// abonent's id (a one-abonent device's: its abonent's) fills the field.
//
// Not a bound file: its loader makes the pop-up in the loader's own context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The device tree the abonents are chosen from, and the data manager
    // that turns its entries into objects; without them no choice is
    // offered.
    required property var deviceTree
    required property var dataManager
    // The item the controls show, or null (a new item).
    property var echoCancellerItem: null

    readonly property string abonentId: abonent_field.text
    readonly property bool abonentIn: abonent_in.checked
    readonly property string refAbonentId: ref_abonent_field.text
    readonly property bool refAbonentIn: ref_abonent_in.checked
    readonly property int echoDelayMs: delay_field.integer
    readonly property bool echoCancellerEnabled: enabled_box.checked
    readonly property bool abonentIdsValid: root.abonentId !== "" && root.refAbonentId !== ""
    readonly property bool hasUnsavedChanges: {
        const item = root.echoCancellerItem
        if (!item)
            return false
        return root.abonentId !== String(item.abonentId ?? "") || root.abonentIn !== !!item.abonentIn
                || root.refAbonentId !== String(item.refAbonentId ?? "") || root.refAbonentIn !== !!item.refAbonentIn
                || root.echoDelayMs !== Number(item.echoDelayMs ?? 0)
                || root.echoCancellerEnabled !== !!item.enabled
    }
    readonly property real contentHeight: grid.implicitHeight
    // The abonent choice, made on its first use: its filter over the whole
    // device tree would otherwise be a good part of the page's opening.
    readonly property var abonentMenu: menu_loader.item

    function clear() {
        abonent_field.text = ""
        abonent_in.checked = true
        ref_abonent_field.text = ""
        ref_abonent_in.checked = true
        delay_field.text = ""
        enabled_box.checked = false
    }

    function copyFromEchoCancellerItem(item: var) {
        if (!item)
            return
        abonent_field.text = String(item.abonentId ?? "")
        if (item.abonentIn)
            abonent_in.checked = true
        else
            abonent_out.checked = true
        ref_abonent_field.text = String(item.refAbonentId ?? "")
        if (item.refAbonentIn)
            ref_abonent_in.checked = true
        else
            ref_abonent_out.checked = true
        delay_field.text = String(Number(item.echoDelayMs ?? 0))
        enabled_box.checked = !!item.enabled
    }

    function reset() {
        if (root.echoCancellerItem)
            root.copyFromEchoCancellerItem(root.echoCancellerItem)
        else
            root.clear()
    }

    // Opens the abonent choice for `field`, without the abonent `other`
    // names.
    function chooseAbonentFor(field: TextField, other: string) {
        if (!root.deviceTree || !root.dataManager)
            return
        menu_loader.active = true
        const menu = root.abonentMenu
        if (!menu)
            return
        // The filter's id set is written from a script array.
        // qmllint disable
        menu.model.excludedAbonentIds = other !== "" ? [other] : []
        // qmllint enable
        root.choiceTarget = field
        const corner = field.mapToItem(root, 0, 0)
        menu.setCoordinates(corner.x, corner.y)
        menu.open()
    }

    function takeChoice(idx: var) {
        const field = root.choiceTarget
        if (!idx || !idx.valid || !field)
            return
        const object = root.dataManager.getObject(idx.internalId)
        if (!object)
            return
        // The entry objects' C++ types are outside the lint's view.
        // qmllint disable
        if (object.type === Enums.EntryType.Abonent || object.type === Enums.EntryType.Device)
            field.text = object.abonentId
        // qmllint enable
    }

    // The field the chosen abonent's id goes into, while the choice is open.
    property TextField choiceTarget: null

    onEchoCancellerItemChanged: root.reset()
    Component.onCompleted: root.reset()

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        width: root.width
        columns: 2
        columnSpacing: 6
        rowSpacing: 4

        Label {
            text: qsTranslate("AudioProcessingTabArea", "Useful sig. Abonent")
            font.bold: true
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.minimumHeight: Style.defaultControlHeight
            verticalAlignment: Text.AlignVCenter
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "Abonent ID")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonOrvTextField {
            id: abonent_field
            objectName: "abonentIdField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            TapHandler {
                acceptedButtons: Qt.LeftButton
                onDoubleTapped: root.chooseAbonentFor(abonent_field, ref_abonent_field.text)
            }
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "In/Out")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            RadioButton {
                id: abonent_in
                objectName: "abonentInButton"
                text: qsTranslate("AudioProcessingTabArea", "In")
                checked: true
            }
            RadioButton {
                id: abonent_out
                objectName: "abonentOutButton"
                text: qsTranslate("AudioProcessingTabArea", "Out")
            }
        }

        Label {
            text: qsTranslate("AudioProcessingTabArea", "Reference sig. Abonent")
            font.bold: true
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.minimumHeight: Style.defaultControlHeight
            verticalAlignment: Text.AlignVCenter
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "Ref abonent ID")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonOrvTextField {
            id: ref_abonent_field
            objectName: "refAbonentIdField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            TapHandler {
                acceptedButtons: Qt.LeftButton
                onDoubleTapped: root.chooseAbonentFor(ref_abonent_field, abonent_field.text)
            }
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "In/Out")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            RadioButton {
                id: ref_abonent_in
                objectName: "refAbonentInButton"
                text: qsTranslate("AudioProcessingTabArea", "In")
                checked: true
            }
            RadioButton {
                id: ref_abonent_out
                objectName: "refAbonentOutButton"
                text: qsTranslate("AudioProcessingTabArea", "Out")
            }
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "Delay, ms")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonPortTextField {
            id: delay_field
            objectName: "delayField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }

        CommonGridLabel {
            text: qsTranslate("AudioProcessingTabArea", "Enabled")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonOrvAdminCheckBox {
            id: enabled_box
            objectName: "enabledBox"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
    }

    Loader {
        id: menu_loader

        active: false
        sourceComponent: AbonentSearchMenu {
            id: abonent_menu
            objectName: "echoCancellerAbonentMenu"

            parent: root
            sourceModel: root.deviceTree
            onSourceModelIdxSelected: idx => root.takeChoice(idx)
            onClosed: {
                // qmllint disable
                abonent_menu.model.excludedAbonentIds = []
                // qmllint enable
                root.choiceTarget = null
            }
        }
    }
}
