// Body of Common.OrvButton (being built).
import QtQuick
import QtQuick.Controls

Button {
}
