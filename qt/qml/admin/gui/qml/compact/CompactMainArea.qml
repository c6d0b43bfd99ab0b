// The developers' reduced work area, shown after the login in place of the
// role's work area while the build is a debug one and the general setting
// "compactMode" is on. A tool bar with the page's title, a drawer with a
// fixed list of seven pages, one page at a time: choosing a page destroys
// the one shown and makes the new one. No permission or tab setting is
// asked. The page shown and the device and abonent chosen on the pages are
// kept in the group "CompactMainArea".
//
// Reads the root-context names `_qml_bridge`, `_icom_data_manager` and
// `_dev_abo_slot_tree_model`, and hands the data manager, the tree and the
// saved choices to the pages.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Page {
    id: root

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var bridge: _qml_bridge
        readonly property var dataManager: _icom_data_manager
        readonly property var tree: _dev_abo_slot_tree_model
        // qmllint enable unqualified
    }

    CompactMainAreaSettings {
        id: area_settings
    }

    // The pages in the drawer's order; `currentItem` is the element shown,
    // undefined while `currentIndex` is outside the list.
    ListModel {
        id: list_model
        objectName: "compactPageList"

        property int currentIndex: -1
        readonly property var currentItem: list_model.currentIndex >= 0 && list_model.currentIndex < list_model.count
                                           ? list_model.get(list_model.currentIndex) : undefined

        // While one index is copied to the other, the list's own steps on the
        // way (it passes its first row when it takes an index) are not
        // copied back.
        property bool mirroring: false

        function mirror(copy: var) {
            if (list_model.mirroring)
                return
            list_model.mirroring = true
            copy()
            list_model.mirroring = false
        }

        onCurrentIndexChanged: {
            if (page_list.currentIndex !== list_model.currentIndex)
                list_model.mirror(() => page_list.currentIndex = list_model.currentIndex)
        }
    }

    Component.onCompleted: {
        list_model.append({ "title": qsTranslate("CompactMainArea", "Device"), "comp": device_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "Abonent"), "comp": abonent_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "Settings"), "comp": settings_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "Tabs test"), "comp": style_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "I/O layout"), "comp": io_layout_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "Operator"), "comp": operator_page_comp })
        list_model.append({ "title": qsTranslate("CompactMainArea", "Custom attributes"),
                              "comp": custom_attributes_page_comp })
        list_model.currentIndex = area_settings.currentIndex
    }
    Component.onDestruction: area_settings.currentIndex = list_model.currentIndex

    header: ToolBar {
        objectName: "compactToolBar"

        RowLayout {
            anchors.fill: parent

            ToolButton {
                objectName: "compactMenuButton"
                icon.source: Icons.menuIcon
                onClicked: drawer.open()
            }
            Label {
                objectName: "compactTitle"
                text: list_model.currentItem ? list_model.currentItem.title : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "compactLogoutButton"
                icon.source: Icons.logoutIcon
                ToolTip.text: qsTranslate("CompactMainArea", "Logout")
                ToolTip.visible: hovered
                ToolTip.delay: 1000
                // The session ends at once: no question about test modes
                // left on, unlike the window's own logout.
                onClicked: ctx.bridge.logOut()
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "compactDrawer"

        width: Math.min(root.width, root.height) * 2 / 3
        height: root.height

        ListView {
            id: page_list
            objectName: "compactDrawerList"

            anchors.fill: parent
            focus: true
            model: list_model
            currentIndex: -1

            onCurrentIndexChanged: {
                if (list_model.currentIndex !== page_list.currentIndex)
                    list_model.mirror(() => list_model.currentIndex = page_list.currentIndex)
            }

            delegate: ItemDelegate {
                required property int index
                required property string title

                width: ListView.view.width
                text: title
                highlighted: ListView.isCurrentItem
                onClicked: {
                    page_list.currentIndex = index
                    drawer.close()
                }
            }
        }
    }

    Loader {
        id: page_loader
        objectName: "compactPageLoader"

        anchors.fill: parent
        anchors.margins: 10
        sourceComponent: list_model.currentItem ? list_model.currentItem.comp : null
    }

    Component {
        id: device_page_comp
        CompactDevicePage {
            objectName: "compactDevicePage"
            tree: ctx.tree
            dataManager: ctx.dataManager
            settings: area_settings
        }
    }
    Component {
        id: abonent_page_comp
        CompactAbonentPage {
            objectName: "compactAbonentPage"
            tree: ctx.tree
            dataManager: ctx.dataManager
            settings: area_settings
        }
    }
    Component {
        id: settings_page_comp
        GeneralSettingsArea {
            objectName: "compactSettingsPage"
        }
    }
    Component {
        id: style_page_comp
        CompactStyleSamplePage {
            objectName: "compactStyleSamplePage"
        }
    }
    Component {
        id: io_layout_page_comp
        CompactIoLayoutPage {
            objectName: "compactIoLayoutPage"
            tree: ctx.tree
            dataManager: ctx.dataManager
            settings: area_settings
        }
    }
    Component {
        id: operator_page_comp
        OperatorTabArea {
            objectName: "compactOperatorPage"
            isCurrent: true
        }
    }
    Component {
        id: custom_attributes_page_comp
        CustomAttributesArea {
            objectName: "compactCustomAttributesPage"
        }
    }
}
