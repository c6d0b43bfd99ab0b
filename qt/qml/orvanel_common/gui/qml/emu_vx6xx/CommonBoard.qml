// One board slot of a VX-604 or VX-607 panel: the selector of the board's
// type and, while it shows a DECT board, the board's four DECT controllers
// and its RESET key, whose click the panel area turns into the reset. The
// board type is read from and written to the device object's board list and
// reported through its signal; the administrator's device objects have no
// board members, so with them the selector only shows and hides the DECT
// rows, without a script error.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    id: root

    required property var deviceObj
    property int numOfBoard: 0

    readonly property var boardTypes: OrvCommonUi.EnumConvert.getAllVx604BoardTypes(Qt.uiLanguage)
    readonly property bool showsDect: boardSelector.currentValue === OrvCommonUi.Enums.Vx604BoardType.DECT
    readonly property bool deviceStarted: root.member("deviceStarted") === true

    signal resetDectBoards()

    // A member of the device object; undefined when it has none (or there is
    // no device object).
    function member(name) {
        const device = root.deviceObj;
        return device === null || device === undefined ? undefined : device[name];
    }
    function selectStoredType() {
        const boards = root.member("vx604Boards");
        if (boards === null || boards === undefined || root.numOfBoard < 0 || root.numOfBoard >= boards.length)
            return;
        const stored = boards[root.numOfBoard];
        for (let i = 0; i < root.boardTypes.length; ++i) {
            if (root.boardTypes[i].number === stored) {
                boardSelector.currentIndex = i;
                return;
            }
        }
    }
    function chooseType(index) {
        const type = root.boardTypes[index].number;
        const boards = root.member("vx604Boards");
        if (boards !== null && boards !== undefined && root.numOfBoard >= 0 && root.numOfBoard < boards.length) {
            boards[root.numOfBoard] = type;
            root.deviceObj.vx604Boards = boards;
        }
        if (typeof root.member("vx604BoardModify") === "function")
            root.deviceObj.vx604BoardModify(root.numOfBoard, type);
        else
            root.dbgLog("board " + root.numOfBoard + ": no vx604BoardModify");
    }

    Connections {
        // A plain script object cannot be a target; an object without the
        // signal has nothing to follow.
        target: typeof root.member("vx604BoardsChanged") === "function" ? root.deviceObj : null
        ignoreUnknownSignals: true

        function onVx604BoardsChanged() {
            root.selectStoredType();
        }
    }

    ColumnLayout {
        anchors.fill: parent

        OrvCommonUi.SettingComboBox {
            id: boardSelector
            objectName: "boardTypeSelector"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            model: root.boardTypes
            textRole: "string"
            valueRole: "number"
            enabled: !root.deviceStarted
            onActivated: (index) => root.chooseType(index)
        }
        // Made once; the board type only shows or hides them.
        Repeater {
            model: 4

            OrvCommonUi.DectControl {
                required property int index

                objectName: "dectControl" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.showsDect
                deviceObj: root.deviceObj
                numOfBoard: root.numOfBoard
                dectContrNum: index
            }
        }
        OrvCommonUi.CommonButton {
            objectName: "resetButton"
            Layout.fillWidth: true
            visible: root.showsDect
            text: "RESET"
            on_Clicked: root.resetDectBoards()
        }
    }
}
