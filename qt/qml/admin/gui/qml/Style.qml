// The colours and common sizes of every view of the administrator.
//
// The main window takes `palette` as its own, so every control inherits the
// palette of the current theme; views read the named colours and sizes here,
// the client's state colours through `colorGroup`, and a palette role they
// do not inherit through `palette`.
//
// Only the light scheme selects the light palette and colour group: the
// application's colour-scheme hint when it reports one, else `colorScheme`
// (which the main window's theme switch writes); any other value selects the
// dark ones. Every colour is a binding, so a scheme switch recolours the
// shown views at once.
pragma Singleton
import QtQuick
import orvanel_common.gui as OrvCommonUi

QtObject {
    id: style

    // The client's own state colours, beside the palette roles (which these
    // groups leave unset).
    component OrvanelColorGroup: ColorGroup {
        property color highlightBaseRed: "#FFDEDC"
        property color highlightBaseGreen: "#E4FFD7"
        property color highlightBaseBlue: "#C9E7FF"
        property color greenText: "#108512"
        property color redText: "#FB1D32"
        property color orangeText: "#E88B00"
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
        orangeText: "#F5970A"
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

    property color activeBkgColor: colorGroup.highlightBaseGreen
    property color inactiveBkgColor: colorGroup.highlightBaseRed
    property color filterFoundColor: colorGroup.highlightBaseGreen
    property color filterNotFoundColor: colorGroup.highlightBaseRed
    property color errorTextBkgColor: colorGroup.highlightBaseRed
    property color deviceEnabledDisconnectedColor: colorGroup.redText
    property color deviceEnabledConnectedColor: colorGroup.greenText
    property color deviceDisabledDisconnectedColor: colorGroup.lampRed
    property color deviceDisabledConnectedColor: colorGroup.lampGreen
    property color deviceNotConfiguredColor: colorGroup.lampGrey
    property color notConfiguredColor: colorGroup.lampGrey
    property color disconnectedColor: colorGroup.redText
    property color connectedColor: colorGroup.greenText
    property color buttonCheckedColor: palette.alternateBase
    property color errorButtonBkgColor: colorGroup.highlightBaseRed
    property color errorButtonTxtColor: colorGroup.redText
    property color warningButtonBkgColor: Qt.darker(colorGroup.highlightBaseRed, 1.4 / 1.08)
    property color warningButtonTxtColor: Qt.darker(colorGroup.redText, 1.4 / 1.08)
    property color redText: colorGroup.redText
    property color greenText: colorGroup.greenText
    property color highlightBaseGreen: colorGroup.highlightBaseGreen
    property color highlightBaseRed: colorGroup.highlightBaseRed
    property color highlightBaseBlue: colorGroup.highlightBaseBlue
    property color lampGreen: colorGroup.lampGreen
    property color lampRed: colorGroup.lampRed
    property color lampYellow: colorGroup.lampYellow
    property color lampGrey: colorGroup.lampGrey
    property color managerMatrixButtonsIconColor: palette.dark
    property color pageHeaderColor: Qt.lighter(palette.window, 1.03)
    property color pageBackgroundColor: palette.window
    property color pageBorderColor: palette.mid

    readonly property int lampWidth: 16
    readonly property int tableTextPixelSize: 14
    readonly property int defaultControlHeight: 24
    // In average character widths of the table font.
    readonly property int defaultTableTextWidth: 10
    readonly property int pageLabelPixelSize: 12
    readonly property int pageTitlePixelSize: 14
    readonly property int settingPageTitlePixelSize: 14
    readonly property int defaultLayoutSpacing: 5
    readonly property int defaultMargin: 8
    readonly property int itemsMargin: 3
    readonly property real settingsLeftMargin: 31
    readonly property real settingsLeftSecondMargin: 26
    readonly property int settingPaneMinimumWidth: 450
    readonly property int managerMatrixButtonsHeight: 54

    // The hint decides when it reports a scheme; only Light is light.
    function isLight(): bool {
        const hint = OrvCommonUi.ColorSchemeHint.colorScheme;
        const scheme = hint !== OrvCommonUi.ColorSchemeHint.Unknown ? hint : style.colorScheme;
        return scheme === OrvCommonUi.ColorSchemeHint.Light;
    }

    // Black or white, whichever has the higher contrast with `background`
    // (by their relative luminance): text on a colour a user chose, dark
    // or light, always reads at a ratio of at least 4.5 to 1.
    function textColorOn(background: color): color {
        const channel = value => value <= 0.03928 ? value / 12.92 : Math.pow((value + 0.055) / 1.055, 2.4)
        const luminance = 0.2126 * channel(background.r) + 0.7152 * channel(background.g)
                          + 0.0722 * channel(background.b)
        return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? "#000000" : "#ffffff"
    }

    // A device's connection-state colour, by the state and whether the
    // device is enabled; every state but the two links is not configured.
    function deviceConnectionStateColor(state: int, deviceEnabled: bool): color {
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Connected)
            return deviceEnabled ? style.deviceEnabledConnectedColor : style.deviceDisabledConnectedColor
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Disconnected)
            return deviceEnabled ? style.deviceEnabledDisconnectedColor : style.deviceDisabledDisconnectedColor
        return style.deviceNotConfiguredColor
    }
}
