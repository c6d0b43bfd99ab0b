// The compact area's style sample: the tab bars, frames, group boxes and a
// word-wrapped grid of the module drawn side by side, so that a change of
// the styles or palettes can be seen at a glance. Its first tab row, the
// group box titles and the sample sentence are placeholders, not interface
// texts, and stay untranslated.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ColumnLayout {
    id: page

    // A highlighted tab bar over its frame (the bar drawn over the frame's
    // top border), as a tabbed area shows them.
    component SampleTabs: ColumnLayout {
        id: tabs

        property bool highlighted: true

        spacing: page.spacing

        HighlightedTabBar {
            highlighted: tabs.highlighted
            font.pixelSize: 18
            z: 1
            Layout.bottomMargin: -tabs.spacing
            Layout.fillWidth: true

            Repeater {
                model: [qsTranslate("CompactMainArea", "Tab 1"), qsTranslate("CompactMainArea", "Tab 2"),
                    qsTranslate("CompactMainArea", "Tab 3"), qsTranslate("CompactMainArea", "Tab 4")]
                HighlightedTabButton {
                    required property string modelData
                    text: modelData
                }
            }
        }
        HighlightedFrame {
            highlighted: tabs.highlighted
            Layout.fillWidth: true
            ComboBox {}
        }
    }
    // Two boxes of a nested group box, with the group's side margins.
    component TwoBoxes: ColumnLayout {
        spacing: Style.defaultLayoutSpacing
        ComboBox {
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin
        }
        ComboBox {
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin
        }
    }

    TabBar {
        objectName: "styleSampleSmallTabs"
        leftPadding: 4
        Layout.fillWidth: true

        OrvCommonUi.OrvCommonTabButton {
            text: "Properties"
            width: implicitWidth
        }
        OrvCommonUi.OrvCommonTabButton {
            text: "I/O Layout"
            width: implicitWidth
        }
        OrvCommonUi.OrvCommonTabButton {
            text: "Test"
            width: implicitWidth
        }
    }

    TabBar {
        objectName: "styleSampleLargeTabs"
        leftPadding: 4
        font.pixelSize: 18
        Layout.fillWidth: true

        Repeater {
            model: [qsTranslate("CompactMainArea", "Connections"), qsTranslate("CompactMainArea", "Devices"),
                qsTranslate("CompactMainArea", "Trunks"), qsTranslate("CompactMainArea", "Automation"),
                qsTranslate("CompactMainArea", "Settings"), qsTranslate("CompactMainArea", "Statistics")]
            OrvCommonUi.OrvCommonTabButton {
                required property string modelData
                text: modelData
                width: implicitWidth
            }
        }
    }

    Frame {
        objectName: "styleSampleFrames"
        Frame {
            Frame {
                ComboBox {}
            }
        }
    }

    SampleTabs {
        objectName: "styleSampleHighlightedTabs"
        highlighted: true
        Layout.fillWidth: true
    }
    SampleTabs {
        objectName: "styleSamplePlainTabs"
        highlighted: false
        Layout.fillWidth: true
    }

    CommonAdminGroupBox {
        objectName: "styleSampleTest1"
        title: "test1"
        borderType: 1
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: Style.defaultLayoutSpacing

            ComboBox {
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
            }
            CommonAdminGroupBox {
                title: "test2"
                borderType: 2
                Layout.fillWidth: true
                Layout.bottomMargin: -Style.defaultLayoutSpacing

                TwoBoxes {
                    width: parent.width
                }
            }
            CommonAdminGroupBox {
                title: "test3"
                borderType: 2
                Layout.fillWidth: true

                TwoBoxes {
                    width: parent.width
                }
            }
            ComboBox {
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
            }
        }
    }
    CommonAdminGroupBox {
        objectName: "styleSampleTest4"
        title: "test4"
        borderType: 1
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            ComboBox {
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
            }
        }
    }
    CommonAdminGroupBox {
        objectName: "styleSampleEmptyBox"
        borderType: 0
        Layout.fillWidth: true
    }

    GroupBox {
        objectName: "styleSampleTest5"
        title: "test5"
        Layout.fillWidth: true

        GroupBox {
            title: "test6"

            ColumnLayout {
                ComboBox {}
                ComboBox {}
            }
        }
    }

    GridLayout {
        objectName: "styleSampleGrid"
        columns: 3
        Layout.fillWidth: true

        Text {
            text: "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua"
            wrapMode: Text.WordWrap
            color: page.palette.windowText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        Repeater {
            model: 4
            ComboBox {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
            }
        }
        Item {
            implicitHeight: 60
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            Rectangle {
                width: 60
                height: 60
                color: page.palette.mid
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
