// A test with no actions of its own (the DECT test of the VX-604): the
// administrator checks it by hand and gives the verdict.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonTest {
    id: panel

    title: qsTr("VX-604-DECT check")

    RowLayout {
        Layout.fillWidth: true

        Item {
            Layout.fillWidth: true
        }
        PassedButton {
            view: panel.view
            testObj: panel.testObj
        }
        ErrorButton {
            view: panel.view
            testObj: panel.testObj
        }
    }
}
