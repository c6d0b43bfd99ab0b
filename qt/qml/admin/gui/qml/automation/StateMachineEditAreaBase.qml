// What the state machine field editor (StateMachineEditArea) keeps and how
// it composes the entry: the field kind and the edit object, the three
// plain script objects its controls write into (the automation object with
// the parameter values, the mail object, the modal window's message
// object), the chosen capability, the cell sizes, and the composition of the
// result text.
//
// The editor derives from this item and shows the result; its pieces (the
// parameter page and its lists, the mail form) take it as this type: a
// piece may not name the type of the file that places it.
import QtQuick
import admin.gui

Item {
    id: root

    // A value of OrvCommonUi.Enums.StateMachineField.
    property int stateMachineFieldType: 0
    // The edit object of the popup's current opening.
    property StateMachineEditObject stateMachineEditObject: null
    // Plain script objects: writing a member notifies no binding, so a
    // control reads a member when it is made or when the whole object is
    // replaced.
    property var automationObject: root.initAutomationObject()
    property var mailObject: root.initMailObject()
    property var messageObject: root.initMessageObject()
    // The chosen capability's id; empty while none is chosen.
    property string currentId: ""
    // The mail action may go with any content; the edit object judges the
    // rest.
    property bool canCreateId: root.currentId === "SendMail"
                               || (!!root.stateMachineEditObject && root.stateMachineEditObject.canCreateId)
    readonly property int listViewWidth: 350
    readonly property int gridCellWidth: Math.trunc((root.width - root.listViewWidth) * 0.5 - 4)
    readonly property int gridCellHeight: 250
    // False while the mail object holds an empty address: the mail form adds
    // no second one then.
    property bool oneEmptyAddress: false

    // Each composed result, for the result field.
    signal composed(text: string)

    function initAutomationObject(): var {
        return {
            "DeviceId": "",
            "GpioPinNum": "1",
            "AbonentId": "",
            "AutomationId": "",
            "IntercomConnectionState": "",
            "ServerRole": "A",
            "OnOff": "Off",
            "SwitchOperation": "Off",
            "Direction": "In"
        }
    }
    function initMailObject(): var {
        return {
            "action": "mailto",
            "mailserver": "",
            "addresses": [""],
            "subject": "",
            "body": ""
        }
    }
    function initMessageObject(): var {
        return {
            "action": "modalWindow",
            "message": ""
        }
    }
    function checkOneEmptyAddress() {
        const addresses = root.mailObject.addresses
        for (let i = 0; i < addresses.length; ++i) {
            if (addresses[i] === "") {
                root.oneEmptyAddress = false
                return
            }
        }
        root.oneEmptyAddress = true
    }
    // The mail action and the modal window's message are the client's own
    // JSON; every other capability's text is the edit object's. Without an
    // edit object nothing is composed and the result stays as it was.
    function createStateMachineId(): var {
        root.checkOneEmptyAddress()
        let text
        if (root.currentId === "SendMail")
            text = JSON.stringify(root.mailObject)
        else if (root.currentId === "modalWindow")
            text = JSON.stringify(root.messageObject)
        else if (!root.stateMachineEditObject)
            return undefined
        else
            text = root.composeWithEditObject()
        root.composed(text)
        return text
    }
    // The edit object reads the automation object when called and, while
    // composing, tells the lists of a new device, abonent or automation id,
    // which empty their members, and the GPIO number, which may go down. A
    // text of the values from before would name what the controls no longer
    // show, so the text is composed again until the values hold still: each
    // round only empties members or lowers the number, so few rounds do; the
    // bound only keeps an edit object that never settles from hanging the
    // editor.
    function composeWithEditObject(): string {
        let text = ""
        let values = ""
        for (let round = 0; round < 8 && values !== JSON.stringify(root.automationObject); ++round) {
            values = JSON.stringify(root.automationObject)
            text = root.stateMachineEditObject.createStateMachineId(root.currentId, root.stateMachineFieldType,
                                                                    root.automationObject)
        }
        return text
    }
}
