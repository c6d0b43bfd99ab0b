// Body of Common.OrvAdminCheckBox (being built).
import QtQuick
import QtQuick.Controls

CheckBox {
}
