// Asks where to write a CSV export of the devices; the owner reads
// `selectedFile` and `filtered` when it is accepted.
import QtQuick
import admin.gui

CommonExportFileDialog {
    // True: the export covers the displayed rows only.
    property bool filtered: false

    title: filtered ? qsTranslate("Common", "Export displayed devices to CSV file")
                    : qsTranslate("Common", "Export all devices to CSV file")
    defaultSuffix: "csv"
    nameFilters: [qsTranslate("Common", "Comma separated values file (*.csv)")]
}
