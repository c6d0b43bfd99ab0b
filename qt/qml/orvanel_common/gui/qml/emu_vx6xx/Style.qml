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

    // Every role of Qt 6.4's palette (which has no `accent`), in all groups.
    readonly property Palette lightPalette: Palette {
        active {
            alternateBase: "#F7F7F7"
            base: "#FFFFFF"
            brightText: "#F6F6F6"
            button: "#EEEEEE"
            buttonText: "#000000"
            dark: "#8B8B8B"
            highlight: "#0078D7"
            highlightedText: "#FFFFFF"
            light: "#FEFEFE"
            link: "#37A0FF"
            linkVisited: "#847DD0"
            mid: "#B6B6B6"
            midlight: "#CDCDCD"
            placeholderText: "#777777"
            shadow: "#000000"
            text: "#2A2A2A"
            toolTipBase: "#FFFCDF"
            toolTipText: "#414034"
            window: "#EEEEEE"
            windowText: "#2A2A2A"
        }
        inactive {
            alternateBase: "#F0F0F0"
            base: "#FFFFFF"
            brightText: "#F6F6F6"
            button: "#EEEEEE"
            buttonText: "#000000"
            dark: "#A0A0A0"
            highlight: "#8B8B8B"
            highlightedText: "#FFFFFF"
            light: "#FFFFFF"
            link: "#37A0FF"
            linkVisited: "#847DD0"
            mid: "#B6B6B6"
            midlight: "#CDCDCD"
            placeholderText: "#777777"
            shadow: "#000000"
            text: "#000000"
            toolTipBase: "#FFFCDF"
            toolTipText: "#414034"
            window: "#EEEEEE"
            windowText: "#2A2A2A"
        }
        disabled {
            alternateBase: "#E7E7E7"
            base: "#F0F0F0"
            brightText: "#FFFFFF"
            button: "#F0F0F0"
            buttonText: "#787878"
            dark: "#BBBBBB"
            highlight: "#BED2E5"
            highlightedText: "#FFFFFF"
            light: "#F2F2F2"
            link: "#9BC1E3"
            linkVisited: "#C0BEDA"
            mid: "#C5C5C5"
            midlight: "#DADADA"
            placeholderText: "#BFBFBF"
            shadow: "#9C9C9C"
            text: "#787878"
            toolTipBase: "#FBFBE6"
            toolTipText: "#B4B2A1"
            window: "#EEEEEE"
            windowText: "#ABABAB"
        }
    }
    readonly property Palette darkPalette: Palette {
        active {
            alternateBase: "#2A2A2A"
            base: "#212121"
            brightText: "#090909"
            button: "#2D2D2D"
            buttonText: "#FFFFFF"
            dark: "#838383"
            highlight: "#51BBEA"
            highlightedText: "#000000"
            light: "#303030"
            link: "#419FEA"
            linkVisited: "#7C48BE"
            mid: "#646464"
            midlight: "#5A5A5A"
            placeholderText: "#777777"
            shadow: "#C6C6C6"
            text: "#FFFFFF"
            toolTipBase: "#3C310A"
            toolTipText: "#D9C783"
            window: "#3C3C3C"
            windowText: "#D5D5D5"
        }
        inactive {
            alternateBase: "#2A2A2A"
            base: "#212121"
            brightText: "#090909"
            button: "#2D2D2D"
            buttonText: "#FFFFFF"
            dark: "#838383"
            highlight: "#838383"
            highlightedText: "#000000"
            light: "#303030"
            link: "#419FEA"
            linkVisited: "#7C48BE"
            mid: "#646464"
            midlight: "#5A5A5A"
            placeholderText: "#777777"
            shadow: "#C6C6C6"
            text: "#FFFFFF"
            toolTipBase: "#3C310A"
            toolTipText: "#D9C783"
            window: "#3C3C3C"
            windowText: "#D5D5D5"
        }
        disabled {
            alternateBase: "#343434"
            base: "#3C3C3C"
            brightText: "#DFDFDF"
            button: "#3C3C3C"
            buttonText: "#9D9D9D"
            dark: "#5F5F5F"
            highlight: "#3A748D"
            highlightedText: "#000000"
            light: "#393939"
            link: "#5784A8"
            linkVisited: "#6E558D"
            mid: "#282828"
            midlight: "#5A5A5A"
            placeholderText: "#777777"
            shadow: "#ADADAD"
            text: "#9D9D9D"
            toolTipBase: "#594F2A"
            toolTipText: "#A79D79"
            window: "#3C3C3C"
            windowText: "#9D9D9D"
        }
    }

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
