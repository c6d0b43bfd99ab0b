// One 20 x 20 status icon of a row: the white picture on a selected or dark
// background (`isWhite`), else the black one. An empty source draws nothing
// but keeps the place, so the icons of a row stay in their columns.
import QtQuick

Image {
    required property bool isWhite

    width: 20
    height: 20
    fillMode: Image.PreserveAspectFit
}
