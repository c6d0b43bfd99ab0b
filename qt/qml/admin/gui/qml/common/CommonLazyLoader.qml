// One page of a tabbed area, created from `lazyComponent` only when it may
// exist (`isAvailable`). Release builds create every available page at
// once; debug builds with the developers' lazy loading setting on wait until
// the page is first shown (`isCurrent`). A loader set `madeWhenShown` waits
// for its page's first show (`isShown`) in every build: for pages that are
// costly to make and often never visited. A page once created stays, even
// when it stops being available: areas may rely on objects inside it.
//
// Reads the root-context name `_debug` (true in debug builds) and the main
// window's `generalSettings.lazyLoadTabs`, both only when the rule runs.
import QtQuick

Loader {
    id: root

    required property var lazyComponent
    property bool isCurrent: false
    property bool isAvailable: false
    property bool madeWhenShown: false
    property bool isShown: root.isCurrent
    readonly property bool loaded: root.status === Loader.Ready

    function checkLoad() {
        if (!root.isAvailable || root.sourceComponent)
            return
        if (root.madeWhenShown && !root.isShown)
            return
        const deferred = appWindow.generalSettings.lazyLoadTabs && _debug
        if (deferred && !root.isCurrent)
            return
        root.sourceComponent = root.lazyComponent
    }

    Component.onCompleted: root.checkLoad()
    onIsCurrentChanged: root.checkLoad()
    onIsShownChanged: root.checkLoad()
    onIsAvailableChanged: root.checkLoad()
}
