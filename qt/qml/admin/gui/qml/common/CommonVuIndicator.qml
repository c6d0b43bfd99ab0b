// The audio-activity (VU) picture of one VU icon value: `vuType` the value,
// `imageSizePathPart` the size as the pictures' names write it ("20" or
// "32"). Values with no picture of their own (none, muted, listening or
// talking alone, no signal, the FB and FF values) and anything that is no
// VU icon value show nothing.
//
// The dark pictures follow the scheme the way every colour does, through
// `Style`'s rule (the application's hint when it reports one, else the
// theme the user chose; an unknown hint counts as light), so a theme switch
// swaps the picture at once.
//
// `isWhite` draws the white pictures instead, for a row whose selection
// colour would swallow the blue and green ones; the owner decides when, by
// the rule its other row pictures follow.
//
// The source has no extension: the image loader finds the file by trying
// its formats' extensions. Its size is the picture's: 20 x 20 for "20";
// for "32" 32 x 32 the mono pictures and 34 x 32 the pairs.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Image {
    id: root

    property var vuType: OrvCommonUi.Enums.VuIconValue.ListeningTalkingIdle
    property string imageSizePathPart: "32"
    property string theme: Style.isLight() ? "" : "_dark"
    property bool isWhite: false

    readonly property string folder: "qrc:/qt/qml/admin/gui/qml/resources/images/vu_indicators/"

    // The stem of a value's pictures, and whether its name comes before the
    // size ("DialogueOutSignal32") rather than after it ("32MonoInIdle");
    // null: no picture.
    function stemOf(value: var): var {
        const V = OrvCommonUi.Enums.VuIconValue
        switch (value) {
        case V.DialogueOutSignal: return { name: "DialogueOutSignal", nameFirst: true }
        case V.DialogueInSignal: return { name: "DialogueInSignal", nameFirst: true }
        case V.ListeningTalking: return { name: "ListeningTalking", nameFirst: true }
        case V.ListeningTalkingIdle: return { name: "ListeningTalkingIdle", nameFirst: true }
        case V.MonoInIdle: return { name: "MonoInIdle", nameFirst: false }
        case V.MonoInSignal: return { name: "MonoInSignal", nameFirst: false }
        case V.MonoOutIdle: return { name: "MonoOutIdle", nameFirst: false }
        case V.MonoOutSignal: return { name: "MonoOutSignal", nameFirst: false }
        case V.StereoInLeftIdleRightIdle: return { name: "StereoInLeftIdleRightIdle", nameFirst: false }
        case V.StereoInLeftIdleRightSignal: return { name: "StereoInLeftIdleRightSignal", nameFirst: false }
        case V.StereoInLeftSignalRightIdle: return { name: "StereoInLeftSignalRightIdle", nameFirst: false }
        case V.StereoInLeftSignalRightSignal: return { name: "StereoInLeftSignalRightSignal", nameFirst: false }
        case V.StereoOutLeftIdleRightIdle: return { name: "StereoOutLeftIdleRightIdle", nameFirst: false }
        case V.StereoOutLeftIdleRightSignal: return { name: "StereoOutLeftIdleRightSignal", nameFirst: false }
        case V.StereoOutLeftSignalRightIdle: return { name: "StereoOutLeftSignalRightIdle", nameFirst: false }
        case V.StereoOutLeftSignalRightSignal: return { name: "StereoOutLeftSignalRightSignal", nameFirst: false }
        case V.StereoIOInIdleOutIdle: return { name: "StereoIOInIdleOutIdle", nameFirst: false }
        case V.StereoIOInIdleOutSignal: return { name: "StereoIOInIdleOutSignal", nameFirst: false }
        case V.StereoIOInSignalOutIdle: return { name: "StereoIOInSignalOutIdle", nameFirst: false }
        case V.StereoIOInSignalOutSignal: return { name: "StereoIOInSignalOutSignal", nameFirst: false }
        default: return null
        }
    }

    fillMode: Image.PreserveAspectFit
    source: {
        const stem = root.stemOf(root.vuType)
        if (stem === null)
            return ""
        return root.folder + (stem.nameFirst ? stem.name + root.imageSizePathPart
                                             : root.imageSizePathPart + stem.name)
               + (root.isWhite ? "_white" : root.theme)
    }
}
