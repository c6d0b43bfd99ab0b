// The cells of the Selector groups page, one kind per "selectorVisualType"
// of the member rows: the mode, role, connection state, status icons, noise
// gate, input level and input gain of the member, and its texts. The
// editors write into the row, which hands the new value to the data
// manager. Every kind is an inline component of this file, reaching the
// page's rules through the chooser's typed properties: a component of a
// file of its own costs every cell a creation context.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

DelegateChooser {
    id: cells

    // The page: its palette colours the plain rows, the status icons place
    // their labels in it.
    required property Item page
    required property BaseTableArea table
    required property var dataManager
    required property int rowHeight
    required property var selectorOperationModes
    required property var selectorRoles
    required property color listenBackgroundColor
    required property color speakBackgroundColor

    // A member that listens only shows green, one that can speak red.
    function backgroundColorOf(op_mode: int): color {
        switch (op_mode) {
        case OrvCommonUi.Enums.IntercomOperationMode.ForcedListen:
            return cells.listenBackgroundColor
        case OrvCommonUi.Enums.IntercomOperationMode.ForcedDialog:
        case OrvCommonUi.Enums.IntercomOperationMode.ListenDialog:
        case OrvCommonUi.Enums.IntercomOperationMode.Vox:
            return cells.speakBackgroundColor
        default:
            return cells.page.palette.light
        }
    }

    // What a mode or role box shows while the member's value is none of the
    // entries it offers: the value itself, so that the column never hides
    // the member's present setting; the box still offers only its entries.
    function unofferedModeText(mode: var): string {
        return mode === null || mode === undefined ? "" : OrvCommonUi.EnumConvert.intercomOperationModeToStr(mode, Qt.uiLanguage)
    }
    function unofferedRoleText(role: var): string {
        return role === null || role === undefined ? "" : OrvCommonUi.EnumConvert.intercomRoleToStr(role, Qt.uiLanguage)
    }

    role: "selectorVisualType"

    // qmllint disable
    DelegateChoice {
        roleValue: Enums.VisualType.IcomSelfOperationModeSelectorComboWithButton
        SelectorObjectDelegate {
            id: mode_cell
            contentItem: RowLayout {
                spacing: 6
                CommonObjectComboBox {
                    id: mode_box
                    objectName: "selectorModeBox"
                    Layout.fillWidth: true
                    displayText: mode_box.currentIndex >= 0 ? mode_box.currentText
                                                            : cells.unofferedModeText(mode_box.valueInObject)
                    object: mode_cell.model
                    propertyName: "icomSelfOperationMode"
                    validCheck: false
                    enabled: true
                    model: Array.from(mode_cell.icomAbonentObject?.allowedOperationModes ?? [])
                        .filter(mode => cells.selectorOperationModes.includes(mode))
                        .map(mode => ({ string: OrvCommonUi.EnumConvert.intercomOperationModeToStr(mode, Qt.uiLanguage),
                                        number: mode }))
                }
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.IcomSelfRoleSelectorCombo
        SelectorObjectDelegate {
            id: role_cell
            contentItem: CommonObjectComboBox {
                id: role_box
                objectName: "selectorRoleBox"
                displayText: role_box.currentIndex >= 0 ? role_box.currentText
                                                        : cells.unofferedRoleText(role_box.valueInObject)
                object: role_cell.model
                propertyName: "icomSelfRole"
                validCheck: false
                enabled: true
                model: {
                    const all = Array.from(OrvCommonUi.EnumConvert.getAllIntercomRoles(Qt.uiLanguage))
                    return cells.selectorRoles.map(role => all.find(entry => entry.number === role))
                        .filter(entry => !!entry)
                }
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.IcomSelfConnectState
        SelectorObjectDelegate {
            id: state_cell
            contentItem: CommonReadOnlyTextField {
                objectName: "selectorStateField"
                text: state_cell.model.icomSelfConnectState === undefined ? ""
                      : OrvCommonUi.EnumConvert.intercomConnectionStateToStr(state_cell.model.icomSelfConnectState, Qt.uiLanguage)
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.StatusIcons
        SelectorObjectDelegate {
            id: status_cell
            contentItem: CommonStatusRow {
                objectName: "selectorStatusRow"
                isWhite: status_cell.isSelected
                row: status_cell.row
                column: status_cell.column
                rowHeight: 20
                workError: status_cell.model.workError === true
                workErrorDesc: status_cell.model.workErrorDesc ?? ""
                specificIcon: status_cell.model.specificIcon ?? 0
                specificIconDectConnectedDeviceId: status_cell.model.specificIconDectConnectedDeviceId ?? ""
                remoteControlled: status_cell.model.deviceVx6xxRemoteControlled === true
                volumeOffState: status_cell.model.volumeOffStateIcon ?? 0
                useHeadset: status_cell.model.deviceVx612UseHeadset === true
                inAutomation: status_cell.model.icomSelfUsedInAutomation === true
                pflType: status_cell.abonentObject?.pflType ?? 0
                testMode: status_cell.abonentObject?.testMode ?? 0
                controlled: status_cell.abonentObject?.controlled === true
                rootItem: cells.page
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.NoiseGateCheckBoxWithSpinBox
        SelectorObjectDelegate {
            id: gate_cell
            contentItem: RowLayout {
                spacing: 6
                CommonObjectCheckBox {
                    objectName: "selectorGateBox"
                    object: gate_cell.model
                    propertyName: "noiseGateEnabled"
                    enabled: true
                    padding: 6
                }
                CommonObjectSpinBox {
                    objectName: "selectorGateThreshold"
                    object: gate_cell.model
                    propertyName: "noiseGateThresholdDb"
                    enabled: true
                    from: -100
                    to: 0
                    padding: 6
                    background.implicitWidth: 50
                }
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.AbonentInLevelIndicator
        SelectorObjectDelegate {
            id: level_cell
            contentItem: SelectorVolumeLevel {
                implicitWidth: 200
                inLevel: level_cell.abonentObject?.valid === true ? level_cell.abonentObject.inVu : -100
                showIndicatorTickmarks: true
                bottomLimit: -60
                isWhite: level_cell.isSelected
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.AbonentInGainSpinBox
        SelectorObjectDelegate {
            id: gain_cell
            contentItem: CommonObjectSpinBox {
                objectName: "selectorGainBox"
                object: gain_cell.model
                propertyName: "abonentInGain"
                enabled: true
                from: -80
                to: 12
                background.implicitWidth: 50
            }
        }
    }
    // qmllint enable
    DelegateChoice {
        SelectorTextDelegate {}
    }


    // A cell that edits its member or shows its abonent: the row's member
    // and abonent objects, and the row's colour by the member's mode.
    component SelectorObjectDelegate: BaseTableDelegate {
        id: object_cell

        required property var model
        readonly property var icomAbonentObject: cells.dataManager.getObject(object_cell.model.entryPtr)
        readonly property var abonentObject: cells.dataManager.getObject(object_cell.model.abonentEntryPtr)

        tableView: cells.table.tableView
        implicitHeight: cells.rowHeight
        backgroundColor: object_cell.isSelected ? cells.table.palette.highlight
                                                : cells.backgroundColorOf(object_cell.model.icomSelfOperationMode ?? -1)
    }
    component SelectorTextDelegate: BaseTableTextDelegate {
        id: text_cell

        tableView: cells.table.tableView
        implicitHeight: cells.rowHeight
        backgroundColor: text_cell.isSelected ? cells.table.palette.highlight
                                              : cells.backgroundColorOf(text_cell.model.icomSelfOperationMode ?? -1)
    }


    // A horizontal level meter over its scale, in the lamps' colours.
    component SelectorVolumeLevel: ColumnLayout {
        id: level

        property int inLevel: -100
        property int topLimit: 12
        property int bottomLimit: -60
        property bool showIndicatorTickmarks: false
        property bool showTopScaleTickmarks: false
        property bool showBottomScaleTickmarks: false
        property bool isWhite: false

        spacing: 0

        OrvCommonUi.HorizontalAudioLevelIndicator {
            objectName: "selectorLevelIndicator"
            Layout.fillWidth: true
            audioLevel: level.inLevel
            topLimit: level.topLimit
            bottomLimit: level.bottomLimit
            showTickmarks: level.showIndicatorTickmarks
            backgroundVolumeColor: Style.highlightBaseGreen
            backgroundMidVolumeColor: Qt.lighter(Style.lampYellow, 2.0)
            backgroundHighVolumeColor: Style.highlightBaseRed
            volumeColor: Style.lampGreen
            volumeMidColor: Style.lampYellow
            volumeHighColor: Style.lampRed
            borderColor: Style.lampGreen
        }
        OrvCommonUi.HorizontalAudioLevelScale {
            Layout.fillWidth: true
            topLimit: level.topLimit
            bottomLimit: level.bottomLimit
            showTopTickmarks: level.showTopScaleTickmarks
            showBottomTickmarks: level.showBottomScaleTickmarks
            isWhite: level.isWhite
        }
    }
}
