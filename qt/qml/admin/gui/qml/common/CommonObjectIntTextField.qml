// Body of Common.ObjectIntTextField (being built).
import QtQuick
import admin.gui

CommonIntTextField {
}
