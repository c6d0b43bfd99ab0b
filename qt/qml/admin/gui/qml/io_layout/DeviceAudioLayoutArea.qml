// The editor of a device's audio input and output layout: which of the
// device's channels carry an abonent, and in which mode. The administrator
// edits a local copy (a channel and a mode chosen in the two boxes or by
// clicks on the plug grid, then Add; Remove; Clear; Reset) and the host
// sends it whole when Apply is pressed (`applyPressed` answered by
// `applyAudioIoLayout()`). The server creates and deletes the abonents; the
// area learns the result when the device's counts change, and reloads.
//
// From top to bottom: the candidate row, the plug grid (AudioLayoutPlugGrid),
// the status row (AudioLayoutStatusRow) and the table (AudioLayoutTable); AudioLayoutRules holds the
// rules that need none of the editor's state. The rest is one piece: every
// operation changes the working copy, the boxes' choices and the selection.
//
// Reads the root-context names `_icom_data_manager` and `_qml_bridge`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // The device whose layout is edited.
    property DeviceObject device: null
    // The working copy differs from the stored layout.
    property bool modified: false
    // The layout and the boards as last loaded from the device.
    property var storedAudioIoLayout: []
    property var storedAudioIoBoardsLayout: []
    // The channels that can still take a row, ascending, and for each the
    // modes still possible there ({ioMode, text}).
    property var availableChannels: []
    property var availableChannelModes: []
    // Channel to the modes of the rows starting there.
    property var ioLayoutDict: ({})
    readonly property bool canAddAbonent: channel_box.currentIndex >= 0 && mode_box.currentIndex >= 0
    // Set when loading only.
    property bool anyAbonentHasConnections: false
    property bool isThereAtLeastOneDect: false
    readonly property bool selectedAbonentHasConnections: !!table.selectedIoData && table.selectedIoData.hasConnections
    readonly property bool selectedAbonentIsNotDECT: !table.selectedIoData
                                                     || table.selectedIoData.boardType !== OrvCommonUi.Enums.Vx604BoardType.DECT
    // The apply request whose answer is awaited; -1: none.
    property int changeAudioIoLayoutRequestId: -1
    readonly property int rowHeight: 26
    // The most channels laid out, more than any device has (the device form
    // offers 32 at most). A count past it is refused, as a desktop client's
    // grid past its limits is: no plugs, channels or rows of the device, and
    // the reason in the status row and the error list.
    readonly property int maxChannelCount: 256
    readonly property bool channelCountRefused: priv.refusesCount(root.device)

    property color selectedBorderColor: root.palette.highlight
    property color selectedFillColor: Style.highlightBaseBlue
    property color hasIdBorderColor: root.palette.mid
    property color hasConnectionsFillColor: root.palette.light
    property color noIdBorderColor: root.palette.midlight
    property color freePlugBorderColor: root.palette.dark

    // The Apply button: the host applies (`applyAudioIoLayout()`).
    signal applyPressed()

    // Drops the working copy and loads the layout and the boards anew.
    function resetModel() {
        layout_model.clear()
        table.selectedRow = -1
        root.anyAbonentHasConnections = false
        root.isThereAtLeastOneDect = false
        root.changeAudioIoLayoutRequestId = -1
        boards_model.clear()
        root.storedAudioIoLayout = []
        root.storedAudioIoBoardsLayout = []
        const device = root.device
        priv.deviceId = device && device.valid ? String(device.deviceId) : ""
        if (priv.refusesCount(device)) {
            if (ctx.bridge)
                ctx.bridge.logError(priv.refusalText(device))
        } else if (device) {
            const stored = []
            for (const item of device.getAudioIoLayout()) {
                const row = rules.layoutRow(item)
                stored.push(row)
                if (row.hasConnections)
                    root.anyAbonentHasConnections = true
                if (row.boardType === OrvCommonUi.Enums.Vx604BoardType.DECT)
                    root.isThereAtLeastOneDect = true
            }
            root.storedAudioIoLayout = stored
            layout_model.rows = stored.map(row => Object.assign({}, row))
            root.resetBoards()
        }
        root.updateAvailableChannels()
        root.modified = false
    }

    // Reloads the boards only; a device without boards has none to give.
    function resetBoards() {
        // Only the VX-604's object offers the boards.
        const device = priv.untyped(root.device)
        if (!device || typeof device.getAudioIoBoardsLayout !== "function")
            return
        boards_model.clear()
        const boards = []
        for (const item of device.getAudioIoBoardsLayout()) {
            boards.push({
                boardFirstSlot: Number(item.boardFirstSlot),
                boardType: Number(item.boardType),
                boardName: String(item.boardName),
                boardSlotsNum: Number(item.boardSlotsNum)
            })
        }
        root.storedAudioIoBoardsLayout = boards
        boards_model.rows = boards.map(board => Object.assign({}, board))
    }

    // Recomputes the channels and modes still on offer from the rows; the
    // channel box's choice is cleared unless `reset_selection` is false.
    function updateAvailableChannels(reset_selection = true) {
        const dict = {}
        for (let row = 0; row < layout_model.rowCount; ++row) {
            const item = layout_model.getRow(row)
            if (!dict[item.ioNum])
                dict[item.ioNum] = []
            dict[item.ioNum].push(item.ioMode)
        }
        root.ioLayoutDict = dict
        const channels = []
        const channelModes = []
        const count = priv.countOf(root.device)
        for (let channel = 0; channel < count; ++channel) {
            const modes = rules.freeModes(dict, channel, count)
            if (modes.length === 0)
                continue
            channels.push(channel)
            channelModes.push(modes.map(mode => ({ ioMode: mode, text: OrvCommonUi.EnumConvert.audioIoModeToStr(mode, Qt.uiLanguage) })))
        }
        const kept = reset_selection ? -1 : channels.indexOf(priv.candidateChannel)
        priv.settingChannels = true
        root.availableChannelModes = channelModes
        root.availableChannels = channels
        channel_box.model = channels
        channel_box.currentIndex = kept
        priv.settingChannels = false
        priv.rebuildModes()
    }

    function checkModified() {
        const stored = root.storedAudioIoLayout
        let differs = stored.length !== layout_model.rowCount
        for (let row = 0; !differs && row < layout_model.rowCount; ++row) {
            const item = layout_model.getRow(row)
            differs = item.ioNum !== stored[row].ioNum || item.ioMode !== stored[row].ioMode
        }
        root.modified = differs
    }

    // Inserts the candidate as a row in its place; a row the stored layout
    // has at the same channel and mode comes back as that abonent.
    function addAbonent() {
        if (!root.canAddAbonent)
            return
        const channel = priv.candidateChannel
        const mode = priv.candidateMode
        let at = layout_model.rowCount
        for (let row = 0; row < layout_model.rowCount; ++row) {
            const item = layout_model.getRow(row)
            if (item.ioNum > channel || (item.ioNum === channel && item.ioMode > mode)) {
                at = row
                break
            }
        }
        const stored = root.storedAudioIoLayout.find(item => item.ioNum === channel && item.ioMode === mode)
        layout_model.insertRow(at, stored ? Object.assign({}, stored) : {
            ioNum: channel,
            ioMode: mode,
            id: "",
            title: "",
            hasConnections: false,
            boardType: OrvCommonUi.Enums.Vx604BoardType.None
        })
        root.updateAvailableChannels(false)
        // The same mode can be added again at once: the lowest channel that
        // still offers it becomes the candidate.
        channel_box.currentIndex = root.availableChannelModes.findIndex(modes => modes.some(item => item.ioMode === mode))
        priv.rebuildModes(mode)
        root.checkModified()
    }

    function removeSelectedAbonent() {
        const row = table.selectedRow
        if (row < 0 || row >= layout_model.rowCount)
            return
        layout_model.removeRow(row)
        root.updateAvailableChannels()
        const count = layout_model.rowCount
        table.selectedRow = count === 0 ? -1 : row < count ? row : 0
        root.checkModified()
    }

    function clearLayout() {
        const hadRows = layout_model.rowCount > 0
        table.selectedRow = -1
        layout_model.clear()
        root.updateAvailableChannels()
        if (hadRows)
            root.modified = true
    }

    // The working copy as {ioNum, ioMode} per row, in row order.
    function getAudioIoLayout(): var {
        const layout = []
        for (let row = 0; row < layout_model.rowCount; ++row) {
            const item = layout_model.getRow(row)
            layout.push({ ioNum: item.ioNum, ioMode: item.ioMode })
        }
        return layout
    }

    // Sends the whole working copy; the answer is awaited by its id.
    function applyAudioIoLayout() {
        if (!root.modified || !root.device)
            return
        root.changeAudioIoLayoutRequestId = ctx.dataManager.applyAudioIoLayout(priv.deviceId, root.getAudioIoLayout())
    }

    // Makes `mode` at `ch` the candidate when it is on offer; -1 for either
    // clears both boxes.
    function tryAddAbonent(ch: int, mode: int): bool {
        if (ch === -1 || mode === -1) {
            channel_box.currentIndex = -1
            return false
        }
        const index = root.availableChannels.indexOf(ch)
        if (index < 0 || !root.availableChannelModes[index].some(item => item.ioMode === mode))
            return false
        channel_box.currentIndex = index
        mode_box.currentIndex = mode_box.indexOfValue(mode)
        return true
    }

    // A click on a free plug grows the candidate: a plug, then the plug
    // beside or across from it, make a mono input-and-output, a stereo pair
    // or a stereo input-and-output (AudioLayoutRules.clickedCandidate).
    function onPlugClicked(ch: int, is_input: bool) {
        const next = rules.clickedCandidate(priv.candidateChannel, priv.candidateMode, ch, is_input)
        root.tryAddAbonent(next.channel, next.mode)
    }

    onDeviceChanged: root.resetModel()
    Component.onCompleted: root.resetModel()

    AudioLayoutRules {
        id: rules
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property IntercomDataManager dataManager: _icom_data_manager
        readonly property QmlBridge bridge: _qml_bridge
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        readonly property int channelCount: priv.countOf(root.device)
        readonly property real reportedCount: priv.reportedCountOf(root.device)
        readonly property int candidateChannel: channel_box.currentIndex >= 0
                                                ? root.availableChannels[channel_box.currentIndex] ?? -1 : -1
        readonly property int candidateMode: mode_box.currentIndex >= 0 ? mode_box.currentValue ?? -1 : -1
        // The channel box's list is being replaced: its passing choices are
        // no administrator's.
        property bool settingChannels: false
        // The device id the layout is sent for: a reload of the server's data
        // leaves the object not valid (its id empty) while its edits wait.
        property string deviceId: ""
        // The mode lists hold their texts: on a new language they are built
        // again, the candidate kept.
        readonly property string language: Qt.uiLanguage

        onLanguageChanged: root.updateAvailableChannels(false)

        // The device without its type: asked for what only some types
        // offer, and for its unsigned count. (Functions read the device of
        // now; a binding over it may not have followed it yet.)
        function untyped(device: var): var { return device }
        function reportedCountOf(device: var): real { return device ? Number(device.audioIoCount) : 0 }
        // Compared as a number: compiled, an int function makes an int of the
        // count it returns before comparing it (4294967295 becomes -1).
        function refusesCount(device: var): bool { return priv.reportedCountOf(device) > root.maxChannelCount }
        // The channels laid out: none for a count past the limit.
        function countOf(device: var): int { return priv.refusesCount(device) ? 0 : priv.reportedCountOf(device) }
        function refusalText(device: var): string {
            return qsTr("Device %1 reports %2 audio channels, more than the %3 the layout editor shows: its layout is not shown")
                .arg(device.deviceId).arg(String(priv.reportedCountOf(device))).arg(root.maxChannelCount)
        }

        // The mode box's list for the chosen channel: the mode chosen before
        // (or `preferred`) stays when the list has it, else the first one is
        // chosen.
        function rebuildModes(preferred = -1) {
            const index = channel_box.currentIndex
            const modes = index >= 0 ? root.availableChannelModes[index] ?? [] : []
            const previous = preferred >= 0 ? preferred : mode_box.currentIndex >= 0 ? mode_box.currentValue : -1
            mode_box.model = modes
            const kept = modes.findIndex(item => item.ioMode === previous)
            mode_box.currentIndex = kept >= 0 ? kept : modes.length > 0 ? 0 : -1
        }
    }

    Connections {
        target: root.device

        function onAudioIoCountChanged() { root.resetModel() }
        function onAbonentsCountChanged() { root.resetModel() }
        function onEnabledOnServerChanged() { root.resetBoards() }
    }

    Connections {
        target: ctx.bridge

        function onRequestCompleted(requestId: int) {
            if (requestId === -1 || requestId !== root.changeAudioIoLayoutRequestId)
                return
            root.changeAudioIoLayoutRequestId = -1
            // The applied rows are now the stored layout: a later edit is
            // compared with what the server holds, even when no reload
            // follows (a change of modes alone keeps the device's counts).
            const applied = []
            for (let row = 0; row < layout_model.rowCount; ++row)
                applied.push(Object.assign({}, layout_model.getRow(row)))
            root.storedAudioIoLayout = applied
            root.modified = false
        }
        function onRequestFailed(requestId: int, title: string, detail: string) {
            if (requestId !== -1 && requestId === root.changeAudioIoLayoutRequestId)
                root.changeAudioIoLayoutRequestId = -1
        }
    }

    TableModel {
        id: layout_model
        objectName: "audioLayoutModel"

        TableModelColumn { display: "ioNum" }
        // A cell reads its text through this function while its binding is
        // evaluated, so the language it reads makes the drawn cell follow a
        // switch.
        TableModelColumn { display: (index => OrvCommonUi.EnumConvert.audioIoModeToStr(layout_model.getRow(index.row).ioMode, Qt.uiLanguage)) }
        TableModelColumn { display: "id" }
        TableModelColumn { display: "title" }
        TableModelColumn { display: "hasConnections" }
    }

    TableModel {
        id: boards_model
        objectName: "audioLayoutBoardsModel"

        TableModelColumn { display: "boardFirstSlot" }
        TableModelColumn { display: "boardType" }
        TableModelColumn { display: "boardName" }
        TableModelColumn { display: "boardSlotsNum" }
    }

    // An area narrower than its two rows of buttons scrolls sideways, so
    // that every button stays within reach.
    CommonScrollFlickableHorizontal {
        id: page_scroll
        objectName: "audioLayoutScroll"
        anchors.fill: parent

        ColumnLayout {
            id: page
            // The status row's least width: its message wraps rather than
            // widening the page.
            readonly property real statusLeastWidth: status_row.leastWidth
            width: Math.max(page_scroll.width, candidate_row.implicitWidth, page.statusLeastWidth)
            spacing: Style.defaultLayoutSpacing

            // The two rows are as wide as the grid, within the page; a narrow
            // grid (few channels) does not squeeze their buttons.
            RowLayout {
                id: candidate_row
                objectName: "audioLayoutCandidateRow"
                spacing: 0
                Layout.preferredWidth: Math.min(page.width, Math.max(grid.gridWidth, candidate_row.implicitWidth))
                Layout.fillWidth: false

                Label {
                    text: qsTr("Channel: ")
                }
                ComboBox {
                    id: channel_box
                    objectName: "audioLayoutChannelBox"
                    Layout.preferredWidth: 50
                    onCurrentIndexChanged: {
                        if (priv.settingChannels)
                            return
                        priv.rebuildModes()
                        if (channel_box.currentIndex !== -1)
                            table.selectedRow = -1
                    }
                }
                Item { Layout.preferredWidth: 15 }
                Label {
                    text: qsTr("Mode: ")
                }
                ComboBox {
                    id: mode_box
                    objectName: "audioLayoutModeBox"
                    valueRole: "ioMode"
                    textRole: "text"
                    Layout.preferredWidth: 100
                }
                Item { Layout.preferredWidth: 15 }
                CommonOrvButton {
                    objectName: "audioLayoutAddButton"
                    text: qsTr("Add")
                    enabled: root.canAddAbonent
                    Layout.preferredWidth: 70
                    onClicked: root.addAbonent()
                }
                CommonOrvButton {
                    objectName: "audioLayoutRemoveButton"
                    text: qsTr("Remove")
                    enabled: table.selectedRow >= 0 && !root.selectedAbonentHasConnections && root.selectedAbonentIsNotDECT
                    Layout.preferredWidth: 70
                    onClicked: root.removeSelectedAbonent()
                }
                Item { Layout.fillWidth: true }
            }

            AudioLayoutPlugGrid {
                id: grid
                objectName: "audioLayoutPlugGrid"
                visible: priv.channelCount > 0
                channelCount: priv.channelCount
                layoutModel: layout_model
                boardsModel: boards_model
                selectedIoData: table.selectedIoData
                candidateChannel: root.canAddAbonent ? priv.candidateChannel : -1
                candidateMode: root.canAddAbonent ? priv.candidateMode : -1
                selectedBorderColor: root.selectedBorderColor
                selectedFillColor: root.selectedFillColor
                hasIdBorderColor: root.hasIdBorderColor
                hasConnectionsFillColor: root.hasConnectionsFillColor
                noIdBorderColor: root.noIdBorderColor
                freePlugBorderColor: root.freePlugBorderColor
                Layout.fillWidth: true
                Layout.preferredHeight: grid.preferredHeight
                onPlugClicked: (channel, isInput) => root.onPlugClicked(channel, isInput)
                onShapeClicked: row => table.selectedRow = table.selectedRow === row ? -1 : row
            }

            AudioLayoutStatusRow {
                id: status_row
                objectName: "audioLayoutStatusRow"
                reportedCount: priv.reportedCount
                message: root.channelCountRefused ? priv.refusalText(root.device)
                         : root.selectedAbonentHasConnections ? qsTr("Cannot remove abonent which has intercom connections")
                                                              : " "
                messageColor: root.hasIdBorderColor
                clearEnabled: !root.anyAbonentHasConnections && !root.isThereAtLeastOneDect
                modified: root.modified
                Layout.preferredWidth: Math.min(page.width, Math.max(grid.gridWidth, status_row.implicitWidth))
                Layout.fillWidth: false
                onClearClicked: root.clearLayout()
                onApplyClicked: root.applyPressed()
                onResetClicked: root.resetModel()
            }

            AudioLayoutTable {
                id: table
                objectName: "audioLayoutTable"
                layoutModel: layout_model
                rowHeight: root.rowHeight
                Layout.fillWidth: true
                Layout.fillHeight: true
                onSelectedRowChanged: {
                    if (table.selectedRow >= 0)
                        channel_box.currentIndex = -1
                }
            }
        }
    }
}
