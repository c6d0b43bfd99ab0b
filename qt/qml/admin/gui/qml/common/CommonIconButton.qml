// Body of Common.IconButton (being built).
import QtQuick
import QtQuick.Controls

Button {
}
