// The head of every test panel: the title with the state chip (and, when
// the preparation failed, why), then the test's description (editable only in edit mode). A panel is a CommonTest
// whose further rows follow as children. It fixes the block widths of the
// panels' rows: a left block (buttons or an abonent id), a stretch, a
// central block (limits or results), a stretch.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

ColumnLayout {
    id: head

    required property TestsViewState view
    required property int testType
    property string title: ""
    // Asked when the panel is made: a new device makes the panel anew.
    readonly property CommonTestObject testObj: head.view.testObject(head.testType)

    readonly property int leftBlockWidth: 200
    readonly property int centralBlockWidth: 400
    readonly property int valueBlocksWidth: 65
    readonly property int valueBlocksSpacing: 100

    spacing: 2

    RowLayout {
        Layout.fillWidth: true

        Label {
            objectName: "testTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: head.view.buttonHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Style.pageTitlePixelSize
            text: head.title
        }
        Label {
            id: failure_reason
            objectName: "testFailureReason"
            // Only the failure of this object's own run has a reason.
            readonly property string reason: head.testObj !== null
                && head.testObj.state === DiagnosticEnums.ETestState.PreparationError ? head.testObj.failureReason : ""
            visible: failure_reason.reason !== ""
            text: failure_reason.reason
            color: Style.redText
            elide: Text.ElideRight
            Layout.maximumWidth: head.centralBlockWidth
            ToolTip.text: failure_reason.reason
            ToolTip.visible: failure_reason.truncated && reason_hover.hovered

            HoverHandler {
                id: reason_hover
            }
        }
        TestStateLabel {
            objectName: "testStateLabel"
            view: head.view
            testObj: head.testObj
        }
    }
    CommonObjectTextField {
        objectName: "testDescription"
        Layout.fillWidth: true
        object: head.testObj
        propertyName: "description"
        validCheck: false
        readOnly: !head.view.editMode
        enabled: head.testObj !== null
    }
}
