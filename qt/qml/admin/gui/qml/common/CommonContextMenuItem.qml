// Body of Common.ContextMenuItem (being built).
import QtQuick
import QtQuick.Controls

MenuItem {
}
