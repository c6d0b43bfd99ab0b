// The device side of the single-object device and abonent panel, as the
// pieces its host places: `DevicePropertiesComponents.CommonProperties`,
// `.AdditionalProperties` (inside the former), `.Vox` and `.Audio`. This
// item shows nothing itself. Every editor writes into the bound object's
// edit buffer; the host applies or resets it. Each piece is a file of its
// own that keeps this component's translation context.
import QtQuick
import admin.gui

Item {
    component CommonProperties: DevicePropertiesCommon {}
    component AdditionalProperties: DevicePropertiesAdditional {}
    component Vox: DevicePropertiesVox {}
    component Audio: DevicePropertiesAudio {}
}
