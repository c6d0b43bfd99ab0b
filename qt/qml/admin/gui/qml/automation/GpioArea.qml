// (being written) The Automation tab's GPIO page: the GPIO rows of the
// devices the tab's device filter lets through.
import QtQuick
import admin.gui

FocusScope {
    id: root

    // The page's GPIO proxy; the tab's device filter sets its devices.
    readonly property var gpioModel: gpio_model

    GPIOSortFilterModel {
        id: gpio_model
        // The lint of Qt 6.4 knows no type of the GPIO model.
        // qmllint disable
        sourceGPIOModel: _gpio_model
        // qmllint enable
    }
}
