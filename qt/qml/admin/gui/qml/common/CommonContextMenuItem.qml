// The entry of every context menu of the client.
import QtQuick.Controls

MenuItem {
    padding: 3
}
