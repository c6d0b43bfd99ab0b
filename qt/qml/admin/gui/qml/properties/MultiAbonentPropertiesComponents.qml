// The building blocks of the panel of several abonents:
// `MultiCommonProperties` (gains, activation, mutes, logging, auto mute,
// database logging and the custom attributes) and
// `MultiSoundProcessingProperties` (echo canceller, noise suppression, gain
// controller, transient suppression, processor reboot interval and the
// noise gate), both over the abonents' aggregate, which holds every edit
// until its host applies or resets it. This item shows nothing itself; the
// blocks' bodies are files of their own, and the files of this module place
// those (the linter of Qt 6.4 resolves no inline component of another
// file).
import QtQuick
import admin.gui

Item {
    component MultiCommonProperties: MultiAbonentCommonProperties {}
    component MultiSoundProcessingProperties: MultiAbonentSoundProcessingProperties {}
}
