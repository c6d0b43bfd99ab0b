// Body of Common.OrvTextField (being built).
import QtQuick
import QtQuick.Controls

TextField {
}
