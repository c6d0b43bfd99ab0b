// Body of Common.ObjectDoubleTextField (being built).
import QtQuick
import admin.gui

CommonOrvTextField {
}
