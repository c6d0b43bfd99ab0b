// Body of Common.DimDialog (being built).
import QtQuick
import QtQuick.Controls

Dialog {
}
