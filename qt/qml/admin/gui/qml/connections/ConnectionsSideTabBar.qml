// The tab bar of a Connections side: one tab per page of its stack, in the
// stack's order, each shown while its page is offered. Its texts belong to
// the side's translation context.
import QtQuick
import admin.gui

CommonLazyTabBar {
    id: root

    required property ConnectionsSidePages pages

    stack: root.pages

    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Abonents")
        loader: root.pages.abonentsLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Groups")
        loader: root.pages.groupsLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Autogroups")
        loader: root.pages.autogroupsLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Selector groups")
        loader: root.pages.selectorLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Selector devices")
        loader: root.pages.selectorDevicesLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Proxy")
        loader: root.pages.proxyGroupsLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Free assignment")
        loader: root.pages.dynamicPartnersLoader
    }
    CommonLazyTabButton {
        text: qsTranslate("ConnectionsSideArea", "Properties")
        loader: root.pages.propertiesLoader
    }
}
