// The device and abonent area whose groups keep their open states under
// the category of an abonent shown alone.
import QtQuick
import admin.gui

DeviceAndAbonentPropertiesArea {
    settingsCategory: "AbonentPropertiesArea"
}
