// (being written)
import QtQuick

QtObject {
    required property var area

    // Opens the menu for the button at `pindex` at (x, y) of `item`.
    function openFor(pindex: var, item: Item, x: real, y: real) {
    }
}
