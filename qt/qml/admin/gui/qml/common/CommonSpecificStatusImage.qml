// The DECT or SIP registration state of a row.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonStatusImage {
    id: root

    required property int specificIcon

    source: {
        switch (root.specificIcon) {
        case OrvCommonUi.Enums.SpecificIcon.DectOn:
            return root.isWhite ? Icons.dectOnlineWhite : Icons.dectOnlineBlack
        case OrvCommonUi.Enums.SpecificIcon.DectOff:
            return root.isWhite ? Icons.dectRegerrorWhite : Icons.dectRegerrorBlack
        case OrvCommonUi.Enums.SpecificIcon.SipDisabled:
            return root.isWhite ? Icons.sipDisabledWhite : Icons.sipDisabledBlack
        case OrvCommonUi.Enums.SpecificIcon.SipRegError:
            return root.isWhite ? Icons.sipRegErrorWhite : Icons.sipRegErrorBlack
        case OrvCommonUi.Enums.SpecificIcon.SipOnline:
            return root.isWhite ? Icons.sipOnlineWhite : Icons.sipOnlineBlack
        case OrvCommonUi.Enums.SpecificIcon.SipConnecting:
            return root.isWhite ? Icons.sipConnectingWhite : Icons.sipConnectingBlack
        case OrvCommonUi.Enums.SpecificIcon.SipConversation:
            return root.isWhite ? Icons.sipConversationWhite : Icons.sipConversationBlack
        default:
            return ""
        }
    }
}
