// The panel style: the colours, font sizes and fixed sizes of the emulated
// front panels, in a light and a dark variant, and the size of each panel
// model's area. Files read it as `OrvCommonUi.Style`.
//
// Only the light scheme selects the light colours: the application's
// colour-scheme hint when it reports one, else `colorScheme` (which the main
// window's theme switch writes); any other value, a written Unknown too,
// selects the dark ones. Every colour is a binding, so a scheme switch
// recolours every bound item at once.
pragma Singleton
import QtQuick
import orvanel_common.gui as OrvCommonUi

QtObject {
    id: style

    // The panels' own state colours, beside the palette roles (which these
    // groups leave unset).
    component OrvanelColorGroup: ColorGroup {
        property color highlightBaseRed: "#FFDEDC"
        property color highlightBaseGreen: "#E4FFD7"
        property color highlightBaseBlue: "#C9E7FF"
        property color greenText: "#108512"
        property color redText: "#FB1D32"
        property color lampRed: "#FB1D32"
        property color lampGreen: "#3AB500"
        property color lampYellow: "#F4DC00"
        property color lampGrey: "#B6B6B6"
    }

    readonly property OrvanelColorGroup lightActiveColorGroup: OrvanelColorGroup {
        lampRed: "#FF5D5D"
    }
    readonly property OrvanelColorGroup darkActiveColorGroup: OrvanelColorGroup {
        highlightBaseRed: "#5E2E2E"
        highlightBaseGreen: "#1B5500"
        highlightBaseBlue: "#3D464D"
        greenText: "#48DF00"
        redText: "#FF6948"
        lampRed: "#D14747"
        lampGreen: "#60A141"
        lampYellow: "#C7B300"
        lampGrey: "#828282"
    }

    // One palette per theme, made from the tables both styles share.
    readonly property Palette lightPalette: OrvCommonUi.LightPalette {}
    readonly property Palette darkPalette: OrvCommonUi.DarkPalette {}

    property int colorScheme: OrvCommonUi.ColorSchemeHint.colorScheme !== OrvCommonUi.ColorSchemeHint.Unknown
                              ? OrvCommonUi.ColorSchemeHint.colorScheme : OrvCommonUi.ColorSchemeHint.Light
    property OrvanelColorGroup colorGroup: style.isLight() ? lightActiveColorGroup : darkActiveColorGroup
    property Palette palette: style.isLight() ? lightPalette : darkPalette

    // General.
    property color backgroundColor: palette.window
    property color separatorLineColor: palette.mid
    property color commonRectColor: palette.window
    property color commonButtonColor: palette.button
    property color commonButtonReleaseColor: palette.mid
    property color commonButtonHoverColor: palette.highlight
    property color commonButtonPressColor: palette.midlight
    property color commonButtonFontColor: palette.buttonText
    property color commonButtonFontPressColor: palette.highlightedText
    property color commonLabelColor: palette.text
    property color commonDisabledLabelColor: palette.disabled.text
    property color commonCheckboxColor: palette.midlight
    property color commonCheckboxBackgroundColor: palette.mid
    property color commonCheckboxFontColor: palette.windowText
    property color gainColor: commonButtonReleaseColor
    property color commonCheckboxClickColor: colorGroup.lampRed
    property color okStatusColor: colorGroup.lampGreen
    property color warningStatusColor: colorGroup.lampYellow
    property color errorStatusColor: colorGroup.lampRed
    readonly property color screenEraseColor: "black"
    readonly property color screenDrawColor: "lightgray"
    readonly property int commonLabelPixelSize: 14
    readonly property int pageLabelPixelSize: 12
    readonly property int indicatorPixelSize: 10

    // Colouring of the control elements.
    property color commonButtonHeldColor: colorGroup.highlightBaseGreen
    property color joystickMenuColor: colorGroup.highlightBaseRed
    property color joystickControlColor: colorGroup.highlightBaseBlue
    property color joystickFreeChannelColor: palette.base
    property color commonButtonHeldBorderColor: colorGroup.lampGreen
    property color joystickMenuBorderColor: colorGroup.lampRed
    property color joystickControlBorderColor: palette.highlight
    property color joystickFreeChannelBorderColor: palette.mid

    // The settings section.
    readonly property int settingTextPixelSize: 20
    property color settingTextColor: palette.text
    property color settingTextBorderColor: palette.midlight
    property color settingDisabledTextColor: palette.disabled.text
    property color settingDisabledTextBorderColor: palette.disabled.midlight
    property color pageBackgroundColor: palette.window
    property color pageBorderColor: palette.mid
    readonly property string pageTitleFontFamaly: "Segoe UI"
    readonly property int pageTitlePixelSize: 14
    readonly property int tableTextPixelSize: 12
    readonly property int settingPageTitlePixelSize: 16
    readonly property int abonentCellWidth: 350

    // The display elements.
    readonly property int itemMinHeight: 150
    readonly property int itemMaxHeight: 150
    property bool showSlotBorder: true

    // The height and the width of each panel model's area, in pixels.
    enum AreaHeight {
        VX604 = 379,
        VX607 = 379,
        VX601 = 179,
        VX602 = 179,
        VX603 = 179,
        VX603BP = 179,
        VX605 = 179,
        VX608 = 334,
        VX610 = 179,
        VX612 = 179,
        VX616 = 334,
        VX616S = 334,
        VX620 = 179,
        VX624 = 334,
        VX632 = 319,
        VX640 = 319,
        VX640T = 319
    }
    enum AreaWidth {
        VX604 = 1600,
        VX607 = 1152,
        VX601 = 852,
        VX602 = 568,
        VX603 = 870,
        VX603BP = 908,
        VX605 = 852,
        VX608 = 540,
        VX610 = 792,
        VX612 = 1408,
        VX616 = 810,
        VX616S = 810,
        VX620 = 1592,
        VX624 = 1416,
        VX632 = 1560,
        VX640 = 1560,
        VX640T = 1582
    }

    // The hint decides when it reports a scheme; only Light is light.
    function isLight(): bool {
        const hint = OrvCommonUi.ColorSchemeHint.colorScheme;
        const scheme = hint !== OrvCommonUi.ColorSchemeHint.Unknown ? hint : style.colorScheme;
        return scheme === OrvCommonUi.ColorSchemeHint.Light;
    }
}
