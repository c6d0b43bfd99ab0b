// The content of a remote panel row: the control bar on top and the panel's
// place under it, in a column as wide as the panel (at least as wide as the
// row), scrolled sideways when the panel is wider than the view. The panel
// is made from the component the row's type gives; a row without one keeps
// an empty place of the panel's size.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonScrollFlickableHorizontal {
    id: content

    // The row: its control bar reads its values, the panel is made for it.
    required property Item row
    // The panel's component (null: an empty place) and the width of its
    // column; `fillsWidth` lets panel and bar fill the row (VX-624).
    required property Component panelComponent
    required property real columnWidth
    required property bool fillsWidth
    required property int barHeight
    // What the control bar and the panel are given.
    required property var deviceObject
    required property var bridgeObject
    required property var abonentObj
    required property var abonentId
    required property string titleText
    required property var dataManager

    // The panel made for the row; null while there is none.
    readonly property var panel: panel_place.panel
    readonly property alias controlBar: control_bar

    // A left or right tap on the row's content, the point in the content
    // item's coordinates.
    signal tapped(int button, point position)

    ColumnLayout {
        id: column
        width: Math.max(content.columnWidth, content.width)
        spacing: 0

        // The row's taps: inside the scrolled content, so that the
        // flickable passes them on.
        TapHandler {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onTapped: (eventPoint, button) => content.tapped(button, column.mapToItem(content, eventPoint.position))
        }

        Vx6xxVolumeControl {
            id: control_bar
            item_delagate: content.row
            deviceObject: content.deviceObject
            abonentObj: content.abonentObj
            abonentId: content.abonentId
            titleText: content.titleText
            dataManager: content.dataManager
            Layout.fillWidth: true
            Layout.preferredHeight: content.barHeight
            Layout.fillHeight: content.fillsWidth
        }
        Item {
            id: panel_place
            objectName: "panelPlace"

            // The panel made for the row.
            property Item panel: null

            // Without a panel component the place stays empty.
            Layout.preferredWidth: content.columnWidth
            Layout.fillWidth: content.fillsWidth
            Layout.fillHeight: true
        }
    }

    // A panel requires its device and bridge when it is made, which a Loader
    // cannot give, so the row makes the panel itself.
    function makePanel() {
        const old = panel_place.panel
        panel_place.panel = null
        if (old) {
            old.visible = false
            old.destroy()
        }
        if (!content.panelComponent)
            return
        panel_place.panel = content.panelComponent.createObject(panel_place, {
            deviceObj: content.deviceObject,
            bridgeObj: content.bridgeObject
        })
    }
    // Made once the row is complete, again only when the row's type gives
    // another component: every panel made asks the server to monitor.
    property bool madeOnce: false
    onPanelComponentChanged: {
        if (content.madeOnce)
            content.makePanel()
    }
    Component.onCompleted: {
        content.madeOnce = true
        content.makePanel()
    }

    // The panel fills its place's height and keeps its own width, but where
    // it fills the row.
    Binding {
        when: content.panel !== null
        target: content.panel
        property: "height"
        value: panel_place.height
    }
    Binding {
        when: content.panel !== null && content.fillsWidth
        target: content.panel
        property: "width"
        value: panel_place.width
    }
    // The panels take their device and the bridge they talk to.
    Binding {
        when: content.panel !== null
        target: content.panel
        property: "deviceObj"
        value: content.deviceObject
    }
    Binding {
        when: content.panel !== null
        target: content.panel
        property: "bridgeObj"
        value: content.bridgeObject
    }
}
