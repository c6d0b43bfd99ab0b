// The "Test signal settings" pane of the Complex parameters page: the two
// test signals' frequencies and levels of the server's mixer. The page reads
// and writes the four controls; the texts keep the page's translation
// context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Frame {
    readonly property CommonIntTextField sine1FreqField: sine1_freq_field
    readonly property CommonIntTextField sine2FreqField: sine2_freq_field
    readonly property SpinBox sine1LevelBox: sine1_level_box
    readonly property SpinBox sine2LevelBox: sine2_level_box

    width: Style.settingPaneMinimumWidth
    padding: 10
    // qmllint disable
    background: SettingsCommon.SettingsBackgroundRectangle {}
    // qmllint enable

    // A label of the pane: the cells of both columns ask for the same
    // width, so that the columns share the pane equally.
    component PaneLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: 200
        Layout.minimumWidth: 0
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        rowSpacing: 10
        columnSpacing: 5

        PaneLabel {
            text: qsTranslate("ServerConfigArea", "Test signal settings")
        }
        Item {
            Layout.fillWidth: true
        }

        ColumnLayout {
            PaneLabel {
                text: qsTranslate("ServerConfigArea", "Test signal #1 frequency, Hz")
            }
            CommonIntTextField {
                id: sine1_freq_field

                objectName: "sine1FreqField"
                from: 20
                to: 20000
                Layout.fillWidth: true
                Layout.maximumWidth: 90
            }
        }
        ColumnLayout {
            PaneLabel {
                text: qsTranslate("ServerConfigArea", "Test signal #2 frequency, Hz")
            }
            CommonIntTextField {
                id: sine2_freq_field

                objectName: "sine2FreqField"
                from: 20
                to: 20000
                Layout.fillWidth: true
                Layout.maximumWidth: 90
            }
        }

        ColumnLayout {
            PaneLabel {
                text: qsTranslate("ServerConfigArea", "Test signal #1 level, dBFS")
            }
            SpinBox {
                id: sine1_level_box

                objectName: "sine1LevelBox"
                from: -30
                to: 0
                stepSize: 1
                Layout.fillWidth: true
                Layout.maximumWidth: 50
            }
        }
        ColumnLayout {
            PaneLabel {
                text: qsTranslate("ServerConfigArea", "Test signal #2 level, dBFS")
            }
            SpinBox {
                id: sine2_level_box

                objectName: "sine2LevelBox"
                from: -30
                to: 0
                stepSize: 1
                Layout.fillWidth: true
                Layout.maximumWidth: 50
            }
        }
    }
}
