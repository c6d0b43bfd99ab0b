// The control bar above a remote panel: the device type and the abonent's
// title, the device's four connection lamps, the abonent's input and output
// meters, and the buttons that switch the server's own speaking to and
// listening to the abonent. Its texts belong to the remote panels view.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

RowLayout {
    id: bar

    // The row this bar belongs to (the remote panels view's row delegate),
    // for whoever needs more of it than the values below.
    required property Item item_delagate
    required property var deviceObject
    required property var abonentObj
    required property var abonentId
    // The device type's text and the abonent's title, in a window of its
    // own too: nothing else there names the device where the window's own
    // title bar is not shown.
    required property string titleText
    // The data manager: its `pflParams` light the buttons, a press toggles.
    required property var dataManager

    readonly property var pflParams: bar.dataManager ? bar.dataManager.pflParams : null
    readonly property bool pflOnAbonent: !!bar.pflParams && !!bar.abonentObj
                                         && String(bar.pflParams.abonentId ?? "") === String(bar.abonentId ?? "")
    readonly property bool speaking: bar.pflOnAbonent
                                     && (bar.pflParams.pflType === OrvCommonUi.Enums.PflType.ServerSpeak
                                         || bar.pflParams.pflType === OrvCommonUi.Enums.PflType.ServerDialog)
    readonly property bool listening: bar.pflOnAbonent
                                      && (bar.abonentObj.pflType === OrvCommonUi.Enums.PflType.ServerListen
                                          || bar.abonentObj.pflType === OrvCommonUi.Enums.PflType.ServerDialog)

    // The server's talk with the abonent in that direction, on or off;
    // nothing without an abonent.
    function toggle(type: int) {
        if (bar.abonentObj && bar.dataManager)
            bar.dataManager.toggleAndApplyServerDialog(bar.abonentId, type)
    }

    height: 30
    spacing: 10

    Label {
        objectName: "panelTitle"
        text: bar.titleText
        elide: Text.ElideRight
        Layout.alignment: Qt.AlignVCenter
        Layout.maximumWidth: implicitWidth
    }
    // Each lamp right after its label, nearer to it than to the next
    // label, so that every lamp reads as its own link's.
    Row {
        spacing: 10

        LinkLamp { link: "A1" }
        LinkLamp { link: "A2" }
        LinkLamp { link: "B1" }
        LinkLamp { link: "B2" }
    }
    Label {
        text: qsTranslate("RemoteVx6xxPanelsView", "In")
    }
    // The meters show the abonent's gains.
    Vx6xxVolumeLevelControl {
        objectName: "inMeter"
        audioLevel: bar.abonentObj ? bar.abonentObj.inGain : -100
    }
    Label {
        text: qsTranslate("RemoteVx6xxPanelsView", "Out")
        horizontalAlignment: Text.AlignRight
    }
    Vx6xxVolumeLevelControl {
        objectName: "outMeter"
        audioLevel: bar.abonentObj ? bar.abonentObj.outGain : -100
    }
    Row {
        spacing: 1

        CommonIconButton {
            objectName: "speakButton"
            padding: 1
            icon.source: bar.speaking ? Icons.managedPanelSpeakingOn : Icons.managedPanelSpeakingOff
            // The pictures keep their own colours: blue is lit.
            icon.color: "transparent"
            icon.width: 20
            icon.height: 20
            ToolTip.text: qsTranslate("RemoteVx6xxPanelsView", "Speak")
            onPressed: bar.toggle(OrvCommonUi.Enums.PflType.ServerSpeak)
        }
        CommonIconButton {
            objectName: "listenButton"
            padding: 1
            icon.source: bar.listening ? Icons.managedPanelListeningOn : Icons.managedPanelListeningOff
            icon.color: "transparent"
            icon.width: 20
            icon.height: 20
            ToolTip.text: qsTranslate("RemoteVx6xxPanelsView", "Listen")
            onPressed: bar.toggle(OrvCommonUi.Enums.PflType.ServerListen)
        }
    }
    Item {
        Layout.fillWidth: true
    }

    // One link's label and its lamp ("A1" reads `connectionStateA1`).
    component LinkLamp: Row {
        id: link_lamp

        required property string link

        spacing: 3

        Label {
            objectName: "lampLabel" + link_lamp.link
            anchors.verticalCenter: parent.verticalCenter
            text: link_lamp.link
        }
        CommonObjectConnectionIndicator {
            objectName: "lamp" + link_lamp.link
            anchors.verticalCenter: parent.verticalCenter
            object: bar.deviceObject
            propertyName: "connectionState" + link_lamp.link
        }
    }
}
