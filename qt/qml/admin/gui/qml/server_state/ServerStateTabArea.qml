// The page of the main area's Servers tab: the State and Statistics pages of
// the two servers of the pair, each offered on its own permission, behind a
// tab bar. Both pages are made as soon as they are offered and keep their
// data while another page or tab is shown; each asks its servers only while
// it is current.
//
// Reads the root-context name `_qml_bridge` (the user's permissions).
import QtQuick
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The Servers tab is shown to the user.
    required property bool isCurrent

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        // qmllint enable unqualified

        // The revision of the user's rights is read first (it is never
        // negative), so that the bindings that ask follow a change of them.
        function permitted(permission: string): bool {
            return ctx.bridge.userRightsRevision >= 0 && ctx.bridge.isCurrentUserPermission(permission)
        }
    }

    // The first offered page is shown at once.
    Component.onCompleted: {
        for (let idx = 0; idx < bar.count; ++idx) {
            if (bar.offers(idx)) {
                bar.showTab(idx)
                return
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CommonLazyTabBar {
            id: bar

            objectName: "serverStateTabBar"
            stack: stack
            highlighted: root.activeFocus
            z: 1
            Layout.fillWidth: true

            CommonLazyTabButton {
                objectName: "serversStateTabButton"
                text: qsTr("State")
                loader: state_loader
            }
            CommonLazyTabButton {
                objectName: "serversStatsTabButton"
                text: qsTr("Statistics")
                loader: stats_loader
            }
        }

        HighlightedFrame {
            highlighted: root.activeFocus
            Layout.fillWidth: true
            Layout.fillHeight: true

            CommonLazyStack {
                id: stack

                objectName: "serverStateStack"
                anchors.fill: parent
                currentItem: empty_page

                Item { id: empty_page }

                CommonLazyLoader {
                    id: state_loader

                    objectName: "serversStateLoader"
                    // qmllint disable unqualified
                    lazyComponent: Component {
                        ServersStateArea {
                            objectName: "serversStateArea"
                            isCurrent: state_loader.isCurrent
                        }
                    }
                    // qmllint enable unqualified
                    isAvailable: ctx.permitted("SettingsServersState")
                    isCurrent: root.isCurrent && stack.currentItem === state_loader
                }
                CommonLazyLoader {
                    id: stats_loader

                    objectName: "serversStatsLoader"
                    // qmllint disable unqualified
                    lazyComponent: Component {
                        ServersStatsArea {
                            objectName: "serversStatsArea"
                            isCurrent: stats_loader.isCurrent
                        }
                    }
                    // qmllint enable unqualified
                    isAvailable: ctx.permitted("SettingsServersStatistics")
                    isCurrent: root.isCurrent && stack.currentItem === stats_loader
                }
            }
        }
    }
}
