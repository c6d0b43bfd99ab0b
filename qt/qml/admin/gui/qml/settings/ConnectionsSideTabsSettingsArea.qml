// Which tabs one side of the Connections tab shows: one box per tab flag of
// the side's settings object. The boxes are edit buffers: they load the flags
// when the area is made and on resetChanges(), and write them only in
// applyChanges(), which the General settings page calls in its own order.
//
// A side keeps at least one tab: the last ticked box cannot be unticked. The
// proxy groups flag has a box that is never shown (the side never shows that
// tab), yet it counts, so a side whose stored proxy flag is on may untick
// every visible box.
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: root

    // The side's settings object (ConnectionsSideAreaSettings).
    required property QtObject sideSettings

    // The ticked boxes among the side's eight, the hidden one included.
    readonly property int tabsCount: priv.boxes.filter(box => box.checked).length
    // A box differs from its flag.
    readonly property bool modified: priv.boxes.some(box => box.checked !== priv.stored(box.key))

    function applyChanges() {
        for (const box of priv.boxes)
            root.sideSettings[box.key] = box.checked
    }

    function resetChanges() {
        for (const box of priv.boxes)
            box.checked = priv.stored(box.key)
    }

    columns: 2

    // One tab flag's box, at the right edge of its cell; the last ticked box
    // of the side stays on.
    component SideTabBox: CommonOrvAdminCheckBox {
        required property string key

        objectName: "sideTabBox_" + key
        enabled: !checked || root.tabsCount !== 1
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
    }

    component SideTabLabel: SettingsLabel {
        Layout.fillWidth: true
    }

    QtObject {
        id: priv

        // In the order of the rows.
        readonly property var boxes: [abonents_box, groups_box, autogroups_box, selector_box,
            selector_devices_box, proxy_box, dynamic_partners_box, properties_box]

        // The stored flag, false for a key the object lacks.
        function stored(key: string): bool {
            return root.sideSettings[key] === true
        }
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Abonents")
    }
    SideTabBox {
        id: abonents_box

        key: "showAbonentsTab"
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Groups")
    }
    SideTabBox {
        id: groups_box

        key: "showGroupsTab"
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Autogroups")
    }
    SideTabBox {
        id: autogroups_box

        key: "showAutogroupsTab"
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Selector groups")
    }
    SideTabBox {
        id: selector_box

        key: "showSelectorTab"
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Selector devices")
    }
    SideTabBox {
        id: selector_devices_box

        key: "showSelectorDevicesTab"
    }

    SideTabLabel {
        externalVisible: false
        text: qsTranslate("GeneralSettingsArea", "Proxy")
    }
    SideTabBox {
        id: proxy_box

        key: "showProxyGroupsTab"
        visible: false
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Free assignment")
    }
    SideTabBox {
        id: dynamic_partners_box

        key: "showDynamicPartnersTab"
    }

    SideTabLabel {
        text: qsTranslate("GeneralSettingsArea", "Properties")
    }
    SideTabBox {
        id: properties_box

        key: "showPropertiesTab"
    }

    Component.onCompleted: root.resetChanges()
}
