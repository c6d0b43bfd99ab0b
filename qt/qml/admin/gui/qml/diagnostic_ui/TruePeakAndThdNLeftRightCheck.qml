// Placeholder: the panel's rows come with its own change.
import QtQuick
import admin.gui

CommonTest {
}
