// The edit form of one custom attribute: its id, its Russian and English
// titles and where it applies. The form edits a copy: nothing reaches the
// server until the page sends what `values()` gives. In create mode
// (`attribute` null) the id is typed here and must be free; once created an
// attribute keeps its id.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: form

    // The attribute being edited (a map of the data manager's list); null
    // while a new one is created.
    property var attribute: null
    // The attributes the server holds: a new id must be none of theirs.
    property var attributes: []

    readonly property bool createMode: !form.attribute

    readonly property bool modified: {
        const kept = form.attribute
        if (!kept)
            return id_field.text !== "" || title_ru_field.text !== "" || title_en_field.text !== ""
                    || filter_box.checked || abonents_box.checked || devices_box.checked || groups_box.checked
        return id_field.text !== String(kept.id ?? "")
                || title_ru_field.text !== String(kept.titleRu ?? "")
                || title_en_field.text !== String(kept.titleEn ?? "")
                || filter_box.checked !== (kept.enableFilter === true)
                || abonents_box.checked !== (kept.enableForAbonents === true)
                || devices_box.checked !== (kept.enableForDevices === true)
                || groups_box.checked !== (kept.enableForGroups === true)
    }
    // Exact: another case or a blank more makes another id.
    readonly property bool createdAttributeIdAlreadyExists: {
        const id = id_field.text
        return form.createMode && id !== "" && form.attributes.some(other => other.id === id)
    }
    readonly property bool hasId: id_field.text !== ""
    readonly property bool atLeastOneTitle: title_ru_field.text !== "" || title_en_field.text !== ""
    // The filter alone puts the attribute on nothing.
    readonly property bool atLeastOneEnabled: abonents_box.checked || devices_box.checked || groups_box.checked
    readonly property bool valid: form.hasId && !form.createdAttributeIdAlreadyExists && form.atLeastOneTitle
                                  && form.atLeastOneEnabled

    // Shows `attr` (null: an empty create form).
    function setAttribute(attr: var) {
        form.attribute = attr
        form.reset()
    }

    // Every field takes the attribute's value again; a create form empties.
    function reset() {
        const kept = form.attribute
        id_field.showText(kept ? String(kept.id ?? "") : "")
        title_ru_field.showText(kept ? String(kept.titleRu ?? "") : "")
        title_en_field.showText(kept ? String(kept.titleEn ?? "") : "")
        filter_box.checked = kept ? kept.enableFilter === true : false
        abonents_box.checked = kept ? kept.enableForAbonents === true : false
        devices_box.checked = kept ? kept.enableForDevices === true : false
        groups_box.checked = kept ? kept.enableForGroups === true : false
    }

    // The record the server is sent.
    function values(): var {
        return {
            "id": id_field.text,
            "titleRu": title_ru_field.text,
            "titleEn": title_en_field.text,
            "enableFilter": filter_box.checked,
            "enableForAbonents": abonents_box.checked,
            "enableForDevices": devices_box.checked,
            "enableForGroups": groups_box.checked
        }
    }

    spacing: 10

    // Rows 1 and 2: the id with its messages, then the two titles.
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 10
        columnSpacing: 12

        FieldColumn {
            SettingsLabel {
                text: qsTr("ID")
                state: form.hasId && !form.createdAttributeIdAlreadyExists ? "" : "invalid"
            }
            CommonOrvTextField {
                id: id_field
                objectName: "idField"
                Layout.fillWidth: true
                selectByMouse: true
                readOnly: !form.createMode
            }
        }
        FieldColumn {
            Layout.alignment: Qt.AlignBottom | Qt.AlignLeft

            RedMessage {
                objectName: "noIdMessage"
                text: qsTr("Attribute should have ID")
                visible: !form.hasId
            }
            RedMessage {
                objectName: "idExistsMessage"
                text: qsTr("Attribute with this ID already exists")
                visible: form.createdAttributeIdAlreadyExists
            }
        }
        FieldColumn {
            SettingsLabel {
                text: qsTr("Title (Russian)")
            }
            CommonOrvTextField {
                id: title_ru_field
                objectName: "titleRuField"
                Layout.fillWidth: true
                selectByMouse: true
            }
        }
        FieldColumn {
            SettingsLabel {
                text: qsTr("Title (English)")
            }
            CommonOrvTextField {
                id: title_en_field
                objectName: "titleEnField"
                Layout.fillWidth: true
                selectByMouse: true
            }
        }
    }

    // Row 3.
    RedMessage {
        objectName: "noTitleMessage"
        text: qsTr("Attribute should have at least one title")
        visible: !form.atLeastOneTitle
    }

    // Rows 4 to 7: where the attribute applies.
    GridLayout {
        columns: 2
        rowSpacing: 10
        columnSpacing: 10

        SettingsLabel {
            text: qsTr("Enable filter")
            Layout.preferredWidth: 205
        }
        CommonOrvAdminCheckBox {
            id: filter_box
            objectName: "filterBox"
        }
        SettingsLabel {
            text: qsTr("Enable for abonents")
            Layout.preferredWidth: 205
        }
        CommonOrvAdminCheckBox {
            id: abonents_box
            objectName: "abonentsBox"
        }
        SettingsLabel {
            text: qsTr("Enable for devices")
            Layout.preferredWidth: 205
        }
        CommonOrvAdminCheckBox {
            id: devices_box
            objectName: "devicesBox"
        }
        SettingsLabel {
            text: qsTr("Enable for groups")
            Layout.preferredWidth: 205
        }
        CommonOrvAdminCheckBox {
            id: groups_box
            objectName: "groupsBox"
        }
    }

    // Row 8.
    RedMessage {
        objectName: "noneEnabledMessage"
        text: qsTr("Attribute should be enabled for at least one data type")
        visible: !form.atLeastOneEnabled
    }

    // A label above its control, in one of two equally wide columns.
    component FieldColumn: ColumnLayout {
        spacing: 2
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    // A rule the form breaks, in red.
    component RedMessage: Label {
        color: Style.redText
        font.pixelSize: Style.pageLabelPixelSize
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
}
