// The tab bar over a lazy stack: choosing a tab hands its page to the stack,
// which first lets the page being left resolve its unsaved changes. The bar
// shows the new tab at once; the stack follows when the page has answered.
import QtQuick
import admin.gui

HighlightedTabBar {
    id: root

    required property CommonLazyStack stack

    // Whether tab `idx` exists and its page may exist.
    function offers(idx: int): bool {
        const button = root.itemAt(idx) as CommonLazyTabButton
        return !!button && !!button.loader && button.loader.isAvailable
    }

    // Chooses tab `idx` from code; false, changing nothing, when it is the
    // current one, does not exist or its page may not exist.
    function checkSetCurrentIndex(idx: int): bool {
        if (idx === root.currentIndex || !root.offers(idx))
            return false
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

    // Selects no tab. The bar starts on its first button, offered or not;
    // left checked, a hidden button would make choosing it later no change
    // of tab, so it is unchecked too.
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
        if (root.stack)
            root.stack.resolveUnsavedAndSetStackItem(button.loader)
    }

    onCurrentIndexChanged: root.setStackCurrentItem()
}
