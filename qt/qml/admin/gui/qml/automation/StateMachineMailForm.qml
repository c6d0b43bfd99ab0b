// The mail form of the state machine field editor, its page for the mail
// action: the mail server, the subject, the body and the addresses of the
// editor's mail object. Every change goes into the mail object at once and
// composes the result (the mail object as JSON) again. The address rows are
// built from the mail object's addresses, so coming back to the mail action
// within one opening shows the addresses kept.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: form

    required property StateMachineEditAreaBase area
    // The height of the body and of the address list.
    readonly property int areasHeight: 182

    // A text member of the mail object.
    component MailTextField: CommonObjectTextField {
        id: mail_field

        object: form.area.mailObject
        validCheck: false
        implicitWidth: form.area.gridCellWidth
        onTextChanged: {
            if (!mail_field.object)
                return
            if (mail_field.object[mail_field.propertyName] !== mail_field.text)
                mail_field.object[mail_field.propertyName] = mail_field.text
            form.area.createStateMachineId()
        }
    }

    // The addresses, one row each, in step with the mail object's list.
    component MailAddresses: Rectangle {
        id: addresses

        // The chosen row; -1 for none.
        property int selectedIndex: -1

        function add() {
            address_model.append({ "address": "" })
            form.area.mailObject.addresses.push("")
            form.area.createStateMachineId()
        }
        function removeSelected() {
            const at = addresses.selectedIndex
            const list = form.area.mailObject.addresses
            address_model.remove(at)
            if (list.length === 1) {
                list.splice(0, 1)
                addresses.selectedIndex = -1
            } else {
                list.splice(at, 1)
                // The row that moved up takes the place; past the last row
                // none is chosen.
                if (at >= address_model.count)
                    addresses.selectedIndex = -1
            }
            form.area.createStateMachineId()
        }

        color: addresses.palette.base
        border.width: 1
        border.color: addresses.palette.midlight
        radius: 2
        Component.onCompleted: {
            for (const address of form.area.mailObject.addresses)
                address_model.append({ "address": address })
        }

        ListModel { id: address_model }

        ColumnLayout {
            anchors { fill: parent; margins: addresses.border.width }
            spacing: Style.itemsMargin

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Style.defaultMargin
                Layout.topMargin: 3
                Layout.rightMargin: 3

                Label { text: qsTranslate("StateMachineEditArea", "Addresses"); Layout.fillWidth: true }
                Button {
                    id: remove_button
                    objectName: "removeAddressButton"
                    text: qsTranslate("StateMachineEditArea", "-")
                    implicitWidth: 35
                    enabled: addresses.selectedIndex >= 0
                    onClicked: addresses.removeSelected()
                }
                Button {
                    objectName: "addAddressButton"
                    text: qsTranslate("StateMachineEditArea", "+")
                    implicitWidth: 35
                    enabled: form.area.oneEmptyAddress
                    onClicked: addresses.add()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: addresses.height - remove_button.implicitHeight - 2 * Style.itemsMargin
                                        - 2 * addresses.border.width
                color: "transparent"

                ListView {
                    id: address_list
                    objectName: "addressList"

                    anchors.fill: parent
                    clip: true
                    currentIndex: -1
                    spacing: 0
                    boundsBehavior: Flickable.StopAtBounds
                    model: address_model

                    ScrollBar.vertical: ScrollBar {
                        id: address_scroll
                        policy: address_list.contentHeight > address_list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }

                    delegate: ItemDelegate {
                        id: address_row
                        objectName: "addressRow"

                        required property int index
                        required property string address
                        readonly property bool current: address_row.index === addresses.selectedIndex
                        readonly property color textColor: address_row.current && !address_row.pressed
                                                           ? address_row.palette.light : address_row.palette.text
                        readonly property color rowColor: address_row.pressed ? address_row.palette.disabled.highlight
                                                          : address_row.current ? address_row.palette.highlight
                                                          : address_row.index % 2 === 1 ? address_row.palette.midlight
                                                          : address_row.palette.mid

                        function choose() {
                            if (!address_row.current)
                                addresses.selectedIndex = address_row.index
                        }

                        width: address_list.width - (address_scroll.policy === ScrollBar.AlwaysOn ? address_scroll.width : 0)
                        height: 24
                        background: Rectangle { color: address_row.rowColor }
                        contentItem: Item {}
                        onClicked: address_row.choose()

                        CommonOrvTextField {
                            id: address_field
                            objectName: "addressField"

                            anchors.fill: parent
                            text: address_row.address
                            color: address_row.textColor
                            bgColor: address_row.rowColor
                            onActiveFocusChanged: {
                                if (address_field.activeFocus)
                                    address_row.choose()
                            }
                            onTextChanged: {
                                if (address_row.address !== address_field.text) {
                                    address_model.setProperty(address_row.index, "address", address_field.text)
                                    form.area.mailObject.addresses[address_row.index] = address_field.text
                                }
                                form.area.createStateMachineId()
                            }
                        }
                    }
                }
            }
        }
    }

    Label { text: qsTranslate("StateMachineEditArea", "Mail server") }
    MailTextField { objectName: "mailServerField"; propertyName: "mailserver" }
    Label { text: qsTranslate("StateMachineEditArea", "Subject") }
    MailTextField { objectName: "mailSubjectField"; propertyName: "subject" }
    Label { text: qsTranslate("StateMachineEditArea", "Body") }
    CommonObjectTextArea {
        objectName: "mailBody"
        object: form.area.mailObject
        propertyName: "body"
        validCheck: false
        border.width: 1
        border.color: Qt.rgba(form.palette.shadow.r, form.palette.shadow.g, form.palette.shadow.b, 0.2)
        Layout.fillWidth: true
        Layout.preferredHeight: form.areasHeight
        onShownTextChanged: form.area.createStateMachineId()
    }
    MailAddresses {
        objectName: "mailAddresses"
        Layout.fillWidth: true
        Layout.preferredWidth: form.area.width - form.area.listViewWidth - 3 * Style.defaultMargin
        Layout.preferredHeight: form.areasHeight
    }
    Item { Layout.fillHeight: true }
}
