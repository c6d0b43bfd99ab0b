// The first section of the General settings page: the client's language,
// colour theme, scale and graphics interface, the password change, and the
// behaviour flags that several views read. Its natural width sets the width
// of every other section of the page.
//
// Every control is an edit buffer: it loads its value from its store when
// the section is made and on reset, and writes it only when the page
// applies. The page applies and resets in an order of its own that puts
// other sections between this one's rows, so the section offers its rows in
// two parts: the client settings (language to graphics interface) and the
// flags (the behaviour boxes and the abonent title options).
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The main window (`appWindow`): `generalSettings`, `setTheme()` and
    // `changePassword()`.
    required property var window
    required property QmlBridge bridge
    // A developer build: only it offers the compact mode.
    required property bool developerBuild
    // The page's pending "Connections" tab box: the Connections toolbar
    // row is offered only while that tab is to be shown.
    required property bool connectionsTabShown
    // The page's grid spacing.
    property int columnSpacing: 10

    // A control differs from its store. A box without a choice leaves the
    // language and theme alone, while the graphics interface always has one
    // to store.
    readonly property bool modified: priv.chosenDiffers(language_box, priv.language)
                                     || priv.chosenDiffers(theme_box, priv.settings.currentTheme)
                                     || scale_slider.value !== priv.settings.appScale
                                     || graphics_box.currentIndex < 0
                                     || priv.chosenDiffers(graphics_box, priv.settings.graphicsAPI)
                                     || priv.flagBoxes.some(box => box.checked !== priv.settings[box.key])
                                     || device_name_box.checked !== root.bridge.treeViewShowDeviceName
                                     || abonent_name_box.checked !== root.bridge.treeViewShowAbonentName

    // Language, theme, scale, graphics interface; true when one of them
    // takes full effect only at the next start. A box without a choice is
    // not written.
    function applyClientSettings(): bool {
        let restart = false
        // The choices are read before the language changes: a new language
        // gives the boxes of translated entries new lists.
        const themeChanged = priv.chosenDiffers(theme_box, priv.settings.currentTheme)
        const theme = priv.chosen(theme_box)
        if (priv.chosenDiffers(language_box, priv.language)) {
            root.bridge.uiLanguage = priv.chosen(language_box)
            restart = true
        }
        if (themeChanged)
            root.window.setTheme(theme)
        if (scale_slider.value !== priv.settings.appScale) {
            priv.settings.appScale = scale_slider.value
            restart = true
        }
        if (priv.chosenDiffers(graphics_box, priv.settings.graphicsAPI)) {
            priv.settings.graphicsAPI = priv.chosen(graphics_box)
            restart = true
        }
        return restart
    }

    // The seven behaviour flags, hidden boxes too (they hold what was
    // loaded).
    function applyFlags() {
        for (const box of priv.flagBoxes)
            priv.settings[box.key] = box.checked
    }

    // The device name option, then the abonent name option, each only when
    // it differs; true when the abonent titles need formatting again.
    function applyTitleOptions(): bool {
        let changed = false
        if (device_name_box.checked !== root.bridge.treeViewShowDeviceName) {
            root.bridge.treeViewShowDeviceName = device_name_box.checked
            changed = true
        }
        if (abonent_name_box.checked !== root.bridge.treeViewShowAbonentName) {
            root.bridge.treeViewShowAbonentName = abonent_name_box.checked
            changed = true
        }
        return changed
    }

    // Language, theme, scale, graphics interface.
    function resetClientSettings() {
        language_box.currentIndex = priv.indexOfValue(language_box, priv.language)
        theme_box.keptIndex = priv.indexOfValue(theme_box, priv.settings.currentTheme)
        theme_box.currentIndex = theme_box.keptIndex
        scale_slider.value = priv.settings.appScale
        graphics_box.currentIndex = priv.indexOfValue(graphics_box, priv.settings.graphicsAPI)
    }

    // The behaviour flags, then the device name and the abonent name
    // options (the interlock keeps one of them ticked).
    function resetFlags() {
        for (const box of priv.flagBoxes)
            box.checked = priv.settings[box.key]
        device_name_box.checked = root.bridge.treeViewShowDeviceName
        abonent_name_box.checked = root.bridge.treeViewShowAbonentName
    }

    implicitWidth: grid.implicitWidth + 2 * priv.margin
    implicitHeight: grid.implicitHeight + 2 * priv.margin

    // The settings pieces are inline components of another file, which this
    // Qt's lint does not resolve.
    // qmllint disable
    SettingsCommon.SettingsBackgroundRectangle {
        anchors.fill: parent
    }
    // qmllint enable

    QtObject {
        id: priv

        readonly property int margin: 10
        // Every cell asks for the same width and fills its column, so that
        // the two columns stay equally wide.
        readonly property int cellWidth: 200
        readonly property var settings: root.window.generalSettings
        // The bridge's language type lives in the common module, which the
        // lint does not see through the bridge's description.
        // qmllint disable type
        readonly property int language: root.bridge.uiLanguage
        // qmllint enable type
        readonly property var flagBoxes: [tickmarks_box, bottom_state_box, compact_box, auto_apply_box,
            confirm_connect_box, confirm_disconnect_box, toolbar_box]

        // The value of the box's entry, undefined while it shows none (its
        // own current value follows the index only a moment later).
        function chosen(box: ComboBox): var {
            const entries = box.model
            return box.currentIndex >= 0 && entries ? entries[box.currentIndex].number : undefined
        }
        function chosenDiffers(box: ComboBox, stored: var): bool {
            return box.currentIndex >= 0 && priv.chosen(box) !== stored
        }
        // The entry whose value is `value`, -1 for none.
        function indexOfValue(box: ComboBox, value: var): int {
            const entries = box.model
            if (!entries)
                return -1
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].number === value)
                    return i
            }
            return -1
        }
    }

    component CellLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: priv.cellWidth
        Layout.minimumWidth: 0
    }

    component CellComboBox: CommonOrvAdminComboBox {
        Layout.fillWidth: true
        Layout.preferredWidth: priv.cellWidth
        Layout.minimumWidth: 0
    }

    // One behaviour flag's box under its window settings key.
    component FlagBox: CommonOrvAdminCheckBox {
        required property string key

        objectName: "flagBox_" + key
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: priv.margin
        columns: 2
        columnSpacing: root.columnSpacing

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Language")
        }
        CellComboBox {
            id: language_box

            objectName: "languageBox"
            model: OrvCommonUi.EnumConvert.getAllLanguages(Qt.uiLanguage)
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Theme")
        }
        CellComboBox {
            id: theme_box

            // The entries are translated texts: a language switch gives the
            // box a new list, which would put it back on its first entry and
            // so choose another theme; the box keeps the entry it showed.
            property int keptIndex: -1

            objectName: "themeBox"
            onActivated: (index) => theme_box.keptIndex = index
            onModelChanged: theme_box.currentIndex = theme_box.keptIndex
            model: [
                { string: qsTranslate("GeneralSettingsArea", "Light"), number: OrvCommonUi.ColorSchemeHint.Light },
                { string: qsTranslate("GeneralSettingsArea", "Dark"), number: OrvCommonUi.ColorSchemeHint.Dark },
                { string: qsTranslate("GeneralSettingsArea", "System"), number: OrvCommonUi.ColorSchemeHint.Unknown }
            ]
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Scale")
        }
        Slider {
            id: scale_slider

            objectName: "scaleSlider"
            from: 1
            to: 2
            stepSize: 0.25
            snapMode: Slider.SnapAlways
            Layout.fillWidth: true
            Layout.preferredWidth: priv.cellWidth
            Layout.minimumWidth: 0
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: priv.cellWidth
            Layout.minimumWidth: 0
        }
        // The scale in percent under the slider's steps; the row reaches a
        // little beyond the slider's cell so that the outer figures centre
        // near the slider's ends.
        RowLayout {
            objectName: "scalePercentRow"
            spacing: 0
            Layout.fillWidth: true
            Layout.preferredWidth: priv.cellWidth
            Layout.minimumWidth: 0
            Layout.leftMargin: -10
            Layout.rightMargin: -10

            Repeater {
                model: ["100", "125", "150", "175", "200"]

                Label {
                    required property string modelData

                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Style.pageLabelPixelSize
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Graphics API")
        }
        // Direct3D has no backend here; its two entries are offered and
        // stored all the same, so that a settings file keeps its value.
        CellComboBox {
            id: graphics_box

            objectName: "graphicsApiBox"
            model: OrvCommonUi.EnumConvert.getAllQtQuickBackend(Qt.uiLanguage)
        }

        // Only a session's user has a password to change; the button's own
        // text heads the dialog.
        Button {
            id: password_button

            objectName: "changePasswordButton"
            text: qsTranslate("GeneralSettingsArea", "Change password")
            visible: root.bridge.dataLoaded
            Layout.columnSpan: 2
            onClicked: root.window.changePassword(root.bridge.loginUserName, password_button.text)
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Show audio indicator tickmarks")
        }
        FlagBox {
            id: tickmarks_box

            key: "showAudioIndicatorTickmarks"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Save bottom tab state")
        }
        FlagBox {
            id: bottom_state_box

            key: "saveBottomStackState"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Compact mode (for developers)")
            visible: root.developerBuild
        }
        FlagBox {
            id: compact_box

            key: "compactMode"
            visible: root.developerBuild
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Auto apply changes")
        }
        FlagBox {
            id: auto_apply_box

            key: "autoApplyChanges"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Confirm connect")
        }
        FlagBox {
            id: confirm_connect_box

            key: "confirmConnect"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Confirm disconnect")
        }
        FlagBox {
            id: confirm_disconnect_box

            key: "confirmDisconnect"
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Show toolbar in Connections tab")
            visible: root.connectionsTabShown
        }
        FlagBox {
            id: toolbar_box

            key: "showConnectionsToolbar"
            visible: root.connectionsTabShown
        }

        // At least one of the two title options stays on: unticking one
        // while the other is off ticks the other, on a reset too.
        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Show device name")
        }
        CommonOrvAdminCheckBox {
            id: device_name_box

            objectName: "showDeviceNameBox"
            onCheckedChanged: {
                if (!device_name_box.checked && !abonent_name_box.checked)
                    abonent_name_box.checked = true
            }
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Show abonent name")
        }
        CommonOrvAdminCheckBox {
            id: abonent_name_box

            objectName: "showAbonentNameBox"
            onCheckedChanged: {
                if (!abonent_name_box.checked && !device_name_box.checked)
                    device_name_box.checked = true
            }
        }
    }

    Component.onCompleted: {
        root.resetClientSettings()
        root.resetFlags()
    }
}
