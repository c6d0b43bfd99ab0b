// The administrator's check box: no padding, no spacing.
import QtQuick.Controls

CheckBox {
    padding: 0
    spacing: 0
}
