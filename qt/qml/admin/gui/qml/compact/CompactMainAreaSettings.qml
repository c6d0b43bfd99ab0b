// What the compact work area keeps between sessions (group
// "CompactMainArea"): the page shown last, and the device and the abonent
// last chosen on its pages. The device pages share one device id, so that a
// device chosen on one is the one the others start on.
import QtQml
import admin.gui

CommonSettings {
    category: "CompactMainArea"

    property string currentDeviceId: ""
    property string currentAbonentId: ""
    property int currentIndex: 0
}
