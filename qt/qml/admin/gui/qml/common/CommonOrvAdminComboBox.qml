// Body of Common.OrvAdminComboBox (being built).
import QtQuick
import QtQuick.Controls

ComboBox {
}
