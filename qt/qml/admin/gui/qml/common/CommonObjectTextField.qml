// Body of Common.ObjectTextField (being built).
import QtQuick
import admin.gui

CommonOrvTextField {
}
