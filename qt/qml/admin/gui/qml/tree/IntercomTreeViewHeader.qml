// The header of the intercom tree view: sorting and resizing by role, with
// the pictures' columns fixed and the VU, status and RTP columns unsorted,
// and the right click beside the last column, which the cells' own headers
// do not report.
import QtQuick
import admin.gui

SortTableHorizontalHeaderView {
    id: header

    // The IntercomTreeView it heads: its widths and its header signal.
    // Untyped: the view makes this item, and a property of the view's own
    // type would make a cycle of types.
    required property var view
    required property IntercomTreeViewColumnWidths widths

    objectName: "treeHeader"
    textPixelSize: Style.tableTextPixelSize
    shortText: true
    resizeDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status,
        Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
        Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2, Enums.Role.RtpState]
    sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status, Enums.Role.RtpState]

    onManualColumnWidthsChanged: header.widths.updateLater()
    onHeaderRightClicked: (header_point, column) => header.view.headerRightClicked(header_point, column)
    onResetDefaultWidthRequested: role => {
        header.widths.set(role, undefined)
        header.widths.updateLater()
    }
    onFitContentRequested: (column, header_width, role) => header.widths.fitContent(column, header_width, role)
    onHeaderWidthChanged: (column, header_width) => header.widths.checkGrow(column, header_width)

    // A right click right of the last column; the cells report their own.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => {
            const at = eventPoint.position
            if (at.x + header.contentX > header.contentWidth)
                header.view.headerRightClicked(Qt.point(at.x + header.x, at.y + header.y), -1)
        }
    }
}
