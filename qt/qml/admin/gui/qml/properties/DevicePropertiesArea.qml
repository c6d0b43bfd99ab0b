// The device and abonent area whose groups keep their open states under
// the category of a device shown alone (beside its abonents' table, on
// the diagnostics page).
import QtQuick
import admin.gui

DeviceAndAbonentPropertiesArea {
    settingsCategory: "DevicePropertiesArea"
}
