// Body of Common.ObjectOptionalCheckBox (being built).
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
}
