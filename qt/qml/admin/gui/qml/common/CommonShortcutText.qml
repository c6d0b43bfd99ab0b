// Body of Common.ShortcutText (being built).
import QtQuick

Text {
}
