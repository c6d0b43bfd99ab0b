// The page of the Settings tab's "Administration" entry: the users of the
// server and its open sessions side by side, so that an administrator sees
// both at once. The row scrolls sideways in a narrow window and each page
// scrolls vertically on its own.
//
// The page offers none of the settings page members: the tab never asks
// about unsaved edits when the user leaves it, and the users form resolves
// its own edits.
import QtQuick
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The Administration entry is the page on screen; the sessions view
    // polls only then.
    required property bool isCurrent

    CommonScrollFlickableHorizontal {
        id: row_scroll

        objectName: "administrationScroll"
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin

        RowLayout {
            // The empty cell takes what is left, so that both pages stay
            // at the left.
            width: Math.max(implicitWidth, row_scroll.width)
            spacing: 0

            CommonScrollFlickable {
                objectName: "usersScroll"
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth

                UsersArea {
                    objectName: "usersArea"
                }
            }

            CommonScrollFlickable {
                objectName: "sessionsScroll"
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth

                SessionManagementArea {
                    objectName: "sessionManagementArea"
                    isCurrent: root.isCurrent
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }
}
