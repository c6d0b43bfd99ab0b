// Body of Common.DoubleLabel (being built).
import QtQuick
import QtQuick.Controls

Label {
}
