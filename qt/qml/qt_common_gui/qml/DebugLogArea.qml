// The debug-log view: the program's own debug log shown live (filtered,
// copied, cleared) on one page, the debug log's level and stream states for
// the next start on the other. Everything it shows and does goes through the
// view model the host hands in (`debugLogger`). Its close button closes the
// popup its host names `logs_popup`, the one outside name the view reads.
//
// While the view model cannot store the settings (its settings file could
// not be read), the level box, the add button, the stream rows and apply are
// disabled: edits there would look applied while nothing is kept.
//
// One file past 400 lines: the module defines this one type, and its pieces
// share the view model, the stream list and the page state.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: root

    required property var debugLogger
    property bool closeButtonVisible: true
    property bool isMobileOs: Qt.platform.os === "ios" || Qt.platform.os === "android"

    // Asked once: the view model reads its settings file when it is made.
    readonly property bool settingsEditable: root.debugLogger.canEditDebugLogSettings()

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    component MyTabButton: TabButton {
        display: AbstractButton.IconOnly
        icon.width: 24
        icon.height: 24
        icon.color: palette.windowText
        width: implicitWidth
        background.implicitWidth: 0
    }
    component MyButton: Button {
        display: AbstractButton.IconOnly
        icon.width: 24
        icon.height: 24
        icon.color: palette.windowText
        background.implicitWidth: 0
    }
    component MyTextField: TextField {
        color: palette.windowText
    }

    // The stream-settings rows: {streamId, streamEnabled}, always ending with
    // one empty row that a user types a new stream into.
    ListModel {
        id: streamModel

        // The states last read from the view model, as {id, enabled}.
        property var savedLogStates: []
        property bool modified: false

        function reset() {
            savedLogStates = root.debugLogger.getDebugLogStates();
            clear();
            for (const state of savedLogStates)
                append({ streamId: String(state.id), streamEnabled: Boolean(state.enabled) });
            appendEmpty();
            modified = false;
        }
        function appendEmpty() {
            if (count === 0 || get(count - 1).streamId !== "")
                append({ streamId: "", streamEnabled: false });
        }
        function checkModified() {
            if (count - 1 !== savedLogStates.length) {
                modified = true;
                return;
            }
            for (let i = 0; i < count - 1; ++i) {
                const row = get(i);
                const saved = savedLogStates[i];
                if (row.streamId !== String(saved.id) || row.streamEnabled !== Boolean(saved.enabled)) {
                    modified = true;
                    return;
                }
            }
            modified = false;
        }
        // The ids the add menu may offer: those the view model knows that no
        // row before the trailing one holds yet.
        function absentStreamIds() {
            const held = {};
            for (let i = 0; i < count - 1; ++i) {
                const id = get(i).streamId;
                if (id !== "")
                    held[id] = true;
            }
            return root.debugLogger.getAllDebugLogStreamIds().filter(id => !held[id]);
        }
        function addStream(id) {
            if (count === 0)
                appendEmpty();
            insert(count - 1, { streamId: id, streamEnabled: true });
            checkModified();
        }
        function editId(row, id) {
            if (id === get(row).streamId)
                return;
            setProperty(row, "streamId", id);
            if (id !== "")
                appendEmpty();
            checkModified();
        }
        function editEnabled(row, enabled) {
            if (enabled === get(row).streamEnabled)
                return;
            setProperty(row, "streamEnabled", enabled);
            checkModified();
        }
        function removeStream(row) {
            remove(row);
            checkModified();
        }
        function apply() {
            const states = [];
            for (let i = 0; i < count - 1; ++i) {
                const row = get(i);
                if (row.streamId !== "")
                    states.push({ id: row.streamId, enabled: row.streamEnabled });
            }
            root.debugLogger.setDebugLogStates(states);
            reset();
        }

        Component.onCompleted: reset()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            TabBar {
                id: tabBar
                objectName: "pageTabBar"
                Layout.fillWidth: true

                MyTabButton {
                    objectName: "logTab"
                    icon.source: "resources/images/outline_description_black_24.svg"
                }
                MyTabButton {
                    objectName: "settingsTab"
                    icon.source: "resources/images/outline_settings_black_24.svg"
                }
            }
            MyButton {
                id: searchButton
                objectName: "searchButton"
                visible: tabBar.currentIndex === 0
                checkable: true
                // An active filter cannot be hidden: the field stays while it
                // holds text.
                enabled: filterField.text.length === 0
                icon.source: "resources/images/outline_search_black_24.svg"
                onToggled: {
                    if (checked)
                        filterField.forceActiveFocus();
                }
            }
            MyButton {
                id: copyButton
                objectName: "copyButton"
                visible: tabBar.currentIndex === 0
                icon.source: "resources/images/outline_content_copy_black_24.svg"
                onClicked: copyMenu.popup(copyButton, 0, copyButton.height)

                Menu {
                    id: copyMenu
                    objectName: "copyMenu"

                    MenuItem {
                        objectName: "copyAllItem"
                        text: qsTr("Copy all")
                        onTriggered: root.debugLogger.copyDebugAllLogRecordsToClipboard()
                    }
                    MenuItem {
                        objectName: "copyVisibleItem"
                        text: qsTr("Copy visible")
                        onTriggered: recordList.copyVisible()
                    }
                }
            }
            MyButton {
                objectName: "clearButton"
                visible: tabBar.currentIndex === 0
                icon.source: "resources/images/outline_delete_sweep_black_24.svg"
                onClicked: root.debugLogger.clearDebugLogRecords()
            }
            MyButton {
                objectName: "applyButton"
                visible: tabBar.currentIndex === 1
                enabled: streamModel.modified && root.settingsEditable
                icon.source: "resources/images/outline_done_black_24.svg"
                onClicked: streamModel.apply()
            }
            MyButton {
                objectName: "undoButton"
                visible: tabBar.currentIndex === 1
                enabled: streamModel.modified
                icon.source: "resources/images/outline_undo_black_24.svg"
                onClicked: streamModel.reset()
            }
            MyButton {
                objectName: "closeButton"
                visible: root.closeButtonVisible
                icon.source: "resources/images/outline_close_black_24.svg"
                // The host's popup, known only to the host's document.
                // qmllint disable unqualified
                onClicked: logs_popup.close()
                // qmllint enable unqualified
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabBar.currentIndex

            ColumnLayout {
                spacing: 0

                MyTextField {
                    id: filterField
                    objectName: "filterField"
                    Layout.fillWidth: true
                    visible: searchButton.checked || text.length > 0
                    text: root.debugLogger.debugLogFilterString
                    onTextChanged: root.debugLogger.debugLogFilterString = text
                }

                ListView {
                    id: recordList
                    objectName: "recordList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    rightMargin: recordScrollBar.width + 3
                    currentIndex: -1
                    model: root.debugLogger.debugLogFilterModel

                    // Follows new records while the end is in view.
                    property bool autoScrollToEnd: true
                    // The row at the middle of the bottom edge (-1: none).
                    property int bottomRow: -1

                    function updateBottomRow() {
                        const row = indexAt(width / 2, contentY + height);
                        if (row === bottomRow)
                            return;
                        bottomRow = row;
                        autoScrollToEnd = row === -1 || row === count - 1;
                    }
                    function followEnd() {
                        if (autoScrollToEnd)
                            positionViewAtEnd();
                    }
                    // The rows from the top edge to the bottom edge; the bottom
                    // point is the last pixel row inside the list, so that a
                    // list showing its end copies its last row too.
                    function copyVisible() {
                        const from = indexAt(1, contentY);
                        const to = indexAt(1, contentY + height - 1);
                        if (from < 0 || to < 0)
                            return;
                        root.debugLogger.copyDebugLogRecordsToClipboard(from, to);
                    }

                    onContentYChanged: updateBottomRow()
                    onHeightChanged: updateBottomRow()
                    onWidthChanged: updateBottomRow()
                    onCountChanged: {
                        // Scrolled after the rows are laid out; the scroll
                        // itself then updates the bottom row.
                        if (autoScrollToEnd)
                            followTimer.start();
                        else
                            updateBottomRow();
                    }

                    // Defers the scroll until the current event is handled.
                    Timer {
                        id: followTimer
                        interval: 0
                        onTriggered: recordList.followEnd()
                    }

                    ScrollBar.vertical: ScrollBar {
                        id: recordScrollBar
                        objectName: "recordScrollBar"
                        policy: recordList.contentHeight > recordList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }

                    delegate: Item {
                        id: record

                        required property int index
                        required property string display
                        readonly property bool isCurrent: ListView.isCurrentItem

                        function toggleCurrent() {
                            recordList.currentIndex = isCurrent ? -1 : index;
                        }

                        width: recordList.width - recordList.rightMargin
                        height: recordText.implicitHeight

                        Rectangle {
                            anchors.fill: parent
                            visible: root.isMobileOs && record.isCurrent
                            color: recordText.palette.highlight
                            opacity: 0.3
                        }
                        TextArea {
                            id: recordText
                            anchors.fill: parent
                            readOnly: true
                            wrapMode: TextEdit.Wrap
                            color: palette.windowText
                            text: record.display
                            enabled: !root.isMobileOs || record.isCurrent
                            selectByMouse: enabled
                            background: null

                            // The text takes the press for its selection:
                            // the tap is seen here while it is enabled.
                            TapHandler {
                                onTapped: record.toggleCurrent()
                            }
                        }
                        // A disabled text (a touch system's other rows) lets
                        // the press through to the row.
                        TapHandler {
                            enabled: !recordText.enabled
                            onTapped: record.toggleCurrent()
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 0

                Label {
                    objectName: "settingsNotice"
                    Layout.fillWidth: true
                    text: qsTr("Settings will be applied on next application startup")
                    color: "red"
                    wrapMode: Text.WordWrap
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        objectName: "levelLabel"
                        text: qsTr("Level")
                    }
                    ComboBox {
                        id: levelBox
                        objectName: "levelBox"
                        enabled: root.settingsEditable
                        textRole: "text"
                        valueRole: "value"
                        model: [
                            { value: 0, text: "ErrorsOnly" },
                            { value: 1, text: "ObjsThreads" },
                            { value: 2, text: "ConnStatus" },
                            { value: 3, text: "Statistics" },
                            { value: 4, text: "ProcDetails" },
                            { value: 5, text: "Everything" }
                        ]

                        // Set once the level the view model holds is shown, so
                        // that showing it writes nothing.
                        property bool complete: false

                        onCurrentValueChanged: {
                            if (complete && currentValue !== undefined
                                    && currentValue !== root.debugLogger.getDebugLogLevel())
                                root.debugLogger.setDebugLogLevel(currentValue);
                        }
                        Component.onCompleted: {
                            currentIndex = indexOfValue(root.debugLogger.getDebugLogLevel());
                            complete = true;
                        }
                    }
                    MyButton {
                        id: addButton
                        objectName: "addStreamButton"
                        enabled: root.settingsEditable
                        icon.source: "resources/images/outline_add_black_24.svg"
                        onClicked: {
                            const ids = streamModel.absentStreamIds();
                            addMenu.streamIds = ids;
                            if (ids.length > 0)
                                addMenu.popup(addButton, 0, addButton.height);
                        }

                        Menu {
                            id: addMenu
                            objectName: "addStreamMenu"

                            property var streamIds: []

                            Instantiator {
                                model: addMenu.streamIds
                                delegate: MenuItem {
                                    required property string modelData
                                    objectName: "addStream_" + modelData
                                    text: modelData
                                    onTriggered: streamModel.addStream(modelData)
                                }
                                onObjectAdded: (index, object) => addMenu.insertItem(index, object)
                                onObjectRemoved: (index, object) => addMenu.removeItem(object)
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }

                ListView {
                    id: streamList
                    objectName: "streamList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    rightMargin: streamScrollBar.width + 3
                    spacing: 3
                    reuseItems: true
                    model: streamModel

                    ScrollBar.vertical: ScrollBar {
                        id: streamScrollBar
                        policy: streamList.contentHeight > streamList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }

                    delegate: RowLayout {
                        id: stream

                        required property int index
                        required property string streamId
                        required property bool streamEnabled

                        objectName: "streamRow" + index
                        width: streamList.width - streamList.rightMargin
                        enabled: root.settingsEditable

                        MyTextField {
                            objectName: "streamIdField"
                            Layout.fillWidth: true
                            text: stream.streamId
                            onEditingFinished: streamModel.editId(stream.index, text)
                        }
                        CheckBox {
                            objectName: "streamEnabledBox"
                            checked: stream.streamEnabled
                            onToggled: streamModel.editEnabled(stream.index, checked)
                        }
                        MyButton {
                            objectName: "streamDeleteButton"
                            enabled: stream.index < streamModel.count - 1
                            background.implicitWidth: 40
                            icon.source: "resources/images/outline_delete_black_24.svg"
                            onClicked: streamModel.removeStream(stream.index)
                        }
                    }
                }
            }
        }
    }
}
