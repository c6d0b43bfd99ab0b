// The eavesdropping (PFL) submenu of one abonent in the context menu of the
// configuration objects: the client has one PFL, which may be this
// abonent's. The entries switch it on for the abonent, or off when it is
// already on; the context menu sends the choice. Its texts belong to the
// context menu.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Menu {
    id: pflMenu

    // The abonent it acts on, and the abonent and type of the client's PFL.
    required property var abonent
    required property string pflAbonentId
    required property int pflType
    readonly property int currentType: pflMenu.abonent && pflMenu.pflAbonentId === pflMenu.abonent.abonentId
                                       ? pflMenu.pflType : OrvCommonUi.Enums.PflType.Off
    // The word of the current type; none for the types set elsewhere
    // (abonent-side, server-side or mixed), whose title then has no
    // brackets.
    readonly property string stateWord: {
        switch (pflMenu.currentType) {
        case OrvCommonUi.Enums.PflType.Off:
            return qsTranslate("BaseMenu", "off")
        case OrvCommonUi.Enums.PflType.Listen:
            return qsTranslate("BaseMenu", "listen")
        case OrvCommonUi.Enums.PflType.Dialog:
            return qsTranslate("BaseMenu", "dialog")
        case OrvCommonUi.Enums.PflType.Speak:
            return qsTranslate("BaseMenu", "speak")
        }
        return ""
    }

    // An entry asks for the PFL of `abonentId` of `type`, or for no PFL.
    signal pflChosen(string abonentId, int type)
    signal pflOffChosen()

    title: pflMenu.stateWord === "" ? qsTranslate("BaseMenu", "Eavesdropping")
                                    : qsTranslate("BaseMenu", "Eavesdropping") + " (" + pflMenu.stateWord + ")"
    delegate: CommonContextMenuItem {}

    Instantiator {
        model: [
            {type: OrvCommonUi.Enums.PflType.Listen, text: qsTranslate("BaseMenu", "Listen")},
            {type: OrvCommonUi.Enums.PflType.Dialog, text: qsTranslate("BaseMenu", "Dialog")},
            {type: OrvCommonUi.Enums.PflType.Speak, text: qsTranslate("BaseMenu", "Speak")}
        ]

        onObjectAdded: (index, object) => pflMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => pflMenu.removeItem(object)

        CommonContextMenuItem {
            id: pflEntry

            required property var modelData
            readonly property bool current: pflEntry.modelData.type === pflMenu.currentType

            text: pflEntry.current ? qsTranslate("BaseMenu", "Off") + " " + pflEntry.modelData.text
                                   : pflEntry.modelData.text
            onTriggered: {
                if (pflEntry.current)
                    pflMenu.pflOffChosen()
                else if (pflMenu.abonent)
                    pflMenu.pflChosen(pflMenu.abonent.abonentId, pflEntry.modelData.type)
            }
        }
    }
}
