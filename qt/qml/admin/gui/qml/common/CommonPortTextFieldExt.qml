// The port field at the fixed width of the connection form.
import QtQuick

CommonPortTextField {
    implicitWidth: 99
}
