// Body of Common.ObjectTristateCheckBox (being built).
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
}
