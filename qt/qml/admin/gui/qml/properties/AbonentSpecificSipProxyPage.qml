// The page of a SIP proxy abonent in the abonent-specific properties: its
// transport, credentials and domain (with the object's answer to a wrong
// value under the field), its registration status and busy action, the
// lists of proxies and assistants, and dialling a number through the server
// while the abonent is in a connection. Its texts belong to the
// abonent-specific properties it is a page of.
//
// Reads the root-context names `_icom_data_manager` (the abonent's device,
// the id rule and the call requests) and `appWindow` through its editors.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: page

    required property var abonent
    readonly property bool isSipProxy: !!page.abonent
                                       && page.abonent.deviceType === OrvCommonUi.Enums.DeviceType.SipProxy
    // Null unless the abonent is a SIP proxy abonent, so that no editor of
    // this page writes into an abonent of another kind.
    readonly property AbonentSipProxySpecificObject abonentSipProxySpecific:
        page.isSipProxy ? page.abonent as AbonentSipProxySpecificObject : null
    readonly property DeviceSipProxyObject device:
        // qmllint disable unqualified
        page.isSipProxy ? _icom_data_manager.getObject(page.abonent.parentDeviceEntryPtr) as DeviceSipProxyObject : null
        // qmllint enable unqualified
    readonly property bool abonentUsable: !!page.abonent && page.abonent.valid === true
    // Asked once per object: the dialling group is for an abonent in a
    // connection.
    property bool hasConnections: false
    // qmllint disable type
    readonly property int sipStatus: page.abonentSipProxySpecific ? page.abonentSipProxySpecific.sipStatus
                                                                  : OrvCommonUi.Enums.SipStatus.None
    // qmllint enable type

    function updateConnections() {
        page.hasConnections = !!page.abonentSipProxySpecific && page.abonentSipProxySpecific.hasAnyConnections()
    }

    onAbonentSipProxySpecificChanged: page.updateConnections()
    Component.onCompleted: page.updateConnections()

    GridLayout {
        columns: 2
        columnSpacing: Style.defaultMargin
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "SIP Transport ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectComboBox {
            objectName: "sipTransportKey"
            object: page.abonentSipProxySpecific
            propertyName: "transportKey"
            model: page.device ? page.device.sipTransportInfo : null
            textRole: "string"
            valueRole: "number"
            toolTipEnabled: true
            displayText: currentIndex < 0 ? qsTranslate("AbonentSpecificProperties", "Required field") : currentText
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "User name"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        AbonentSpecificCheckedField {
            fieldName: "sipUserName"
            object: page.abonentSipProxySpecific
            propertyName: "userName"
            placeholder: qsTranslate("AbonentSpecificProperties", "Required field")
            validate: text => page.abonentSipProxySpecific ? page.abonentSipProxySpecific.validateUsername(text) : ""
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "Login"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        AbonentSpecificCheckedField {
            fieldName: "sipLogin"
            object: page.abonentSipProxySpecific
            propertyName: "login"
            validate: text => page.abonentSipProxySpecific ? page.abonentSipProxySpecific.validateLogin(text) : ""
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "Password"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "sipPassword"
            object: page.abonentSipProxySpecific
            propertyName: "password"
            // A secret stays masked unless the user is editing it.
            echoMode: TextInput.PasswordEchoOnEdit
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "Domain"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        AbonentSpecificCheckedField {
            fieldName: "sipDomain"
            object: page.abonentSipProxySpecific
            propertyName: "domain"
            placeholder: qsTranslate("AbonentSpecificProperties", "Required field")
            validate: text => page.abonentSipProxySpecific ? page.abonentSipProxySpecific.validateDomain(text) : ""
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "Status"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "sipStatus"
            text: page.abonentSipProxySpecific ? OrvCommonUi.EnumConvert.sipStatusToStr(page.sipStatus, Qt.uiLanguage) : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("AbonentSpecificProperties", "Call action on busy"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectComboBox {
            objectName: "sipCallActionOnBusy"
            object: page.abonentSipProxySpecific
            propertyName: "callActionOnBusy"
            model: OrvCommonUi.EnumConvert.getAllSipSecondLineActions(Qt.uiLanguage)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    CommonAdminGroupBox {
        id: proxies_group
        objectName: "sipProxiesGroup"
        title: qsTranslate("AbonentSpecificProperties", "Proxies list")
        borderType: 2
        Layout.fillWidth: true
        Layout.bottomMargin: -page.spacing

        SipNumbersArea {
            objectName: "sipProxiesArea"
            x: Style.defaultMargin
            width: proxies_group.availableWidth - 2 * Style.defaultMargin
            itemTitle: qsTranslate("AbonentSpecificProperties", "Proxy address")
            sipObject: page.abonentSipProxySpecific ? page.abonentSipProxySpecific.sipProxiesObj : null
        }
    }
    CommonAdminGroupBox {
        id: numbers_group
        objectName: "sipAssistantNumbersGroup"
        title: qsTranslate("AbonentSpecificProperties", "Assistants numbers")
        borderType: 2
        Layout.fillWidth: true
        Layout.bottomMargin: -page.spacing

        SipNumbersArea {
            objectName: "sipAssistantNumbersArea"
            x: Style.defaultMargin
            width: numbers_group.availableWidth - 2 * Style.defaultMargin
            itemTitle: qsTranslate("AbonentSpecificProperties", "Number")
            sipObject: page.abonentSipProxySpecific ? page.abonentSipProxySpecific.sipNumbersObj : null
            textValidator: phone_number_validator
        }
    }
    CommonAdminGroupBox {
        id: ids_group
        objectName: "sipAssistantIdsGroup"
        title: qsTranslate("AbonentSpecificProperties", "Assistants abonent IDs")
        borderType: 2
        Layout.fillWidth: true
        Layout.bottomMargin: page.hasConnections ? -page.spacing : 0

        SipNumbersArea {
            objectName: "sipAssistantIdsArea"
            x: Style.defaultMargin
            width: ids_group.availableWidth - 2 * Style.defaultMargin
            itemTitle: qsTranslate("AbonentSpecificProperties", "ID")
            sipObject: page.abonentSipProxySpecific ? page.abonentSipProxySpecific.assistAbonentIdsObj : null
            textValidator: RegularExpressionValidator {
                // qmllint disable unqualified
                regularExpression: _icom_data_manager.regexIdPattern()
                // qmllint enable unqualified
            }
        }
    }
    CommonAdminGroupBox {
        id: dialling_group
        objectName: "sipDiallingGroup"
        title: qsTranslate("AbonentSpecificProperties", "Dialing a phone number")
        borderType: 2
        visible: page.hasConnections
        Layout.fillWidth: true

        ColumnLayout {
            x: Style.defaultMargin
            width: dialling_group.availableWidth - 2 * Style.defaultMargin

            RowLayout {
                Layout.fillWidth: true

                Label { text: qsTranslate("AbonentSpecificProperties", "Phone number") }
                CommonOrvTextField {
                    id: phone_number
                    objectName: "sipPhoneNumber"
                    validator: phone_number_validator
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight

                Button {
                    objectName: "sipCallButton"
                    text: qsTranslate("AbonentSpecificProperties", "Call")
                    enabled: page.sipStatus === OrvCommonUi.Enums.SipStatus.Online
                             || page.sipStatus === OrvCommonUi.Enums.SipStatus.Connecting
                    onClicked: {
                        // qmllint disable unqualified
                        if (page.abonentUsable)
                            _icom_data_manager.requestMakeSipCall(page.abonent.id, phone_number.text)
                        // qmllint enable unqualified
                    }
                }
                Button {
                    objectName: "sipHangUpButton"
                    text: qsTranslate("AbonentSpecificProperties", "Hang up")
                    enabled: page.sipStatus === OrvCommonUi.Enums.SipStatus.Conversation
                    onClicked: {
                        // qmllint disable unqualified
                        if (page.abonentUsable)
                            _icom_data_manager.requestSipAbonentHangup(page.abonent.id)
                        // qmllint enable unqualified
                    }
                }
            }
        }
    }

    // Digits, "*", "#" and "+": what a telephone number may hold.
    RegularExpressionValidator {
        id: phone_number_validator
        regularExpression: /^[0-9*#+]+$/
    }
}
