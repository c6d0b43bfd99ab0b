// The building blocks of one abonent's properties that the device-and-abonent
// panel places in its groups: `CommonProperties` (identity, title,
// activation, channel, comment, matrix group, mutes, alias, logging, muting on
// the device, the custom attributes and the matrix flags) and
// `SoundProcessing` (echo canceller, noise reduction, gain control,
// transient suppression, processor reboot interval and the noise gate).
// Both edit one abonent object, whose edit buffer takes every change; the
// host applies or resets it. This item shows nothing itself; the blocks'
// bodies are files of their own.
import QtQuick
import admin.gui

Item {
    component CommonProperties: AbonentCommonProperties {}
    component SoundProcessing: AbonentSoundProcessing {}
}
