// The page stack of a tabbed area. `currentItem` names the page on show (an
// area starts it on an empty placeholder, so that nothing is shown or
// created before a tab is chosen) and the layout index follows it, whatever
// the order of the children. Before each switch `unsavedChangesResolver`
// is asked with the switch as its callback; by default the page on show
// resolves its unsaved changes when it defines
// `resolveUnsavedChangesAndThen(then_cb)`, else the switch happens at once.
import QtQuick
import QtQuick.Layouts

StackLayout {
    id: root

    property Item currentItem: null
    property var unsavedChangesResolver: then_cb => root.resolveByCurrentPage(then_cb)

    currentIndex: root.currentItem ? root.currentItem.StackLayout.index : -1

    function resolveByCurrentPage(then_cb: var) {
        const page = (root.currentItem as Loader)?.item ?? null
        if (page && typeof page.resolveUnsavedChangesAndThen === "function") {
            page.resolveUnsavedChangesAndThen(then_cb)
            return
        }
        then_cb()
    }

    function resolveUnsavedAndSetStackItem(item: Item) {
        const resolver = root.unsavedChangesResolver
        if (resolver)
            resolver(() => root.setStackItem(item))
        else
            root.setStackItem(item)
    }

    function setStackItem(item: Item) {
        if (!item)
            return
        root.currentItem = item
        item.focus = true
    }
}
