// The main window's footer, shown before and after login: the redundancy
// state of the servers A and B (the current one underlined), the help text
// the views put into the window's `toolBarHelpTextOperator`, the buttons that
// choose what the window's bottom stack shows (the error list, the control
// area, the remote panels area) and a settings button with the menu of the
// area shown. A piece of the window: it is given the bottom stack and its
// areas, and reaches the window as `appWindow`, the bridge and the control
// cell model by their root-context names.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ToolBar {
    id: root

    // The window's bottom stack, its error list and its control area (whose
    // menu actions are called when it offers them).
    required property StackLayout bottomStack
    required property ErrorArea errorArea
    required property Item controlArea

    property bool currentIsA: priv.bridge.currentServer === OrvCommonUi.Enums.ServerRedundancyRole.A
    property bool currentIsB: priv.bridge.currentServer === OrvCommonUi.Enums.ServerRedundancyRole.B

    // The redundancy state of one server. It reads `shownState` (the
    // server's own state while it is the current one, else the state the
    // current server reports of it); the colour, the network and the
    // tooltip follow the server's own state `ownState`.
    component ServerStateLabel: Label {
        id: state_label

        required property string serverName
        required property int ownState
        required property int shownState
        // The network the server is reached on, from 0.
        required property int netIdx
        // The own state is Standby or Active.
        required property bool reachable

        text: OrvCommonUi.EnumConvert.serverStateToStr(shownState, Qt.uiLanguage)
              + (reachable ? qsTranslate("Main", " (net %1)").arg(netIdx + 1) : "")
        color: ownState === OrvCommonUi.Enums.ServerRedundancyState.Active ? Style.colorGroup.greenText
             : ownState === OrvCommonUi.Enums.ServerRedundancyState.Standby ? state_label.palette.text
             : Style.colorGroup.redText

        ToolTip.visible: hover.hovered && ownState === OrvCommonUi.Enums.ServerRedundancyState.Inactive
        ToolTip.text: qsTranslate("Main", "The complex communication will be lost after switching servers. Please check your connection settings to server ")
                      + serverName

        HoverHandler { id: hover }
    }

    // A button that shows one area of the bottom stack, checked while the
    // stack shows it. The indications are the error list's news.
    component MyToolButton: ToolButton {
        id: area_button

        // The bottom stack's child this button shows.
        required property int index
        property bool errorIndication: false
        property bool warningIndication: false

        contentItem: Text {
            text: area_button.text
            font: area_button.font
            opacity: area_button.enabled ? 1.0 : 0.3
            color: area_button.errorIndication ? Style.redText
                 : area_button.warningIndication ? Style.warningButtonTxtColor
                 : area_button.activeFocus ? area_button.palette.text : area_button.palette.buttonText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            readonly property bool indicated: area_button.errorIndication || area_button.warningIndication

            implicitWidth: 40
            implicitHeight: 30
            radius: 2
            opacity: indicated || area_button.down ? 1.0 : 0.5
            color: area_button.errorIndication ? Style.errorButtonBkgColor
                 : area_button.warningIndication ? Style.warningButtonBkgColor
                 : area_button.down || area_button.checked || area_button.highlighted ? area_button.palette.mid
                 : area_button.palette.button
            border.width: 1
            border.color: area_button.errorIndication ? Style.redText
                        : area_button.warningIndication ? Style.warningButtonTxtColor
                        : area_button.hovered ? area_button.palette.dark
                        : area_button.checked ? area_button.palette.shadow
                        : area_button.palette.button
        }
    }

    QtObject {
        id: priv

        // qmllint disable unqualified
        // Untyped: qmllint 6.4 does not know the common module's enumeration
        // types of its properties.
        readonly property var bridge: _qml_bridge
        // Published once the control cells exist.
        readonly property var controlModel: typeof _control_model !== "undefined" ? _control_model : null
        // qmllint enable unqualified

        // The bottom stack's children.
        readonly property int emptyIndex: 0
        readonly property int errorIndex: 1
        readonly property int controlIndex: 2
        readonly property int vx6xxIndex: 3

        // A click on an area's button: an area not shown is shown; the one
        // shown closes, but only while the user sizes the stacks.
        function choose(index: int) {
            if (root.bottomStack.currentIndex !== index)
                root.bottomStack.currentIndex = index
            else if (appWindow.bottomStackMode === Main.BottomStackMode.Resizable)
                root.bottomStack.currentIndex = emptyIndex
        }
        // The control area and its cells take calls only once they exist
        // and offer them.
        function callOffered(target: var, name: string, args: var) {
            if (target && typeof target[name] === "function")
                target[name](...args)
        }
        // The menu of the area shown, none for the others.
        function openSettingsMenu() {
            if (root.bottomStack.currentIndex === errorIndex)
                error_menu.open()
            else if (root.bottomStack.currentIndex === controlIndex)
                control_menu.open()
        }
    }

    RowLayout {
        anchors.fill: parent

        Label {
            objectName: "serverALabel"
            text: "A:"
            font.underline: root.currentIsA
        }
        Item { implicitWidth: 5 }
        ServerStateLabel {
            objectName: "serverAState"
            serverName: "A"
            ownState: priv.bridge.serverStateA
            shownState: root.currentIsA ? priv.bridge.serverStateA : priv.bridge.partnerStateB
            netIdx: priv.bridge.serverNetIdxA
            reachable: appWindow.isActiveOrStandby(priv.bridge.serverStateA)
        }
        ToolSeparator {}
        Label {
            objectName: "serverBLabel"
            text: "B:"
            font.underline: root.currentIsB
        }
        Item { implicitWidth: 5 }
        ServerStateLabel {
            objectName: "serverBState"
            serverName: "B"
            ownState: priv.bridge.serverStateB
            shownState: root.currentIsB ? priv.bridge.serverStateB : priv.bridge.partnerStateA
            netIdx: priv.bridge.serverNetIdxB
            reachable: appWindow.isActiveOrStandby(priv.bridge.serverStateB)
        }
        ToolSeparator {}
        Label {
            objectName: "toolBarHelpText"
            Layout.fillWidth: true
            text: appWindow.toolBarHelpTextOperator
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillWidth: true }

        MyToolButton {
            id: errors_button
            objectName: "errorsButton"

            index: priv.errorIndex
            text: qsTranslate("Main", "Errors")
            checked: root.bottomStack.currentIndex === index
            errorIndication: root.errorArea.errorOccured && !checked
            warningIndication: !errorIndication && root.errorArea.warningOccured && !checked

            // Whatever the user saw or will see of the news is taken as read.
            onClicked: {
                root.errorArea.reset()
                priv.choose(index)
            }
            onCheckedChanged: {
                if (!checked)
                    root.errorArea.reset()
            }
        }
        MyToolButton {
            objectName: "controlButton"

            index: priv.controlIndex
            text: qsTranslate("Main", "Control")
            visible: priv.bridge.dataLoaded
            checked: root.bottomStack.currentIndex === index
            onClicked: priv.choose(index)
        }
        MyToolButton {
            objectName: "manageButton"

            index: priv.vx6xxIndex
            text: qsTranslate("Main", "Manage")
            visible: priv.bridge.dataLoaded && priv.bridge.currentUserRole !== OrvCommonUi.Enums.UserRole.Operator
            checked: root.bottomStack.currentIndex === index
            onClicked: priv.choose(index)
        }

        CommonIconButton {
            id: settings_button
            objectName: "toolBarSettingsButton"

            icon.source: Icons.settingsButton
            hoverEnabled: enabled
            ToolTip.visible: false
            onClicked: priv.openSettingsMenu()

            Menu {
                id: error_menu
                objectName: "errorAreaMenu"

                x: settings_button.width - width
                y: -height

                CommonContextMenuItem {
                    objectName: "clearAllErrorsItem"
                    text: qsTranslate("Main", "Clear all errors")
                    onTriggered: root.errorArea.clear()
                }
            }
            Menu {
                id: control_menu
                objectName: "controlAreaMenu"

                x: settings_button.width - width
                y: -height

                CommonContextMenuItem {
                    objectName: "addCellItem"
                    text: qsTranslate("Main", "Add cell")
                    onTriggered: priv.callOffered(priv.controlModel, "addCells", [1])
                }
                CommonContextMenuItem {
                    objectName: "addCellsItem"
                    text: qsTranslate("Main", "Add cells...")
                    onTriggered: priv.callOffered(root.controlArea, "openAddCellsDialog", [])
                }
                CommonContextMenuItem {
                    objectName: "clearAllCellsItem"
                    text: qsTranslate("Main", "Clear all cells")
                    onTriggered: priv.callOffered(root.controlArea, "clearAllAbonents", [])
                }
                CommonContextMenuItem {
                    objectName: "deleteAllCellsItem"
                    text: qsTranslate("Main", "Delete all cells")
                    onTriggered: priv.callOffered(root.controlArea, "deleteAllCells", [])
                }
            }
        }
    }
}
