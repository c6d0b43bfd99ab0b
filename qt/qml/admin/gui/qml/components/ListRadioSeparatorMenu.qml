// The radio submenu whose value list also holds separators: a record's
// "delegateRole" is "item" for a choice and "separator" for a line.
import admin.gui

ListRadioMenu {
    separatorRecords: true
}
