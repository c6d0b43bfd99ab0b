// Body of Common.CheckableButton (being built).
import QtQuick
import QtQuick.Controls

Button {
}
