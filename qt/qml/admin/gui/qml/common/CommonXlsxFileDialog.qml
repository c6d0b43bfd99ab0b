// Asks where to write an xlsx export; the owner reads `selectedFile` and
// `entryType` (the kind of entry whose rows it exports) when it is accepted.
import QtQuick
import admin.gui

CommonExportFileDialog {
    // Chooses the title only.
    property bool filtered: true
    property var entryType: Enums.EntryType.Abonent

    title: filtered ? qsTranslate("Common", "Export into .xlsx file")
                    : qsTranslate("Common", "Export all records to xlsx file")
    defaultSuffix: "xlsx"
    nameFilters: [qsTranslate("Common", "Microsoft Excel Open Xml Spreadsheet (*.xlsx)")]
}
