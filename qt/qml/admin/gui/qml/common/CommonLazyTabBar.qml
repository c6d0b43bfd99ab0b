// The tab bar over a lazy stack: choosing a tab hands its page to the stack,
// which first lets the page being left resolve its unsaved changes. The bar
// shows the new tab at once; the stack follows when the page has answered.
//
// A hidden tab (its page may not exist) never stays checked: when the bar
// stands on one, at the start or because the checked tab's page stops being
// available, the check moves to the first visible tab, or to none when no
// tab is visible. The stack keeps the page it shows until a tab is chosen;
// choosing the tab the check moved to (a click, or checkSetCurrentIndex)
// then shows its page.
import QtQuick
import admin.gui

HighlightedTabBar {
    id: root

    required property CommonLazyStack stack

    QtObject {
        id: priv

        // The tab whose page was last handed to the stack; -1 before the first.
        property int handedIndex: -1
        // Set while the check moves off a hidden tab: that is no choice of tab.
        property bool movingCheck: false
        // Until the bar is complete its buttons' availability is not known.
        property bool completed: false

        // Moves the check off the current tab when that tab is hidden. Not a
        // binding: the move changes what such a binding would read.
        function moveCheckOffHiddenTab() {
            if (!priv.completed || root.currentIndex < 0 || root.offers(root.currentIndex))
                return
            for (let idx = 0; idx < root.count; ++idx) {
                if (!root.offers(idx))
                    continue
                priv.movingCheck = true
                root.currentIndex = idx
                priv.movingCheck = false
                return
            }
            root.clearCurrentIndex()
        }

        // The current tab's page was not handed to the stack (the check came
        // there by itself): hands it.
        function showCheckedTab(): bool {
            if (root.currentIndex === priv.handedIndex || !root.offers(root.currentIndex))
                return false
            root.setStackCurrentItem()
            return true
        }
    }

    // Whether tab `idx` exists and its page may exist.
    function offers(idx: int): bool {
        const button = root.itemAt(idx) as CommonLazyTabButton
        return !!button && !!button.loader && button.loader.isAvailable
    }

    // Chooses tab `idx` from code; false, changing nothing, when it is the
    // current one and its page handed to the stack, does not exist or its
    // page may not exist.
    function checkSetCurrentIndex(idx: int): bool {
        if (!root.offers(idx))
            return false
        if (idx === root.currentIndex)
            return priv.showCheckedTab()
        root.setCurrentIndex(idx)
        return true
    }

    // Makes tab `idx` current and has the stack show its page, also when the
    // bar already stands on it (as it does at start, before the stack shows
    // anything).
    function showTab(idx: int) {
        if (root.currentIndex === idx)
            root.setStackCurrentItem()
        else
            root.currentIndex = idx
    }

    // Selects no tab. The exclusive buttons keep the last one checked when
    // the index goes, so it is unchecked too: left checked, choosing it
    // later would be no change of tab.
    function clearCurrentIndex() {
        const initial = root.currentItem as CommonLazyTabButton
        root.currentIndex = -1
        if (initial && initial.checked)
            initial.toggle()
    }

    // Hands the current tab's page to the stack; a hidden tab's page is not
    // shown (the stack keeps what it shows).
    function setStackCurrentItem() {
        if (!root.offers(root.currentIndex))
            return
        const button = root.itemAt(root.currentIndex) as CommonLazyTabButton
        priv.handedIndex = root.currentIndex
        if (root.stack)
            root.stack.resolveUnsavedAndSetStackItem(button.loader)
    }

    onCurrentIndexChanged: {
        if (!priv.movingCheck)
            root.setStackCurrentItem()
        priv.moveCheckOffHiddenTab()
    }

    Component.onCompleted: {
        priv.completed = true
        priv.moveCheckOffHiddenTab()
    }

    // The current tab's page stops being available.
    Connections {
        target: (root.currentItem as CommonLazyTabButton)?.loader ?? null

        function onIsAvailableChanged() {
            priv.moveCheckOffHiddenTab()
        }
    }

    // A click on the checked tab changes no index; it shows the tab's page
    // when the check came there by itself. A click on another tab has made
    // it current (and handed its page) before the click is reported.
    Connections {
        target: root.currentItem as CommonLazyTabButton

        function onClicked() {
            priv.showCheckedTab()
        }
    }
}
