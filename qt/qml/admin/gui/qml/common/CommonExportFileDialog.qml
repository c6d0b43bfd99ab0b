// What the export dialogs share: a save dialog with Save and Cancel that
// opens in the user's documents folder and gives a name typed without an
// extension the suffix of its one name filter.
import QtCore
import QtQuick
import QtQuick.Dialogs

FileDialog {
    id: dialog

    // Starts in the first of `folders`; with none the folder stays unset and
    // the dialog opens where the platform puts it.
    function startIn(folders: list<url>) {
        if (folders.length > 0)
            currentFolder = folders[0]
    }

    fileMode: FileDialog.SaveFile
    acceptLabel: qsTranslate("Common", "Save")
    rejectLabel: qsTranslate("Common", "Cancel")

    // Qt 6.4's own dialog (used where the platform has none) hands back a
    // bare path instead of a file URL, and resolves a name typed with its
    // extension against the working folder: the owner gets the chosen name,
    // with the suffix, in the folder the user looked at. A file URL (from a
    // native dialog) is kept as it is. Declared here, this handler runs
    // before the owner's.
    onAccepted: {
        const chosen = String(selectedFile)
        if (chosen.startsWith("file:"))
            return
        let name = chosen.substring(chosen.lastIndexOf("/") + 1)
        if (name.indexOf(".") < 0)
            name += "." + defaultSuffix
        const folder = String(currentFolder)
        selectedFile = (folder.endsWith("/") ? folder : folder + "/") + name
    }

    Component.onCompleted: startIn(StandardPaths.standardLocations(StandardPaths.DocumentsLocation))
}
