// The last sections of the General settings page: which tabs of the main
// area, which pages of the settings tab, which tabs of each Connections side
// and whether the Devices tab's Services page are shown, and the developers'
// lazy creation of tab pages. Every box is an edit buffer: it loads its flag
// when the section is made and on resetChanges(), and writes it only when the
// page applies. The page writes the Connections sides early and the other
// flags late, so the two are applied apart (applySideAreas(),
// applyTabBoxes()).
//
// The rows an operator may not use are hidden from other roles, yet their
// boxes are written like the others: they hold what was loaded, so the
// stored flags stay as they were.
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Column {
    id: root

    // The window's general settings and the two Connections sides' settings.
    required property QtObject generalSettings
    required property QtObject leftSideSettings
    required property QtObject rightSideSettings
    // The current user is an administrator; a developer build.
    required property bool administrator
    required property bool developerBuild
    // The width of the page's first section; the frames of a row share it.
    required property real sectionWidth

    // The two side areas: on restore defaults the page reloads each after
    // restoring its side's defaults.
    readonly property ConnectionsSideTabsSettingsArea leftArea: left_area
    readonly property ConnectionsSideTabsSettingsArea rightArea: right_area

    // The pending "Operator" box: the page shows its operator section only
    // while it is ticked, and reloads that section when it is unticked.
    readonly property bool operatorTabShown: operator_box.checked
    // The pending "Connections" box, which decides whether the page offers
    // the Connections tab's toolbar setting.
    readonly property bool connectionsTabShown: connections_box.checked

    // A box differs from its flag, or a side area is modified.
    readonly property bool modified: priv.boxes.some(box => box.checked !== priv.stored(box.key))
                                     || left_area.modified || right_area.modified

    // The left side, then the right one.
    function applySideAreas() {
        left_area.applyChanges()
        right_area.applyChanges()
    }

    // Lazy loading, the top-level tabs, the settings pages, the device
    // services page; hidden boxes too.
    function applyTabBoxes() {
        for (const box of priv.boxes)
            root.generalSettings[box.key] = box.checked
    }

    // Lazy loading, the top-level tabs, the left and the right side, the
    // settings pages and the device services page.
    function resetChanges() {
        priv.reload(priv.lazyBoxes)
        priv.reload(priv.topLevelBoxes)
        left_area.resetChanges()
        right_area.resetChanges()
        priv.reload(priv.settingsBoxes)
        priv.reload(priv.deviceBoxes)
    }

    spacing: Style.settingsLeftMargin / 2

    // One flag's box, at the right edge of its cell.
    component TabBox: CommonOrvAdminCheckBox {
        required property string key

        objectName: "tabBox_" + key
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
    }

    component TabLabel: SettingsLabel {
        Layout.fillWidth: true
    }

    // A frame of a two-frame row.
    component HalfFrame: Item {
        id: half_frame

        default property alias content: half_grid.data
        property alias grid: half_grid

        width: root.sectionWidth / 2 - root.spacing / 2
        implicitHeight: half_grid.implicitHeight + 2 * priv.margin

        // The settings pieces are inline components of another file, which
        // this Qt's lint does not resolve.
        // qmllint disable
        SettingsCommon.SettingsBackgroundRectangle {
            anchors.fill: parent
        }
        // qmllint enable

        GridLayout {
            id: half_grid

            x: priv.margin
            y: priv.margin
            width: half_frame.width - 2 * priv.margin
            columns: 2
        }
    }

    // A Connections side: its heading above its boxes.
    component SideFrame: Item {
        id: side_frame

        required property string heading
        default property alias content: side_column.data

        width: root.sectionWidth / 2 - root.spacing / 2
        implicitHeight: side_column.implicitHeight + 2 * priv.margin

        // qmllint disable
        SettingsCommon.SettingsBackgroundRectangle {
            anchors.fill: parent
        }
        // qmllint enable

        ColumnLayout {
            id: side_column

            x: priv.margin
            y: priv.margin
            width: side_frame.width - 2 * priv.margin

            SettingsLabel {
                text: side_frame.heading
                Layout.fillWidth: true
            }
        }
    }

    QtObject {
        id: priv

        readonly property int margin: 5
        readonly property var lazyBoxes: [lazy_box]
        readonly property var topLevelBoxes: [connections_box, devices_box, trunks_box, automation_box,
            statistics_box, audio_processing_box, operator_box, server_state_box]
        readonly property var settingsBoxes: [server_config_box, users_box, servers_box, mail_servers_box,
            custom_attributes_box]
        readonly property var deviceBoxes: [devices_services_box]
        // In the order they are written.
        readonly property var boxes: [...lazyBoxes, ...topLevelBoxes, ...settingsBoxes, ...deviceBoxes]

        // The stored flag, false for a key the object lacks.
        function stored(key: string): bool {
            return root.generalSettings[key] === true
        }

        function reload(boxes: var) {
            for (const box of boxes)
                box.checked = priv.stored(box.key)
        }
    }

    // Lazy loading, for developers only.
    Item {
        objectName: "lazyLoadingFrame"
        visible: root.developerBuild
        width: root.sectionWidth
        height: lazy_grid.implicitHeight + 2 * priv.margin

        // qmllint disable
        SettingsCommon.SettingsBackgroundRectangle {
            anchors.fill: parent
        }
        // qmllint enable

        GridLayout {
            id: lazy_grid

            x: priv.margin
            y: priv.margin
            width: parent.width - 2 * priv.margin
            columns: 2

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Lazy loading (for developers)")
            }
            TabBox {
                id: lazy_box

                key: "lazyLoadTabs"
                // The tip shows on every platform, whatever its hover hint.
                hoverEnabled: true
                ToolTip.visible: lazy_box.hovered
                ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
                ToolTip.text: qsTranslate("GeneralSettingsArea", "Restart for changes to take effect")
            }
        }
    }

    Row {
        spacing: root.spacing

        HalfFrame {
            objectName: "topLevelTabsFrame"

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Top-level tabs")
            }
            Item {}

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Connections")
            }
            TabBox {
                id: connections_box

                key: "showConnectionsTab"
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Devices")
            }
            TabBox {
                id: devices_box

                key: "showDevicesTab"
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Trunks")
            }
            TabBox {
                id: trunks_box

                key: "showTrunksTab"
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Automation")
            }
            TabBox {
                id: automation_box

                key: "showAutomationTab"
            }
            TabLabel {
                id: statistics_label

                externalVisible: root.administrator
                text: qsTranslate("GeneralSettingsArea", "Logging")
            }
            TabBox {
                id: statistics_box

                key: "showStatisticsTab"
                visible: statistics_label.visible
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Audio processing")
            }
            TabBox {
                id: audio_processing_box

                key: "showAudioProcessingTab"
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Operator")
            }
            TabBox {
                id: operator_box

                key: "showOperatorTab"
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Servers")
            }
            TabBox {
                id: server_state_box

                key: "showServerStateTab"
            }
        }

        HalfFrame {
            objectName: "settingsTabsFrame"

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Settings tabs")
            }
            Item {}

            TabLabel {
                // The text as the page has always shown it.
                text: qsTranslate("GeneralSettingsArea", "Complex parameters")
            }
            TabBox {
                id: server_config_box

                key: "showSettingsServerConfigTab"
            }
            TabLabel {
                id: users_label

                externalVisible: root.administrator
                text: qsTranslate("GeneralSettingsArea", "Administration")
            }
            TabBox {
                id: users_box

                key: "showSettingsUsersTab"
                visible: users_label.visible
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Connection profiles")
            }
            TabBox {
                id: servers_box

                key: "showSettingsServersTab"
            }
            TabLabel {
                id: mail_servers_label

                externalVisible: root.administrator
                text: qsTranslate("GeneralSettingsArea", "Mail servers")
            }
            TabBox {
                id: mail_servers_box

                key: "showSettingsMailServersTab"
                visible: mail_servers_label.visible
            }
            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Custom attributes")
            }
            TabBox {
                id: custom_attributes_box

                key: "showSettingsCustomAttributesTab"
            }
        }
    }

    Row {
        spacing: root.spacing

        SideFrame {
            objectName: "connectionsLeftTabsFrame"
            heading: qsTranslate("GeneralSettingsArea", "Connections left tabs")

            ConnectionsSideTabsSettingsArea {
                id: left_area

                objectName: "connectionsLeftTabsArea"
                sideSettings: root.leftSideSettings
                Layout.fillWidth: true
            }
        }

        SideFrame {
            objectName: "connectionsRightTabsFrame"
            heading: qsTranslate("GeneralSettingsArea", "Connections right tabs")

            ConnectionsSideTabsSettingsArea {
                id: right_area

                objectName: "connectionsRightTabsArea"
                sideSettings: root.rightSideSettings
                Layout.fillWidth: true
            }
        }
    }

    Row {
        spacing: root.spacing

        HalfFrame {
            objectName: "deviceTabsFrame"

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Device tabs")
            }
            Item {}

            TabLabel {
                text: qsTranslate("GeneralSettingsArea", "Services")
            }
            TabBox {
                id: devices_services_box

                key: "showDevicesServicesTab"
            }
        }
        // Keeps the row as wide as the others.
        Item {
            width: root.sectionWidth / 2 - root.spacing / 2
            height: 1
        }
    }

    Component.onCompleted: root.resetChanges()
}
