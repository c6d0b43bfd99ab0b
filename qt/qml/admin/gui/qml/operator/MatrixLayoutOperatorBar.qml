// (being written)
import QtQuick
import QtQuick.Layouts

RowLayout {
    required property var area
}
