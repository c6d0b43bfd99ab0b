// Body of Common.ReadOnlyTextField (being built).
import QtQuick
import QtQuick.Controls

TextField {
}
