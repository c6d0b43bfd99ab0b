// One DECT controller of a board slot: its number, its model, its power key,
// the five keys its LEDs light, and its identifier. It reads the device
// object's DECT lists, writes an edit back as a whole list and reports every
// action through the device object's signals. The administrator's device
// objects have none of these members: each read, write and call is made only
// when the member is there, so such an object leaves the defaults shown and
// a handler sends nothing, without a script error.
//
// A key that went down always comes up: its release goes out however the
// press ends, also when the pointer leaves the key before the release (the
// button then reports the press cancelled), and when the controller is
// destroyed while the key is down.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: root

    required property var deviceObj
    required property int numOfBoard
    property int dectContrNum: 0
    property bool dbgLogEnabled: false

    readonly property var modelEntries: OrvCommonUi.EnumConvert.getAllDectCtrlTypes(Qt.uiLanguage)
    // The keys and the power key go by the model the selector shows, not by
    // the stored one: the selector follows the store only on its change.
    readonly property bool isDect606: modelSelector.currentValue === OrvCommonUi.Enums.DectCtrlType.DECT_606
    readonly property bool deviceStarted: root.member("deviceStarted") === true
    readonly property bool ctrlOn: root.entryOf(root.member("dectCtrlState")) === true
    readonly property string storedId: root.idOf(root.entryOf(root.member("dectCtrlId")))
    readonly property var leds: root.entryOf(root.member("dectButtonLeds"))

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    // A member of the device object; undefined when it has none (or there is
    // no device object).
    function member(name) {
        const device = root.deviceObj;
        return device === null || device === undefined ? undefined : device[name];
    }
    // This controller's element of a per-board, per-controller list;
    // undefined when the list lacks it.
    function entryOf(list) {
        if (list === null || list === undefined || root.numOfBoard < 0 || root.numOfBoard >= list.length)
            return undefined;
        const board = list[root.numOfBoard];
        if (board === null || board === undefined || root.dectContrNum < 0 || root.dectContrNum >= board.length)
            return undefined;
        return board[root.dectContrNum];
    }
    function idOf(value) {
        return typeof value === "string" ? value : "";
    }
    // Sets this controller's element of the device object's list `name` and
    // writes the whole list back; false when there is no such element.
    function storeEntry(name, value) {
        const list = root.member(name);
        if (root.entryOf(list) === undefined)
            return false;
        const board = list[root.numOfBoard];
        board[root.dectContrNum] = value;
        list[root.numOfBoard] = board;
        root.deviceObj[name] = list;
        return true;
    }
    // Calls the device object's signal `name`; false when it has none.
    function send(name, args) {
        if (typeof root.member(name) !== "function") {
            root.dbgLog("DECT " + root.numOfBoard + "/" + root.dectContrNum + ": no " + name);
            return false;
        }
        root.deviceObj[name](...args);
        return true;
    }
    function ledColour(led) {
        const colour = root.leds === undefined || root.leds === null ? undefined : root.leds[led];
        // An unknown LED shows dark.
        return typeof colour === "string" ? colour : "grey";
    }
    // The model value the actions carry: 0 unless the selector shows one of
    // the other two models.
    function selectedModel() {
        const model = modelSelector.currentValue;
        return model === OrvCommonUi.Enums.DectCtrlType.DECT_606M || model === OrvCommonUi.Enums.DectCtrlType.DECT_606M2
               ? model : OrvCommonUi.Enums.DectCtrlType.DECT_606;
    }
    function selectStoredModel() {
        const stored = root.entryOf(root.member("dectCtrlType"));
        for (let i = 0; i < root.modelEntries.length; ++i) {
            if (root.modelEntries[i].number === stored) {
                modelSelector.currentIndex = i;
                return;
            }
        }
    }
    function chooseModel(index) {
        const model = root.modelEntries[index].number;
        root.storeEntry("dectCtrlType", model);
        root.send("dectTypeModify", [root.numOfBoard, root.dectContrNum, model]);
    }
    function switchPower() {
        const state = root.entryOf(root.member("dectCtrlState"));
        // Without a stored state there is nothing to switch.
        if (typeof state !== "boolean") {
            root.dbgLog("DECT " + root.numOfBoard + "/" + root.dectContrNum + ": no power state");
            return;
        }
        const on = !state;
        root.storeEntry("dectCtrlState", on);
        const model = root.selectedModel();
        root.send("dectCtrlStateModify", [root.numOfBoard, root.dectContrNum, on]);
        if (on) {
            root.send("screenDect606MCtrlAction", [OrvCommonUi.Enums.DectClientStateParamId.DectUnitAppear,
                                                   root.numOfBoard, root.dectContrNum, model, root.storedId]);
            // The identifier goes out with every switch-on, read anew.
            root.send("dectIdModify", [root.numOfBoard, root.dectContrNum, root.storedId]);
        } else {
            root.send("screenDect606MCtrlAction", [OrvCommonUi.Enums.DectClientStateParamId.DectUnitDisappear,
                                                   root.numOfBoard, root.dectContrNum, model, root.storedId]);
        }
    }
    function sendKey(value, pressed) {
        root.send("screenDect606MCtrlAction", [pressed ? OrvCommonUi.Enums.DectClientStateParamId.DectButtonPress
                                                       : OrvCommonUi.Enums.DectClientStateParamId.DectButtonRelease,
                                               root.numOfBoard, root.dectContrNum, value, root.storedId]);
    }

    // A key of the controller, lit by LED `led`: its value goes out when it
    // goes down and again when it comes up. `sends` is read at the press.
    component DectKey: ToolButton {
        id: key

        required property int value
        required property int led
        property bool sends: true
        // The press went out and its release has not.
        property bool wentDown: false

        function goDown() {
            if (!key.sends)
                return;
            key.wentDown = true;
            root.sendKey(key.value, true);
        }
        function goUp() {
            if (!key.wentDown)
                return;
            key.wentDown = false;
            root.sendKey(key.value, false);
        }

        implicitWidth: 20
        implicitHeight: 30
        background: Rectangle {
            radius: 2
            color: root.ledColour(key.led)
        }
        onPressed: key.goDown()
        onReleased: key.goUp()
        onCanceled: key.goUp()
        Component.onDestruction: key.goUp()
    }

    Connections {
        // A plain script object cannot be a target; an object without the
        // signal has nothing to follow.
        target: typeof root.member("dectCtrlTypeChanged") === "function" ? root.deviceObj : null
        ignoreUnknownSignals: true

        function onDectCtrlTypeChanged() {
            root.selectStoredModel();
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        Layout.topMargin: 5
        Layout.bottomMargin: 5
        Layout.leftMargin: 5
        Layout.rightMargin: 5

        OrvCommonUi.CommonLabel {
            objectName: "ctrlNumber"
            Layout.preferredHeight: 30
            verticalAlignment: Text.AlignVCenter
            text: String(root.dectContrNum + 1)
        }
        OrvCommonUi.SettingComboBox {
            id: modelSelector
            objectName: "modelSelector"
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: 80
            Layout.fillWidth: true
            font.pixelSize: 10
            model: root.modelEntries
            textRole: "string"
            valueRole: "number"
            enabled: !root.deviceStarted
            // The model number without its two-letter prefix.
            displayText: modelSelector.currentText.substring(2)
            onActivated: (index) => root.chooseModel(index)
        }
        Button {
            objectName: "powerKey"
            implicitWidth: 20
            implicitHeight: 30
            text: "P"
            background: Rectangle {
                objectName: "powerKeyBackground"
                radius: 2
                color: root.ctrlOn ? "white" : "grey"
            }
            onClicked: root.switchPower()
        }
        DectKey {
            objectName: "dectKey0"
            value: 0
            led: 0
            text: root.isDect606 ? "G" : "1"
        }
        // A VX606 has neither this key nor "R": both keep their places.
        DectKey {
            objectName: "dectKey1"
            Layout.alignment: Qt.AlignRight
            value: 1
            led: 1
            sends: !root.isDect606
            opacity: root.isDect606 ? 0 : 1
            text: "2"
        }
        // Sends 4 but shows LED 1: a controller has LEDs 0 to 3 only.
        DectKey {
            objectName: "dectKey4"
            Layout.alignment: Qt.AlignRight
            value: 4
            led: 1
            sends: !root.isDect606
            opacity: root.isDect606 ? 0 : 1
            text: "R"
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        Layout.topMargin: 0
        Layout.bottomMargin: 5
        Layout.leftMargin: 5
        Layout.rightMargin: 5

        // Stored when its editing finishes; it goes out with the next
        // switch-on. An empty text is not accepted, so it stores nothing.
        OrvCommonUi.SettingTextField {
            id: idField
            objectName: "idField"
            Layout.minimumWidth: 118
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            maximumLength: 10
            validator: RegularExpressionValidator {
                regularExpression: /[0-9A-Fa-f]+/
            }
            enabled: !root.ctrlOn
            text: root.storedId
            onEditingFinished: root.storeEntry("dectCtrlId", idField.text)
        }
        DectKey {
            objectName: "dectKey2"
            visible: !root.isDect606
            value: 2
            led: 2
            text: "3"
        }
        DectKey {
            objectName: "dectKey3"
            visible: !root.isDect606
            value: 3
            led: 3
            text: "4"
        }
    }
}
