// The sine detector page of the Devices tab in diagnostic mode: a header
// with the actions (add a detector to an abonent picked from the device
// tree, delete the chosen row's detector, edit, apply or cancel the common
// configuration) and the configuration fields, over the detector table.
// Everything goes to the sine detector model (`_sinus_detector_model`); the
// page keeps only its edit mode, which outlives a change of tab or device.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

Item {
    id: root

    required property bool isCurrent
    // The device selected in the devices table; it only enables "Add".
    property DeviceObject selectedDevice: null
    property bool editMode: false
    readonly property alias tableView: table_view

    // The add menu's choice: an abonent, or a device, gives its abonent id
    // (a device of several abonents none, and the model then sends
    // nothing); any other entry adds nothing.
    function addPicked(idx: var) {
        if (!idx || !idx.valid)
            return
        const object = _icom_data_manager.getObject(idx.internalId)
        if (!object)
            return
        // The entry objects' C++ types are outside the lint's view.
        // qmllint disable
        if (object.type !== Enums.EntryType.Abonent && object.type !== Enums.EntryType.Device)
            return
        _sinus_detector_model.createDetector(String(object.abonentId ?? ""))
        // qmllint enable
    }
    // The detector the user chose, by its abonent, never whatever row now
    // stands where it stood: nothing once the server has removed it.
    function deleteCurrent() {
        const abonentId = table_view.currentAbonentId
        if (table_view.currentSinusDetectorIndex === null || table_view.rowOfAbonent(abonentId) < 0)
            return
        _sinus_detector_model.deleteDetector(abonentId)
    }
    function openAddMenu() {
        // The menu searches the device tree from its first opening on: its
        // sorted device list is made when first needed, not with the page.
        add_menu.sourceModel = _dev_abo_slot_tree_model
        const corner = add_button.mapToItem(add_menu.parent, 0, 0)
        add_menu.setCoordinates(corner.x, corner.y)
        add_menu.open()
    }

    // A side pane narrower than the action and configuration rows scrolls
    // the page sideways rather than pushing their ends out of reach.
    CommonScrollFlickableHorizontal {
        id: page_scroll
        objectName: "sinusDetectorPageScroll"
        anchors.fill: parent
        anchors.margins: Style.defaultMargin

        ColumnLayout {
            id: page_column
            width: Math.max(page_scroll.width, page_column.implicitWidth)
            spacing: Style.defaultLayoutSpacing

            // The actions.
            RowLayout {
                objectName: "sinusDetectorActions"
                Layout.fillWidth: true
                spacing: Style.defaultLayoutSpacing

                Button {
                    id: add_button
                    objectName: "sinusDetectorAddButton"
                    text: qsTr("Add")
                    // qmllint disable
                    enabled: root.selectedDevice !== null && root.selectedDevice.valid === true
                    // qmllint enable
                    onClicked: root.openAddMenu()
                }
                Button {
                    objectName: "sinusDetectorDeleteButton"
                    text: qsTr("Delete")
                    enabled: table_view.currentSinusDetectorIndex !== null
                    onClicked: root.deleteCurrent()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "sinusDetectorApplyButton"
                    text: qsTr("Apply")
                    enabled: root.editMode
                    onClicked: {
                        _sinus_detector_model.applySinusDetectorCommonConfig()
                        root.editMode = false
                    }
                }
                Button {
                    objectName: "sinusDetectorEditButton"
                    text: root.editMode ? qsTr("Cancel") : qsTr("Edit")
                    onClicked: {
                        if (root.editMode)
                            _sinus_detector_model.resetSinusDetectorCommonConfig()
                        root.editMode = !root.editMode
                    }
                }
            }

            // The common configuration of every detector.
            RowLayout {
                objectName: "sinusDetectorConfig"
                Layout.fillWidth: true
                spacing: Style.defaultLayoutSpacing

                Item {
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Detector/generator freq")
                }
                CommonObjectIntTextField {
                    objectName: "sinusDetectorFreqField"
                    Layout.preferredWidth: 70
                    object: _sinus_detector_model
                    propertyName: "sinusDetectorGenFreq"
                    validCheck: false
                    from: 0
                    readOnly: !root.editMode
                }
                Label {
                    text: qsTr("Threshold")
                }
                CommonObjectDoubleTextField {
                    objectName: "sinusDetectorThresholdField"
                    Layout.preferredWidth: 70
                    object: _sinus_detector_model
                    propertyName: "sinusDetectorThreshold"
                    validCheck: false
                    from: 0
                    decimals: 3
                    readOnly: !root.editMode
                }
                Label {
                    text: qsTr("Generator dBFS")
                }
                CommonObjectDoubleTextField {
                    objectName: "sinusDetectorLevelField"
                    Layout.preferredWidth: 70
                    object: _sinus_detector_model
                    propertyName: "sinusGendBFS"
                    validCheck: false
                    from: -100.0
                    readOnly: !root.editMode
                }
            }

            SinusDetectorTableView {
                id: table_view
                objectName: "sinusDetectorTableView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                isCurrent: root.isCurrent
                detectorModel: _sinus_detector_model
                dataManager: _icom_data_manager
                // The table scrolls its own columns: it does not widen the page.
                Layout.preferredWidth: 0
            }
        }
    }

    // All devices and abonents, not only the selected device's (the tree is
    // set by openAddMenu).
    AbonentSearchMenu {
        id: add_menu
        objectName: "sinusDetectorAddMenu"
        onSourceModelIdxSelected: idx => root.addPicked(idx)
    }
}
