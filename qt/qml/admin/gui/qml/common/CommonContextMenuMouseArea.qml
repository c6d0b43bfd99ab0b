// Body of Common.ContextMenuMouseArea (being built).
import QtQuick

MouseArea {
}
