// Body of Common.ObjectComboBox (being built).
import QtQuick
import admin.gui

CommonOrvAdminComboBox {
}
