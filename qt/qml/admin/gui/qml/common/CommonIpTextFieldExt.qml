// The address field at the fixed width of the connection form.
import QtQuick

CommonIpTextField {
    implicitWidth: 199
}
