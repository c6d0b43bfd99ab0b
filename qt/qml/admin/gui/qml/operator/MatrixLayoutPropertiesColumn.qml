// The properties of the button chosen through the operator menu, beside the
// matrix layout's grid: the abonent with its device, and the abonent's own
// intercom channel with its connection, with Apply and Reset for both. The
// view chooses the objects (`abonentObjectForProperties`,
// `icomAbonentObjectForProperties`); the column only shows and edits them.
// The panels are made while the column is shown, so that a view whose
// properties stay closed carries none.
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

    readonly property bool deviceAreaModified: column.isValidAndModified(column.device)
                                               || column.isValidAndModified(column.abonent)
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
    function isValid(object: var): bool {
        return !!object && object.valid === true
    }
    function isValidAndModified(object: var): bool {
        return column.isValid(object) && column.isModified(object)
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

        Loader {
            id: areas_loader
            active: column.visible
            height: areas_loader.implicitHeight

            sourceComponent: ColumnLayout {
                spacing: 0

                DeviceAndAbonentPropertiesArea {
                    objectName: "matrixLayoutDeviceAndAbonentArea"
                    abonent: column.abonent
                    device: column.device
                    showChannelsProperties: false
                    visible: column.isValid(column.abonent) || column.isValid(column.device)
                    Layout.fillWidth: true
                }
                IntercomConnectionAndAbonentPropertiesArea {
                    objectName: "matrixLayoutConnectionAndAbonentArea"
                    icomAbonent: column.icomAbonent
                    icomConnection: column.icomConnection
                    visible: column.isValid(column.icomAbonent) || column.isValid(column.icomConnection)
                    Layout.fillWidth: true
                }
            }
        }
    }
}
