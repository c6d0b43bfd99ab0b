// Body of Common.ExpandItem (being built).
import QtQuick

Row {
}
