// The properties of the button chosen through the operator menu, beside the
// matrix layout's grid: the abonent with its device, and the abonent's own
// intercom channel with its connection, with Apply and Reset for both. The
// view chooses the objects (`abonentObjectForProperties`,
// `icomAbonentObjectForProperties`); the column only shows and edits them.
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: column

    required property var area

    readonly property var abonent: column.area.abonentObjectForProperties
    readonly property var device: column.abonent ? column.abonent.getParentDeviceObject() : null
    readonly property var icomAbonent: column.area.icomAbonentObjectForProperties
    readonly property var icomConnection: column.icomAbonent ? column.icomAbonent.getParentConnectionObject() : null

    readonly property bool deviceAreaModified: device_area.modifiedByUser
    readonly property bool connectionAreaModified: column.isModified(column.icomAbonent)
                                                   || column.isModified(column.icomConnection)
    readonly property bool modified: column.deviceAreaModified || column.connectionAreaModified

    // As wide as the other property panes.
    Layout.preferredWidth: 420
    Layout.minimumWidth: 250
    Layout.maximumWidth: 500
    spacing: 0

    function isModified(object: var): bool {
        return !!object && object.modified === true
    }
    function applyChanges() {
        if (column.deviceAreaModified && column.device)
            column.device.applyDeviceAndAbonentsChanges()
        if (column.connectionAreaModified && column.icomConnection)
            column.icomConnection.applyConnectionAndAbonentsChanges()
    }
    function resetChanges() {
        if (column.deviceAreaModified) {
            if (column.isModified(column.device))
                column.device.resetChanges()
            if (column.isModified(column.abonent))
                column.abonent.resetChanges()
        }
        if (column.connectionAreaModified) {
            if (column.isModified(column.icomAbonent))
                column.icomAbonent.resetChanges()
            if (column.isModified(column.icomConnection))
                column.icomConnection.resetChanges()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Style.defaultMargin

        Item {
            Layout.fillWidth: true
        }
        // On press, as the other property panes do.
        CommonOrvButton {
            objectName: "matrixLayoutPropertiesApplyButton"
            text: qsTranslate("MatrixLayoutButtonsArea", "Apply")
            enabled: column.modified
            onPressed: column.applyChanges()
        }
        CommonOrvButton {
            objectName: "matrixLayoutPropertiesResetButton"
            text: qsTranslate("MatrixLayoutButtonsArea", "Reset")
            enabled: column.modified
            onPressed: column.resetChanges()
        }
    }

    CommonScrollFlickable {
        objectName: "matrixLayoutPropertiesView"
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            id: areas
            height: areas.implicitHeight
            spacing: 0

            DeviceAndAbonentPropertiesArea {
                id: device_area
                objectName: "matrixLayoutDeviceAndAbonentArea"
                abonent: column.abonent
                device: column.device
                showChannelsProperties: false
                visible: device_area.abonentValid || device_area.deviceValid
                Layout.fillWidth: true
            }
            IntercomConnectionAndAbonentPropertiesArea {
                objectName: "matrixLayoutConnectionAndAbonentArea"
                icomAbonent: column.icomAbonent
                icomConnection: column.icomConnection
                visible: (!!column.icomAbonent && column.icomAbonent.valid === true)
                         || (!!column.icomConnection && column.icomConnection.valid === true)
                Layout.fillWidth: true
            }
        }
    }
}
