// The face of one button of the matrix layout grid: the raised or pushed
// picture, the overlay of its state, the strip of its connection, test-mode
// and VU pictures, its title lines, and the veil of a search it does not
// match. The cell that holds it says what to draw; the face keeps no state
// of its own but its flashing. As an inline component of the cell's file it
// would cost each cell a creation context all the same.
pragma ComponentBehavior: Bound
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: face

    property bool pressed: false
    property string themeSuffix: ""
    property int effectState: MatrixLayoutButtonsArea.EffectState.WithoutEffect
    property color blendColor: "transparent"
    property real staticOpacity: 0.4
    property int searchState: MatrixLayoutButtonsArea.SearchState.NoSearch
    property string connectionPicture: ""
    property int testMode: OrvCommonUi.Enums.ETestMode.Off
    property var vuIndicator: undefined
    property string titleText: ""
    property string prefixText: ""
    property color titleColor: face.palette.shadow
    property int textPixelSize: 14
    // The overlay's opacity while it flashes.
    property real flashOpacity

    BorderImage {
        objectName: "fieldButtonImage"
        anchors.fill: parent
        border.left: 14
        border.top: 32
        border.right: 14
        border.bottom: 14
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch
        source: (face.pressed ? Icons.fieldButtonPush : Icons.fieldButtonRest) + face.themeSuffix
    }

    Rectangle {
        objectName: "fieldButtonEffect"
        anchors.fill: parent
        radius: 6
        visible: face.effectState !== MatrixLayoutButtonsArea.EffectState.WithoutEffect
        color: face.blendColor
        opacity: face.effectState === MatrixLayoutButtonsArea.EffectState.Flashing ? face.flashOpacity
                                                                                    : face.staticOpacity
    }

    SequentialAnimation on flashOpacity {
        running: face.effectState === MatrixLayoutButtonsArea.EffectState.Flashing
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 0.4; duration: 500 }
        NumberAnimation { from: 0.4; to: 0; duration: 500 }
    }

    Item {
        id: strip
        width: face.width
        height: 32

        Item {
            width: strip.width / 3
            height: strip.height
            Image {
                objectName: "fieldButtonConnection"
                anchors.centerIn: parent
                sourceSize.width: 20
                sourceSize.height: 20
                source: face.connectionPicture
            }
        }
        Item {
            x: strip.width / 3
            width: strip.width / 3
            height: strip.height
            CommonLoopAndToneRedImage {
                anchors.centerIn: parent
                testMode: face.testMode
            }
        }
        Item {
            x: strip.width * 2 / 3
            width: strip.width / 3
            height: strip.height
            CommonVuIndicator {
                anchors.centerIn: parent
                vuType: face.vuIndicator
                imageSizePathPart: "20"
            }
        }
    }

    // The lines in the middle of the face below the strip.
    Column {
        anchors.horizontalCenter: face.horizontalCenter
        y: strip.height + Math.max((face.height - strip.height - height) / 2, 0)
        width: face.width - 8

        Text {
            objectName: "fieldButtonTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: face.textPixelSize
            color: face.titleColor
            text: face.titleText
        }
        Text {
            objectName: "fieldButtonPrefix"
            width: parent.width
            visible: face.prefixText !== ""
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: face.textPixelSize
            color: face.palette.shadow
            text: face.prefixText
        }
    }

    Rectangle {
        objectName: "fieldButtonSearchVeil"
        anchors.fill: parent
        radius: 6
        visible: face.searchState === MatrixLayoutButtonsArea.SearchState.SearchNotFound
        color: face.palette.midlight
        opacity: 0.7
    }
}
