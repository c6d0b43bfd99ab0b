// Body of Common.ObjectCheckBox (being built).
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
}
