// Body of Common.IntTextField (being built).
import QtQuick
import admin.gui

CommonOrvTextField {
}
