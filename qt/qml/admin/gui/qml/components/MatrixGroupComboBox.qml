// The combo box that puts an abonent into a matrix group: each group shown
// by a small square of its colour beside its name. The page gives the sorted
// group list as `model` (roles entryPtr, id, name, color), the abonent as
// `object`, "matrixGroupId" as `propertyName`, "name" and "id" as text and
// value roles; an empty group id is no group.
//
// The closed box takes its colour from the group's object, not from the
// row, so that a colour changed on the server shows at once. It reaches
// that object through the data manager's context name `_icom_data_manager`
// (`getObject(entryPtr)`), which the design fixes for this box.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

CommonObjectComboBox {
    id: root

    // The role values of the current row; null without one.
    readonly property var currentModelData: root.currentIndex >= 0 && root.currentIndex < root.count
                                            ? root.rowData(root.currentIndex) : null
    // The matrix group object of the current row (of entry 0 without one).
    // qmllint disable unqualified
    readonly property var currentGroupObject: _icom_data_manager.getObject(
                                                  root.currentModelData ? root.currentModelData.entryPtr : 0)
    // qmllint enable unqualified
    readonly property string currentColor: root.currentGroupObject ? root.currentGroupObject.color : "transparent"

    // The role values of a row, read through the box's delegate model.
    function rowData(row: int): var {
        // The linter of Qt 6.4 sees the delegate model only as its base type.
        // qmllint disable type
        const item = root.delegateModel.items.get(row)
        // qmllint enable type
        return item ? item.model : null
    }

    contentItem: Row {
        leftPadding: 6
        spacing: 6

        Rectangle {
            objectName: "groupColorSquare"
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            color: root.currentColor
        }
        Text {
            objectName: "groupName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.availableWidth - 6 - 14 - 6)
            text: root.displayText
            color: root.palette.text
            font: root.font
            elide: Text.ElideRight
        }
    }

    delegate: ItemDelegate {
        id: row

        required property int index
        required property string name
        required property string color

        width: root.width
        highlighted: root.highlightedIndex === row.index

        contentItem: Row {
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                color: row.color
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                color: row.highlighted ? row.palette.light : row.palette.text
                font: root.font
            }
        }
        background: Rectangle {
            color: row.highlighted ? row.palette.highlight : "transparent"
        }
        leftPadding: 6
    }
}
