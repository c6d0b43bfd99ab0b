// The control actions of one abonent as menu entries: its test modes (loop,
// loop back, the two tones on the abonent side and on the server side) and
// its listening (PFL) modes. The menu brings no entries of its own: its user
// calls addControlMenuItems() and puts its own entries around them. Every
// entry shows whether its mode is on and is enabled only where the mode goes
// with those already on; the states follow the abonent and the client's PFL
// while the menu is open.
//
// Reads the data manager `_icom_data_manager`: the client has one PFL, kept
// in its `pflParams`, and it alone sends a change of it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

Menu {
    id: root

    // Offers the server-side and mixed entries too, and marks the
    // abonent-side ones.
    property bool extended: false
    // The abonent object acted on, or null.
    property var abonentObject: null

    readonly property bool hasAnyTone: !!root.abonentObject
                                       && (root.abonentObject.hasTone || root.abonentObject.hasTone2
                                           || root.abonentObject.hasToneServer || root.abonentObject.hasTone2Server)
    // Loop does not go with loop back or a server-side tone.
    readonly property bool canSetLoop: !!root.abonentObject
                                       && !root.abonentObject.hasLoopBack && !root.abonentObject.hasToneServer
                                       && !root.abonentObject.hasTone2Server
    // Loop back excludes every other mode, listening included.
    readonly property bool canSetLoopBack: !!root.abonentObject
                                           && root.abonentObject.pflType === OrvCommonUi.Enums.PflType.Off
                                           && !root.abonentObject.hasLoop && !root.hasAnyTone
    // A tone would be heard in a dialog.
    readonly property bool canSetAnyTone: !!root.abonentObject && !root.abonentObject.hasLoopBack
                                          && !root.dialogTypes.includes(root.abonentObject.pflType)
    // Tone 1 and tone 2 exclude each other, on either side.
    readonly property bool canSetTone: root.canSetAnyTone && !root.abonentObject.hasTone2
                                       && !root.abonentObject.hasTone2Server
    readonly property bool canSetTone2: root.canSetAnyTone && !root.abonentObject.hasTone
                                        && !root.abonentObject.hasToneServer
    // A server-side tone does not go with loop.
    readonly property bool canSetToneServer: root.canSetTone && !root.abonentObject.hasLoop
    readonly property bool canSetTone2Server: root.canSetTone2 && !root.abonentObject.hasLoop

    readonly property var dialogTypes: [OrvCommonUi.Enums.PflType.Dialog, OrvCommonUi.Enums.PflType.ServerDialog,
        OrvCommonUi.Enums.PflType.MixDialog]
    // Listening goes with no loop back; a dialog with no tone either.
    readonly property bool canListen: !!root.abonentObject && !root.abonentObject.hasLoopBack
    readonly property bool canDialog: root.canListen && !root.hasAnyTone

    // Appends the control entries of the abonent; nothing without one.
    function addControlMenuItems() {
        const abonent = root.abonentObject
        if (!abonent)
            return
        const mode = OrvCommonUi.Enums.ETestMode
        const pfl = OrvCommonUi.Enums.PflType
        const board = OrvCommonUi.Enums.Vx604BoardType
        const side = root.extended ? qsTr(" AB") : ""
        if (abonent.deviceType === OrvCommonUi.Enums.DeviceType.VX604) {
            if ([board.None, board.AES, board.Analog].includes(abonent.boardType))
                root.addTestModeItem(qsTr("Loop"), mode.Loop, () => root.canSetLoop, () => root.abonentObject.hasLoop)
            if (abonent.boardType !== board.DECT)
                root.addTestModeItem(qsTr("Loop back"), mode.LoopBack, () => root.canSetLoopBack,
                                     () => root.abonentObject.hasLoopBack)
        }
        root.addTestModeItem(qsTr("Tone#1") + side, mode.Tone, () => root.canSetTone, () => root.abonentObject.hasTone)
        root.addTestModeItem(qsTr("Tone#2") + side, mode.Tone2, () => root.canSetTone2,
                             () => root.abonentObject.hasTone2)
        if (root.extended) {
            root.addTestModeItem(qsTr("Tone#1 SRV"), mode.ToneServer, () => root.canSetToneServer,
                                 () => root.abonentObject.hasToneServer)
            root.addTestModeItem(qsTr("Tone#2 SRV"), mode.Tone2Server, () => root.canSetTone2Server,
                                 () => root.abonentObject.hasTone2Server)
            root.addSeparator()
            root.addPflItem(qsTr("Listen AB"), pfl.AbonentListen, () => root.canListen)
            root.addPflItem(qsTr("Listen SRV"), pfl.ServerListen, () => root.canListen)
        }
        root.addPflItem(qsTr("Listen"), pfl.Listen, () => root.canListen)
        if (root.extended)
            root.addSeparator()
        root.addPflItem(qsTr("Speak") + side, pfl.Speak, () => root.canListen)
        if (root.extended) {
            root.addPflItem(qsTr("Speak SRV"), pfl.ServerSpeak, () => root.canListen)
            root.addPflItem(qsTr("Speak", "mixed"), pfl.MixSpeak, () => root.extended && root.canListen)
            root.addSeparator()
        }
        root.addPflItem(qsTr("Dialog") + side, pfl.Dialog, () => root.canDialog)
        if (root.extended) {
            root.addPflItem(qsTr("Dialog SRV"), pfl.ServerDialog, () => root.canDialog)
            root.addPflItem(qsTr("Dialog", "mixed"), pfl.MixDialog, () => root.canDialog)
        }
    }

    // Appends an entry made from `comp`; nothing for no component.
    function addComponent(comp: Component) {
        root.addEntry(comp, {})
    }

    function addSeparator() {
        root.addEntry(separatorComponent, {})
    }

    function addEntry(comp: Component, props: var) {
        if (comp)
            root.addItem(comp.createObject(root.contentItem, props))
    }

    // The entry's states are bindings, so that they follow the abonent while
    // the menu is open; `isOn` is read only while there is an abonent.
    function addTestModeItem(text: string, mode: int, canSet: var, isOn: var) {
        root.addEntry(testModeComponent, {
            text: text,
            mode: mode,
            enabled: Qt.binding(canSet),
            active: Qt.binding(() => !!root.abonentObject && isOn())
        })
    }

    function addPflItem(text: string, type: int, canSet: var) {
        root.addEntry(pflComponent, {text: text, pflType: type, enabled: Qt.binding(canSet)})
    }

    // A checkable entry whose check box appears only while it is checked.
    // Its checked state is what `active` tells: a click toggles it, and the mode
    // that the click asks for shows only once the abonent has it.
    component MyContextMenuItem: CommonContextMenuItem {
        id: checkItem

        property bool active: false

        checkable: true
        checked: checkItem.active
        indicator.visible: checkItem.checked
        onToggled: checkItem.checked = Qt.binding(() => checkItem.active)
    }

    // A listening entry: checked while the client listens to this abonent
    // with this type.
    component PflTypeMenuItem: MyContextMenuItem {
        id: pflItem

        required property int pflType
        readonly property bool isCurrent: !!root.abonentObject
                                          && _icom_data_manager.pflParams.abonentId === root.abonentObject.abonentId
                                          && _icom_data_manager.pflParams.pflType === pflItem.pflType

        active: pflItem.isCurrent
        onTriggered: {
            const abonent = root.abonentObject
            if (!abonent)
                return
            // The client has one PFL: another choice takes it over from any
            // abonent, the current one ends it.
            if (pflItem.isCurrent)
                _icom_data_manager.setPflType("", OrvCommonUi.Enums.PflType.Off)
            else
                _icom_data_manager.setPflType(abonent.abonentId, pflItem.pflType)
        }
    }

    Component {
        id: testModeComponent

        MyContextMenuItem {
            id: testModeItem

            required property int mode

            onTriggered: {
                if (root.abonentObject)
                    root.abonentObject.setAndResolveTestMode(testModeItem.mode)
            }
        }
    }

    Component {
        id: pflComponent

        PflTypeMenuItem {}
    }

    Component {
        id: separatorComponent

        MenuSeparator {}
    }
}
