// The context menu of the configuration objects: the one place that knows
// which entries a device, an abonent and a connection member get, when, and
// what each one calls. A view makes one, calls the builders for the object
// under the mouse (its own entries and separators in between), opens it; on
// close every built entry goes, so the next opening builds afresh.
//
// The entries act on the main window (`appWindow`), the data manager
// (`_icom_data_manager`) and the bridge's user role (`_qml_bridge`), the
// names the whole window shares. Which entries exist, their texts and the
// checked and enabled states of the test-mode entries are read when built;
// titles, radio states and the enabled state of "Off test modes" follow the
// objects while the menu is open. The submenus of an abonent are
// components/BaseMenuPflMenu.qml and components/BaseMenuTestModeMenu.qml.
pragma ComponentBehavior: Bound
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

DynamicMenu {
    id: root

    // Set by the host when it offers to connect the abonent, and the name of
    // the member a connection would join (empty: plain "Connect").
    property bool canConnect: false
    property string canConnectWithIcomAboName: ""

    // The Connect entry was chosen: the host makes the connection.
    signal createIcomConnection()

    clearOnClose: true
    implicitWidth: 230

    // The entry records of a connection member (or of the aggregate of
    // several selected ones); none for null.
    function createIcomAbonentMenuItems(icom_obj: var): var {
        if (!icom_obj)
            return []
        const items = []
        const modes = icom_obj.allowedOperationModes
        if (modes && modes.length > 0) {
            items.push(root.radioRecord(icom_obj, qsTr("Mode"), "operationMode", "setApplyOperationMode",
                                        obj => OrvCommonUi.EnumConvert.getIntercomOperationModesWithComments(
                                            priv.numbers(obj.allowedOperationModes), true, Qt.uiLanguage), true))
        }
        const states = icom_obj.allowedConnectionStates
        if (icom_obj.deviceType !== OrvCommonUi.Enums.DeviceType.SipProxy && states && states.length > 0) {
            items.push(root.radioRecord(icom_obj, qsTr("State"), "connectionState", "setApplyConnectionState",
                                        obj => OrvCommonUi.EnumConvert.getIntercomConnectionStatesOfNumbers(
                                            priv.numbers(obj.allowedConnectionStates), Qt.uiLanguage), false))
        }
        items.push(root.radioRecord(icom_obj, qsTr("Tap"), "tapMode", "setApplyTapMode",
                                    () => OrvCommonUi.EnumConvert.getAllIntercomTapModes(Qt.uiLanguage), false))
        if (icom_obj.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
                && !priv.window.isMultiAboOrRefSubtype(priv.number(icom_obj.connectionSubtype))) {
            items.push(root.radioRecord(icom_obj, qsTr("Role"), "role", "setApplyRole",
                                        () => OrvCommonUi.EnumConvert.getAllIntercomRoles(Qt.uiLanguage), false))
        }
        if (icom_obj.operationMode === OrvCommonUi.Enums.IntercomOperationMode.Vox) {
            // The mode's own name, the same in every language.
            items.push(root.radioRecord(icom_obj, "VOX", "voxMode", "setApplyVoxMode",
                                        () => OrvCommonUi.EnumConvert.getAllIntercomVoxModes(Qt.uiLanguage), false))
        }
        if (icom_obj.canChangeSpeakControlMode === true) {
            items.push(root.radioRecord(icom_obj, qsTr("Speak mode"), "speakControlMode", "setApplySpeakControlMode",
                                        () => OrvCommonUi.EnumConvert.getAllIntercomSpeakControlModes(Qt.uiLanguage), false))
        }
        return items
    }
    function appendIcomAbonentMenuItems(icom_obj: var) {
        root.appendItems(root.createIcomAbonentMenuItems(icom_obj))
    }

    // The entry records of a device; none for null.
    function createDeviceMenuItems(dev_obj: var): var {
        if (!dev_obj)
            return []
        const service = dev_obj.isServiceDevice === true
        const items = service ? [] : [root.controlRecord(dev_obj, dev_obj.anyAbonentControlled === true)]
        if (dev_obj.isVx6xxManaged === true)
            items.push(root.managePanelRecord(dev_obj))
        if (dev_obj.isVx6xxWithScreen === true)
            items.push(root.identificationRecord(dev_obj.deviceId))
        if (typeof dev_obj.canManageAudioIoLayout === "function" && dev_obj.canManageAudioIoLayout()) {
            items.push(root.actionRecord(qsTr("I/O Layout..."), () => priv.window.ioLayoutRequested(dev_obj)))
        }
        const pflOn = () => dev_obj.pflTypeAboAggregated !== OrvCommonUi.Enums.PflType.Off
        const testOn = () => dev_obj.testModeAboAggregated !== OrvCommonUi.Enums.ETestMode.Off
        if (!service && (pflOn() || testOn())) {
            items.push(root.createSeparatorItem())
            items.push(root.offTestModesRecord(() => pflOn() || testOn(), () => {
                const pflWasOn = pflOn()
                dev_obj.offAllAbonentsTestModes()
                if (pflWasOn)
                    priv.switchPflOff()
            }))
        }
        return items
    }
    function appendDeviceMenuItems(dev_obj: var) {
        root.appendItems(root.createDeviceMenuItems(dev_obj))
    }

    // The entry records of an abonent; none for null or for an abonent
    // whose device is gone.
    function createAbonentMenuItems(abo_obj: var): var {
        if (!abo_obj || typeof abo_obj.getParentDeviceObject !== "function")
            return []
        const device = abo_obj.getParentDeviceObject()
        if (!device)
            return []
        const items = []
        const operator = priv.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Operator
        if (root.canConnect) {
            const text = root.canConnectWithIcomAboName === "" ? qsTr("Connect")
                                                               : qsTr("Connect with") + " " + root.canConnectWithIcomAboName
            items.push(root.actionRecord(text, () => root.createIcomConnection()))
        }
        if (!operator && typeof abo_obj.getTrunkLinkedAbonentId === "function"
                && String(abo_obj.getTrunkLinkedAbonentId() ?? "") !== "") {
            items.push(root.actionRecord(qsTr("Unlink trunk abonent"), () => priv.window.unlinkTrunk(abo_obj)))
        }
        if (items.length > 0)
            items.push(root.createSeparatorItem())
        const controlled = abo_obj.controlled === true
        items.push(root.controlRecord(abo_obj, controlled))
        if (controlled) {
            const abonentId = abo_obj.abonentId
            items.push(root.actionRecord(qsTr("Select in the control cell"),
                                         () => priv.window.navigateToAbonentControlCell(abonentId)))
        }
        if (!operator && device.isVx6xxManaged === true)
            items.push(root.managePanelRecord(device))
        if (device.isVx6xxWithScreen === true)
            items.push(root.identificationRecord(abo_obj.deviceId))
        items.push(root.createSeparatorItem())
        items.push({object: root.objectFromComponent(pflMenuComponent, {abonent: abo_obj}), isMenu: true})
        items.push({object: root.objectFromComponent(testModeMenuComponent, {abonent: abo_obj}), isMenu: true})
        const pflOn = () => priv.pflAbonentId() === abo_obj.abonentId && priv.pflType() !== OrvCommonUi.Enums.PflType.Off
        const testOn = () => abo_obj.testMode !== OrvCommonUi.Enums.ETestMode.Off
        if (pflOn() || testOn()) {
            items.push(root.offTestModesRecord(() => pflOn() || testOn(), () => {
                const pflWasOn = pflOn()
                abo_obj.setAndResolveTestMode(OrvCommonUi.Enums.ETestMode.Off)
                if (pflWasOn)
                    priv.switchPflOff()
            }))
        }
        return items
    }
    function appendAbonentMenuItems(abo_obj: var) {
        root.appendItems(root.createAbonentMenuItems(abo_obj))
    }

    // A radio submenu over `obj[valueName]`: its values come from
    // `listOf(obj)` and follow the object, a pick other than the current
    // value calls `obj[applyName](value)`.
    function radioRecord(obj: var, title: string, valueName: string, applyName: string, listOf: var,
                         separators: bool): var {
        return {
            object: root.objectFromComponent(radioComponent, {
                target: obj, title: title, valueName: valueName, applyName: applyName, values: {of: listOf},
                separatorRecords: separators
            }),
            isMenu: true
        }
    }
    function actionRecord(text: string, action: var): var {
        return {object: root.objectFromComponent(actionComponent, {text: text, behaviour: {run: action}}), isMenu: false}
    }
    // "Control on" / "Control off" of a device or an abonent, by its state
    // when built.
    function controlRecord(obj: var, controlled: bool): var {
        return controlled ? root.actionRecord(qsTr("Control off"), () => priv.window.removeFromControl(obj))
                          : root.actionRecord(qsTr("Control on"), () => priv.window.assignToControl(obj))
    }
    function managePanelRecord(device: var): var {
        return device.vx6xxRemoteControlled === true
                ? root.actionRecord(qsTr("Disable manage panel"), () => priv.window.assignOffRemotePanel(device))
                : root.actionRecord(qsTr("Enable manage panel"), () => priv.window.assignOnRemotePanel(device))
    }
    function identificationRecord(deviceId: string): var {
        return root.actionRecord(qsTr("Enable identification"), () => priv.dataManager.panelIdentification(deviceId))
    }
    // "Off test modes", enabled while `isOn()` holds.
    function offTestModesRecord(isOn: var, action: var): var {
        const record = root.actionRecord(qsTr("Off test modes"), action)
        record.object.enabled = Qt.binding(isOn)
        return record
    }

    QtObject {
        id: priv

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        readonly property var bridge: _qml_bridge
        // qmllint enable unqualified
        readonly property var pflParams: priv.dataManager ? priv.dataManager.pflParams : null

        // A value of a single object or of an aggregate, -1 where the
        // aggregate's members differ (or the object has none).
        function number(value: var): int {
            return typeof value === "number" ? value : -1
        }
        // A list of enumeration values as plain numbers.
        function numbers(list: var): var {
            const values = []
            for (let i = 0; list && i < list.length; ++i)
                values.push(Number(list[i]))
            return values
        }
        function pflAbonentId(): string {
            return priv.pflParams ? String(priv.pflParams.abonentId ?? "") : ""
        }
        function pflType(): int {
            return priv.pflParams ? priv.number(priv.pflParams.pflType) : OrvCommonUi.Enums.PflType.Off
        }
        function switchPflOff() {
            priv.dataManager.setPflType("", OrvCommonUi.Enums.PflType.Off)
        }
    }

    Component {
        id: actionComponent

        CommonContextMenuItem {
            // What the entry does when chosen: `behaviour.run()`.
            property var behaviour: null

            onTriggered: {
                if (behaviour)
                    behaviour.run()
            }
        }
    }

    Component {
        id: radioComponent

        ListRadioMenu {
            id: radio

            property var target: null
            property string valueName: ""
            property string applyName: ""
            // `values.of(target)`: the value list for the target.
            property var values: null

            items: radio.target && radio.values ? radio.values.of(radio.target) : []
            currentValue: radio.target ? priv.number(radio.target[radio.valueName]) : -1

            onItemTriggered: value => {
                if (radio.target && value !== radio.currentValue)
                    radio.target[radio.applyName](value)
            }
        }
    }

    // The submenus of an abonent, made for each opening with the abonent
    // they act on.
    Component {
        id: pflMenuComponent
        BaseMenuPflMenu {
            pflAbonentId: priv.pflAbonentId()
            pflType: priv.pflType()
            onPflChosen: (abonentId, type) => priv.dataManager.setPflType(abonentId, type)
            onPflOffChosen: priv.switchPflOff()
        }
    }
    Component {
        id: testModeMenuComponent
        BaseMenuTestModeMenu {
            id: testModeMenu
            testMode: testModeMenu.abonent ? priv.number(testModeMenu.abonent.testMode) : OrvCommonUi.Enums.ETestMode.Off
            mainWindow: priv.window
        }
    }
}
