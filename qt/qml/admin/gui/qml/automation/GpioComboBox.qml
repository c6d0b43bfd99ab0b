// The small selector beside a GPIO lamp: the GPIO's user value (its
// fixation) shown as a three-state check box, and a drop-down list of the
// values. The owner sets `model` (entries {number, string}, an entry's
// index being its value) and `currentIndex` from its data; a pick in the
// list moves `currentIndex`, is kept in `gpioValue` and is reported by
// `picked`, every time, also when it equals the previous pick: the GPIO may
// have been changed by another user since, and a cell of a table is reused
// for other rows. The combo box itself changes no data.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

CommonOrvAdminComboBox {
    id: combo

    // True while the drop-down list is open.
    property bool expanded: false
    // True while the mouse button is held on the check box.
    property bool customPressed: false
    readonly property int popupWidth: 120
    // The index of the entry last picked; -1 until the first pick.
    property int gpioValue: -1

    // Each pick from the list, `index` being the picked entry's.
    signal picked(int index)

    // Opens or closes the list, as a click on the check box does.
    function toggleList() {
        combo.expanded = !combo.expanded
        if (combo.expanded)
            list_popup.open()
        else
            list_popup.close()
    }
    function pick(index: int) {
        combo.currentIndex = index
        combo.gpioValue = index
        combo.picked(index)
        list_popup.close()
    }

    // The check box that shows a user value: 0 partially checked (without
    // fixation), 1 unchecked (fixed off), 2 checked (fixed on). A click
    // never changes what it shows; its mouse area reports the click and the
    // press instead.
    component TristateCheckBox: CommonOrvAdminCheckBox {
        id: box

        property int tristateValue: 0

        signal mouseClicked()
        signal mousePressed(pressed: bool)

        hoverEnabled: false
        checkable: false
        tristate: true
        nextCheckState: () => box.checkState
        checkState: box.tristateValue === 0 ? Qt.PartiallyChecked
                                            : box.tristateValue === 1 ? Qt.Unchecked : Qt.Checked

        MouseArea {
            id: box_mouse
            anchors.fill: parent
            onClicked: box.mouseClicked()
            onPressedChanged: box.mousePressed(box_mouse.pressed)
        }
    }

    currentIndex: 0
    width: 1.5 * Style.defaultControlHeight
    height: Style.defaultControlHeight
    leftPadding: 0
    rightPadding: 3
    hoverEnabled: true

    ToolTip.text: qsTr("User value")
    ToolTip.visible: combo.hovered
    ToolTip.delay: 1000
    ToolTip.timeout: 3000

    // qmllint disable deferred-property-id
    indicator: Canvas {
        id: triangle
        objectName: "gpioComboTriangle"

        x: combo.width * 3 / 4 - triangle.width / 2
        y: combo.topPadding + (combo.availableHeight - triangle.height) / 2
        width: 10
        height: 6
        contextType: "2d"

        onPaint: {
            const context = triangle.getContext("2d")
            context.reset()
            context.clearRect(0, 0, triangle.width, triangle.height)
            context.beginPath()
            context.moveTo(0, 0)
            context.lineTo(triangle.width, 0)
            context.lineTo(triangle.width / 2, triangle.height)
            context.closePath()
            context.fillStyle = combo.pressed || combo.customPressed ? combo.palette.mid : combo.palette.dark
            context.fill()
        }

        Connections {
            target: combo
            function onPressedChanged() { triangle.requestPaint() }
            function onCustomPressedChanged() { triangle.requestPaint() }
        }
    }

    contentItem: TristateCheckBox {
        objectName: "gpioComboCheckBox"
        rightPadding: triangle.width + combo.spacing
        tristateValue: typeof combo.currentValue === "number" ? combo.currentValue : 0
        onMouseClicked: combo.toggleList()
        onMousePressed: pressed => combo.customPressed = pressed
    }

    background: Rectangle {
        implicitWidth: combo.width
        implicitHeight: combo.height
        color: combo.hovered ? combo.palette.highlight : "transparent"
        border.width: 1
        border.color: combo.palette.dark
        radius: 3
    }

    popup: Popup {
        id: list_popup
        objectName: "gpioComboPopup"

        y: combo.height - 1
        width: combo.popupWidth
        padding: 1
        implicitHeight: list_view.implicitHeight + 2
        // Escape closes the open list.
        focus: true
        // A press on the combo box itself is the check box's or the combo
        // box's own toggle, not a press outside.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        onVisibleChanged: combo.expanded = list_popup.visible

        contentItem: ListView {
            id: list_view
            clip: true
            implicitHeight: list_view.contentHeight
            // No entries are made while the list is closed.
            model: list_popup.visible ? combo.delegateModel : null
            currentIndex: combo.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            width: combo.popupWidth
            color: combo.palette.base
            border.color: combo.palette.dark
        }
    }
    // qmllint enable deferred-property-id

    delegate: Rectangle {
        id: entry
        objectName: "gpioComboEntry"

        required property int index
        required property var modelData
        property bool hovered: false

        width: combo.popupWidth
        height: 20
        color: entry.hovered ? combo.palette.highlight : "transparent"

        HoverHandler {
            id: entry_hover
            onHoveredChanged: entry.hovered = entry_hover.hovered
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 3
            spacing: 3

            TristateCheckBox {
                objectName: "gpioComboEntryCheckBox"
                Layout.fillHeight: true
                tristateValue: entry.modelData?.number ?? 0
            }
            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                leftPadding: 0
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: entry.modelData?.string ?? ""
                color: entry.hovered ? combo.palette.brightText : combo.palette.text
            }
        }
        // Over the whole entry, its check box too: any click on the entry
        // picks it.
        MouseArea {
            anchors.fill: parent
            onClicked: combo.pick(entry.index)
        }
    }
}
