// The filter row of a device table or tree: the page's own leading
// controls (the bar's children), the text filter field, the Type and State
// boxes, the custom attribute filters, the Clear filter button and the
// search row, then the settings button at the far end. The Type and State
// choices become the model's includes (none chosen, all offered); the page
// restores them from and stores them in its settings through `restore`,
// `storedTypeNames` and `storedStatesText`. The field and the boxes show
// whether the model still has rows. What the buttons, Return in the field
// and the hidden search row mean is the page's, through the signals.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: bar

    // The page's sort and filter proxy, untyped: the lint of Qt 6.4 knows
    // nothing of its base class.
    required property var model
    // The bridge (`strToDeviceType`, `deviceTypeToStr`) the stored choices
    // are read and written with.
    required property var bridge
    // The Type and State boxes' values: {string, number} records.
    required property var typeItems
    required property var stateItems
    // The descriptions of the custom attributes the page may filter by.
    required property var customAttributes
    // The first part of the controls' object names ("devices":
    // "devicesFilterField", "devicesTypeFilter", ...).
    required property string namePrefix
    property bool showsTypeFilter: true
    // The field's border shows its focus only while this holds.
    property bool withinFocus: true

    // Controls the page puts before the field (the bar's children).
    default property alias leadingControls: leading_controls.data
    property alias filterText: filter_field.text
    property alias selectedTypes: type_filter.selectedValues
    property alias selectedStates: state_filter.selectedValues
    readonly property alias field: filter_field
    readonly property alias typeFilter: type_filter
    readonly property alias stateFilter: state_filter
    readonly property alias customFilter: custom_filter
    readonly property alias searchRow: search_row

    // The Type choice changed and the model follows it (`chosen`: the types
    // checked, none for all).
    signal typesChosen(var chosen)
    signal returnPressed()
    signal clearClicked()
    signal searchRowHidden()
    signal settingsClicked(Item button)

    // The stored choices become the model's includes and the boxes' choices.
    function restore(typeNames: var, statesText: var) {
        filter_store.restore(bar.model, type_filter, state_filter, typeNames, statesText)
    }
    function storedTypeNames(): var { return filter_store.typeNames(bar.model.includedDeviceTypes) }
    function storedStatesText(): string { return filter_store.statesText(bar.model.includedDeviceConnectionStates) }
    // Empties the field and checks every type and state; the custom filters
    // keep their choice (`customFilter.resetFilter()` drops it).
    function clear() {
        filter_field.text = ""
        type_filter.resetAll()
        state_filter.resetAll()
    }

    function numbersOf(items: var): var {
        return Array.from(items ?? []).map(item => item.number)
    }

    // The controls never widen the page, which would push the right part of
    // its table out of the page where no scrolling reaches it, nor take more
    // than their one line of its height, which the table needs for its rows:
    // a page narrower than the line scrolls it sideways (its bar shown then),
    // each box as wide as its title at least, the settings button staying in
    // view at the row's end.
    clip: true
    spacing: 5
    Layout.fillWidth: true
    Layout.minimumWidth: 0

    DeviceFilterStore {
        id: filter_store
        bridge: bar.bridge
    }

    Flickable {
        id: filters
        objectName: bar.namePrefix + "FilterControls"

        readonly property bool scrolls: filters.contentWidth > filters.width + 0.5

        clip: true
        contentWidth: filter_line.implicitWidth
        contentHeight: filter_line.implicitHeight
        implicitWidth: filter_line.implicitWidth
        implicitHeight: filter_line.implicitHeight + (filters.scrolls ? filters_bar.height : 0)
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.alignment: Qt.AlignTop
        Layout.preferredHeight: filters.implicitHeight

        ScrollBar.horizontal: ScrollBar {
            id: filters_bar
            objectName: bar.namePrefix + "FilterControlsBar"
            policy: filters.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Row {
            id: filter_line

            spacing: bar.spacing

            RowLayout {
                id: leading_controls

                spacing: bar.spacing
                visible: leading_controls.children.length > 0
            }

            CommonOrvTextField {
                id: filter_field
                objectName: bar.namePrefix + "FilterField"

                placeholderText: qsTr("Filter")
                selectByMouse: true
                width: 175
                bgColor: filter_field.text === "" ? filter_field.palette.base
                                                  : bar.model.count > 0 ? Style.filterFoundColor : Style.filterNotFoundColor
                background: Rectangle {
                    radius: 2
                    color: filter_field.bgColor
                    border.color: filter_field.activeFocus && bar.withinFocus ? filter_field.palette.highlight
                                                                              : filter_field.palette.mid
                }

                Keys.onReturnPressed: bar.returnPressed()
                Keys.onEnterPressed: bar.returnPressed()

                CommonContextMenuMouseArea {}
            }
            FilterComboBox {
                id: type_filter
                objectName: bar.namePrefix + "TypeFilter"

                visible: bar.showsTypeFilter
                allItems: bar.typeItems
                displayText: qsTr("Type")
                foundSome: bar.model.count > 0
                width: Math.max(100, type_filter.titleWidth)
                onSelectedValuesChanged: {
                    const chosen = Array.from(type_filter.selectedValues ?? [])
                    bar.model.includedDeviceTypes = chosen.length > 0 ? chosen : bar.numbersOf(bar.typeItems)
                    bar.typesChosen(chosen)
                }
            }
            FilterComboBox {
                id: state_filter
                objectName: bar.namePrefix + "StateFilter"

                allItems: bar.stateItems
                displayText: qsTr("State")
                foundSome: bar.model.count > 0
                width: Math.max(100, state_filter.titleWidth)
                onSelectedValuesChanged: {
                    const chosen = Array.from(state_filter.selectedValues ?? [])
                    bar.model.includedDeviceConnectionStates = chosen.length > 0 ? chosen : bar.numbersOf(bar.stateItems)
                }
            }
            CustomFilterControl {
                id: custom_filter
                objectName: bar.namePrefix + "CustomFilter"

                sourceModel: bar.model
                filterModel: bar.customAttributes
                clip: true
                visible: Array.from(bar.customAttributes ?? []).length > 0
                width: custom_filter.lineWidth
            }
            CommonIconButton {
                objectName: bar.namePrefix + "ClearFilterButton"
                icon.source: Icons.clearFilter
                ToolTip.text: qsTr("Clear filter")
                onClicked: bar.clearClicked()
            }
            CommonSearchRow {
                id: search_row
                objectName: bar.namePrefix + "SearchRow"
                onShowSearchFieldChanged: {
                    if (!search_row.showSearchField)
                        bar.searchRowHidden()
                }
            }
        }
    }
    CommonIconButton {
        id: settings_button
        objectName: bar.namePrefix + "SettingsButton"
        icon.source: Icons.settingsButton
        ToolTip.text: qsTr("Settings menu")
        Layout.alignment: Qt.AlignTop
        onClicked: bar.settingsClicked(settings_button)
    }
}
