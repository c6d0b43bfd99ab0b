// The right half of the Devices tab: the tab bar of the pages of the
// selected device (Properties, I/O Layout, Metrics, Diagnostic, Sinus
// detector) over their stack. The pages follow the selection the tab hands
// over (`selectedObjects`) once the edits of the previous one are resolved;
// only the I/O layout follows the table's live selection (`selection`).
// The bar is shown for a device with an audio I/O layout and throughout the
// diagnostic mode; the stack shows a page only for one object or several
// devices.
//
// The I/O layout page follows the live selection at once while it holds no
// edits; with edits it keeps its device until the tab has applied or
// discarded them, so that they go to the device they were made for.
//
// The pages other than Properties are each made when first shown and kept
// after: the tab opens without building them.
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: pages

    // The live selection of the table shown on the left, or null.
    required property var selection
    required property DevicesTabDialogs dialogs
    required property bool isCurrent
    required property bool autoApply
    // The right half holds the focus.
    required property bool highlighted
    // The server's devices diagnostic mode: the Diagnostic and Sinus
    // detector tabs.
    required property bool diagnosticMode
    // The diagnostic manager runs its diagnostic mode: the bar stays.
    required property bool inDiagnosticMode

    // The objects the pages show, handed over by the tab.
    readonly property var selectedObjects: props_column.selection.selectedObjects
    readonly property bool modified: props_column.modifiedByUser || priv.layoutModified

    function applyChanges() {
        props_column.applyChanges()
        if (priv.layoutModified)
            priv.layout.applyAudioIoLayout()
    }
    function resetChanges() {
        props_column.resetChanges()
        if (priv.layoutModified)
            priv.layout.resetModel()
    }
    function showIoLayout() { tab_bar.setCurrentIndex(1) }
    // The edits are resolved: the pages, the I/O layout too, show the
    // selection of now.
    function handOver(objects: var) {
        props_column.selection.selectedObjects = objects
        if (priv.layout)
            priv.layout.device = priv.layoutDevice
    }

    spacing: 0
    clip: true

    QtObject {
        id: priv

        // The one object of the live selection, or null.
        readonly property var liveSingle: pages.selection
                                          && pages.selection.selectionState === ObjectSelection.State.SingleObject
                                          ? pages.selection.singleObject : null
        readonly property bool ioLayoutOffered: priv.canManage(priv.liveSingle)
        readonly property int propsState: props_column.selection.selectionState
        readonly property bool showsPage: priv.propsState === ObjectSelection.State.SingleObject
                                          || priv.propsState === ObjectSelection.State.MultipleDevices
        readonly property var propsDevice: props_column.selection.device
        // The live selection's device when it can have an audio I/O layout.
        readonly property var layoutDevice: priv.canManage(priv.liveSingle) ? priv.liveSingle : null
        // The I/O layout page once made, and whether it holds edits.
        readonly property DeviceAudioLayoutArea layout: io_layout_loader.item as DeviceAudioLayoutArea
        readonly property bool layoutModified: !!priv.layout && priv.layout.modified

        // Unsaved layout edits keep the page on their device until the tab
        // has resolved them (handOver).
        onLayoutDeviceChanged: {
            if (priv.layout && !priv.layout.modified)
                priv.layout.device = priv.layoutDevice
        }

        function canManage(object: var): bool {
            return !!object && typeof object.canManageAudioIoLayout === "function" && object.canManageAudioIoLayout()
        }
    }

    HighlightedTabBar {
        id: tab_bar
        objectName: "devicesSideTabBar"

        visible: priv.ioLayoutOffered || pages.inDiagnosticMode
        highlighted: pages.highlighted
        z: 1
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin

        HighlightedTabButton {
            objectName: "devicesPropertiesTab"
            width: implicitWidth
            text: qsTranslate("DevicesTabArea", "Properties")
        }
        HighlightedTabButton {
            id: io_layout_button
            objectName: "devicesIoLayoutTab"
            text: qsTranslate("DevicesTabArea", "I/O Layout")
            visible: priv.ioLayoutOffered
            width: io_layout_button.visible ? io_layout_button.implicitWidth : 0
        }
        HighlightedTabButton {
            objectName: "devicesMetricsTab"
            width: implicitWidth
            text: qsTranslate("DevicesTabArea", "Metrics")
        }
        HighlightedTabButton {
            id: diagnostic_button
            objectName: "devicesDiagnosticTab"
            text: qsTranslate("DevicesTabArea", "Diagnostic")
            visible: pages.diagnosticMode
            width: diagnostic_button.visible ? diagnostic_button.implicitWidth : 0
        }
        HighlightedTabButton {
            id: sinus_button
            objectName: "devicesSinusDetectorTab"
            text: qsTranslate("DevicesTabArea", "Sinus detector")
            visible: pages.diagnosticMode
            width: sinus_button.visible ? sinus_button.implicitWidth : 0
        }
    }

    HighlightedFrame {
        highlighted: pages.highlighted
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: Style.defaultMargin

        // A side narrower than the property panels' least width scrolls
        // sideways, so that Apply, Reset and the fields stay within reach.
        CommonScrollFlickableHorizontal {
            id: page_scroll
            objectName: "devicesSideScroll"
            anchors.fill: parent

            StackLayout {
                id: dev_props_stack_layout
                objectName: "devicesSideStack"

                width: Math.max(page_scroll.width, props_column.leastWidth)
                currentIndex: !priv.showsPage ? -1 : tab_bar.visible ? tab_bar.currentIndex : 0

                DevicesTabPropertiesPage {
                    id: props_column
                    objectName: "devicesPropertiesPage"
                    dialogs: pages.dialogs
                    isCurrent: pages.isCurrent
                    autoApply: pages.autoApply
                }
                // The I/O layout page: the live selection's device (see
                // layoutDevice), from the one it is made with on. A device
                // without a layout, chosen while the page is shown, brings the
                // Properties page back.
                Loader {
                    id: io_layout_loader
                    readonly property bool shown: dev_props_stack_layout.currentIndex === 1
                    active: false
                    sourceComponent: DeviceAudioLayoutArea {
                        id: io_layout_area
                        objectName: "devicesIoLayoutArea"

                        Component.onCompleted: io_layout_area.device = priv.layoutDevice
                        onDeviceChanged: {
                            if (tab_bar.currentIndex === 1 && !priv.canManage(io_layout_area.device))
                                tab_bar.setCurrentIndex(0)
                        }
                        onApplyPressed: io_layout_area.applyAudioIoLayout()

                        // A change of the device's connections shows in the rows
                        // unless they hold edits.
                        Connections {
                            target: io_layout_area.device

                            function onConnectionsChanged() {
                                if (!io_layout_area.modified)
                                    io_layout_area.resetModel()
                            }
                        }
                    }
                    onShownChanged: {
                        if (io_layout_loader.shown)
                            io_layout_loader.active = true
                    }
                }
                // The Metrics page: it has the device only while it is shown, and
                // fetches only while the tab is current too.
                Loader {
                    id: metrics_tab_area
                    readonly property bool shown: dev_props_stack_layout.currentIndex === 2
                    active: false
                    sourceComponent: DeviceMetricsArea {
                        objectName: "devicesMetricsArea"
                        device: metrics_tab_area.shown ? priv.propsDevice : null
                        isCurrent: pages.isCurrent && metrics_tab_area.shown
                    }
                    onShownChanged: {
                        if (metrics_tab_area.shown)
                            metrics_tab_area.active = true
                    }
                }
                // The Diagnostic page: the device only while it is shown. Made
                // when first shown and kept, so that its edit mode outlives a
                // visit to another page.
                Loader {
                    id: diagnostic_tab_area
                    objectName: "devicesDiagnosticArea"
                    readonly property DeviceObject device: dev_props_stack_layout.currentIndex === 3
                                                           ? priv.propsDevice as DeviceObject : null
                    active: false
                    sourceComponent: DiagnosticTabArea {
                        objectName: "devicesDiagnosticTabArea"
                        device: diagnostic_tab_area.device
                    }
                    onDeviceChanged: {
                        if (diagnostic_tab_area.device !== null)
                            diagnostic_tab_area.active = true
                    }
                }
                // The Sinus detector page: the selected device only while it is
                // shown. Made when first shown and kept, so that its edit mode
                // and its table's selection outlive a visit to another page.
                Loader {
                    id: sinus_detector_tab_area
                    objectName: "devicesSinusDetectorArea"
                    readonly property bool shown: dev_props_stack_layout.currentIndex === 4
                    readonly property DeviceObject selectedDevice: sinus_detector_tab_area.shown
                                                                   ? priv.propsDevice as DeviceObject : null
                    active: false
                    sourceComponent: SinusDetectorTabArea {
                        objectName: "devicesSinusDetectorTabArea"
                        selectedDevice: sinus_detector_tab_area.selectedDevice
                        isCurrent: pages.isCurrent && sinus_detector_tab_area.shown
                    }
                    onShownChanged: {
                        if (sinus_detector_tab_area.shown)
                            sinus_detector_tab_area.active = true
                    }
                }
            }
        }
    }
}
