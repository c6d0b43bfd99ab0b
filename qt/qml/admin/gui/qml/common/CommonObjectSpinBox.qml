// Body of Common.ObjectSpinBox (being built).
import QtQuick
import QtQuick.Controls

SpinBox {
}
