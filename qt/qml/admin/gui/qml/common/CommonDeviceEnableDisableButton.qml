// Body of Common.DeviceEnableDisableButton (being built).
import QtQuick
import QtQuick.Controls

Button {
}
