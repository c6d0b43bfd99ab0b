// The Automation tab's GPIO page: one row per device that the tab's device
// filter lets through, with its type, name and id, and its inputs (GPI) and
// outputs (GPO) as numbered lamps, lit while the GPIO is on, each with the
// selector of the value the user fixes on it. A pick is sent to the server
// at once; lamp and selector follow the server's notification, not the
// pick. The column order and the widths set by hand are kept in the
// settings ("Gpio"), read when the page is made and written when it goes.
//
// Reads the root-context name `_gpio_model` and of the main window the
// role-name conversions of the stored column order.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: root

    // The page's GPIO proxy; the tab's device filter sets its devices.
    readonly property var gpioModel: gpio_model
    // GPIOs per line of a GPI or GPO cell.
    readonly property int gpioInRowCount: 4
    readonly property int defaultGpioRowHeight: Style.defaultControlHeight + 2 * Style.itemsMargin

    // A numbered lamp: green while its GPIO is on.
    component GpioIndicator: Rectangle {
        id: lamp

        property int number: 0
        property bool gpioOn: false

        implicitWidth: Style.defaultControlHeight
        implicitHeight: Style.defaultControlHeight
        radius: 3
        color: lamp.gpioOn ? Style.colorGroup.lampGreen : root.palette.midlight

        Text {
            anchors.centerIn: parent
            text: lamp.number
            color: lamp.gpioOn ? root.palette.brightText : root.palette.windowText
        }
    }

    QtObject {
        id: ctx

        // The lint of Qt 6.4 knows no type of the GPIO model.
        // qmllint disable
        readonly property var gpio: _gpio_model
        readonly property var window: appWindow
        // qmllint enable

        // The selectors' entries, one per user value, an entry's index
        // being its value.
        readonly property var userValues: OrvCommonUi.EnumConvert.getAllUserValues(Qt.uiLanguage)
        // The GPIO model's own column numbers of its two lists, by role:
        // the column a cell stands in is the user's order, not the model's.
        readonly property var listColumns: ({
            [Enums.GpioRole.GPI]: 3,
            [Enums.GpioRole.GPO]: 4
        })

        // Lines a cell needs for a list.
        function lines(list: var): int {
            return Math.ceil((list?.length ?? 0) / root.gpioInRowCount)
        }
        // Sends the user value `value` of the item at `position` of the list
        // shown in the table's column `column` for the device.
        function send(column: int, dev_id: string, list: var, position: int, value: int) {
            const list_column = ctx.listColumns[gpio_model.getColumnRole(column)]
            const item = list?.[position]
            if (list_column === undefined || !item)
                return
            const changed = Array.from(list)
            changed[position] = Object.assign({}, item, { "gpioUserValue": value })
            ctx.gpio.sendGpioValue(list_column, dev_id, changed, item.gpioIndex)
        }
    }

    GPIOSortFilterModel {
        id: gpio_model
        // qmllint disable
        sourceGPIOModel: ctx.gpio
        // qmllint enable
    }

    CommonSettings {
        id: settings
        category: "Gpio"

        // Role number to width in pixels, as the user dragged them.
        property var manualColumnWidths: ({})
        // The order of the columns shown, as role names.
        property list<string> storedColumnsOrder: []
    }

    Component.onCompleted: {
        // qmllint disable
        gpio_model.columnsOrder = ctx.window.stringListToColumnRolesList(settings.storedColumnsOrder)
        // qmllint enable
        table.tableHeader.manualColumnWidths = Object.assign({}, settings.manualColumnWidths ?? {})
    }
    Component.onDestruction: {
        // qmllint disable
        settings.storedColumnsOrder = ctx.window.columnRolesListToStringList(gpio_model.columnsOrder)
        // qmllint enable
        settings.manualColumnWidths = table.tableHeader.manualColumnWidths
        settings.sync()
    }

    ColumnLayout {
        anchors.fill: parent

        BaseTableArea {
            id: table
            objectName: "gpioTable"

            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            selectionAvailable: false
            model: gpio_model
            rowHeight: root.defaultGpioRowHeight
            tableHeader.resizeDisabledRoles: [Enums.GpioRole.GPI, Enums.GpioRole.GPO]
            tableHeader.sortDisabledRoles: [Enums.GpioRole.GPI, Enums.GpioRole.GPO]
            // Each row as high as its highest cell: a GPIO cell grows by a
            // line per four GPIOs.
            tableView.rowHeightProvider: undefined

            Component.onCompleted: {
                table.defaultColumnWidths = {
                    [Enums.GpioRole.Type]: 100,
                    [Enums.GpioRole.Name]: 120,
                    [Enums.GpioRole.Id]: 120,
                    [Enums.GpioRole.GPI]: 320,
                    [Enums.GpioRole.GPO]: 320
                }
                table.updateColumnWidthsLater()
            }

            // Its border just outside the table.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.margins: -border.width
                color: root.palette.base
                border.color: root.palette.dark
            }

            tableView.delegate: DelegateChooser {
                role: "visualType"

                DelegateChoice {
                    roleValue: Enums.GpioVisualType.Text
                    BaseTableTextDelegate {
                        tableView: table.tableView
                        selectionAvailable: false
                    }
                }
                DelegateChoice {
                    roleValue: Enums.GpioVisualType.GpioTable
                    BaseTableDelegate {
                        id: gpio_cell
                        objectName: "gpioCell"

                        // The row's roles: "display" is the cell's list, "id"
                        // the device, "gpi" and "gpo" both lists of the row.
                        required property var model
                        readonly property var gpioDelegateModel: gpio_cell.model.display ?? []
                        readonly property string devId: gpio_cell.model.id ?? ""
                        // The GPI and GPO cells of a row agree: the longer
                        // list's lines.
                        readonly property int rowHeight: Math.max(1, ctx.lines(gpio_cell.model.gpi),
                                                                  ctx.lines(gpio_cell.model.gpo))
                                                         * root.defaultGpioRowHeight

                        tableView: table.tableView
                        selectionAvailable: false
                        implicitHeight: gpio_cell.rowHeight
                        onRowHeightChanged: table.forceLayoutLater()

                        // qmllint disable deferred-property-id
                        contentItem: Item {
                            implicitWidth: gpio_lines.implicitWidth + 2 * Style.itemsMargin
                            implicitHeight: gpio_lines.implicitHeight + 2 * Style.itemsMargin

                            ColumnLayout {
                                id: gpio_lines
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: Style.itemsMargin
                                spacing: 2 * Style.itemsMargin

                                Repeater {
                                    model: ctx.lines(gpio_cell.gpioDelegateModel)

                                    RowLayout {
                                        id: gpio_line
                                        objectName: "gpioLine"

                                        required property int index

                                        spacing: 6 * Style.itemsMargin

                                        Repeater {
                                            model: Math.min(root.gpioInRowCount,
                                                            gpio_cell.gpioDelegateModel.length
                                                            - root.gpioInRowCount * gpio_line.index)

                                            RowLayout {
                                                id: gpio_entry

                                                required property int index
                                                readonly property int position: root.gpioInRowCount * gpio_line.index
                                                                                + gpio_entry.index
                                                readonly property var item: gpio_cell.gpioDelegateModel[gpio_entry.position]

                                                spacing: Style.defaultLayoutSpacing

                                                GpioIndicator {
                                                    objectName: "gpioLamp"
                                                    number: (gpio_entry.item?.gpioIndex ?? 0) + 1
                                                    gpioOn: gpio_entry.item?.gpioValue ?? false
                                                }
                                                GpioComboBox {
                                                    id: selector
                                                    objectName: "gpioSelector"

                                                    property int modelValue: gpio_entry.item?.gpioUserValue ?? 0
                                                    property int repeaterIndex: gpio_entry.position

                                                    // Shows the GPIO's user value as the model has it.
                                                    function updateCurrentIndex() {
                                                        selector.currentIndex = selector.modelValue
                                                    }

                                                    implicitWidth: 1.5 * Style.defaultControlHeight
                                                    implicitHeight: Style.defaultControlHeight
                                                    model: ctx.userValues

                                                    Component.onCompleted: selector.updateCurrentIndex()
                                                    onModelChanged: selector.updateCurrentIndex()
                                                    onModelValueChanged: selector.updateCurrentIndex()
                                                    // The pick goes to the server; the selector goes
                                                    // on showing the model's value until the server
                                                    // reports the change.
                                                    onPicked: index => {
                                                        ctx.send(gpio_cell.column, gpio_cell.devId,
                                                                 gpio_cell.gpioDelegateModel, selector.repeaterIndex,
                                                                 index)
                                                        selector.updateCurrentIndex()
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        // qmllint enable deferred-property-id
                    }
                }
            }
        }
    }
}
