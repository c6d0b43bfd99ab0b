// Body of Common.FitContentButton (being built).
import QtQuick
import QtQuick.Controls

Button {
}
