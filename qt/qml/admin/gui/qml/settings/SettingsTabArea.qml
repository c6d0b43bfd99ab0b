// The Settings tab: the settings entries on the left, the page of the chosen
// entry on the right. It lives in the main window's Settings tab and, before
// any login, in the login form's settings view (`showPreSession`), which
// offers only the entries that work without a session and never touches the
// remembered entry.
//
// The entries keep fixed positions: the position is what the remembered
// entry stores. Each page may offer `modifiedByUser`,
// `canApplyChanges`, `applyChanges()` and `resetChanges()`; a missing member
// counts as not modified, able to apply, and nothing to do. Before another
// page is shown the page being left resolves its unsaved edits
// (`resolveUnsavedChangesAndThen`), through the dialog the pages share,
// `apply_unsaved_dialog`, which pages made here reach by that id.
//
// Reads the root-context name `_qml_bridge` (the user's permissions, asked
// when an entry's availability is worked out) and the main window's
// `appWindow.generalSettings` (the page flags and `autoApplyChanges`).
//
// The pragma of bound components is left out: the pages' components are
// created by their lazy loaders, outside this file's context, which a bound
// component refuses.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import admin.gui

FocusScope {
    id: root

    // The tab is shown to the user.
    required property bool isCurrent
    // Before any login: only the entries that work without a session.
    property bool showPreSession: false
    // The page of each entry, by its position in the entry table; an entry
    // given no page (tests give pages of their own here) is never offered.
    property var pageComponents: [general_page, server_config_page, administration_page, connection_profiles_page,
        mail_servers_page, table_columns_page, shortcuts_page, custom_attributes_page]

    // The current page's own flags; a page without them has no edits of its
    // own and can always apply.
    readonly property bool modifiedByUser: priv.pageFlag("modifiedByUser", false)
    readonly property bool canApplyChanges: priv.pageFlag("canApplyChanges", true)

    function applyChanges() {
        priv.callPage("applyChanges")
    }

    function resetChanges() {
        priv.callPage("resetChanges")
    }

    // Runs `then_cb` once the current page's edits are settled: at once when
    // there are none, after dropping edits the page cannot apply, after
    // applying them when the user chose to apply automatically, otherwise
    // after the user's answer to the dialog (Ok applies, Cancel drops).
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.modifiedByUser) {
            then_cb()
        } else if (!root.canApplyChanges) {
            root.resetChanges()
            then_cb()
        } else if (ctx.general.autoApplyChanges) {
            root.applyChanges()
            then_cb()
        } else {
            apply_unsaved_dialog.openAndThen(then_cb)
        }
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var general: appWindow.generalSettings
        // qmllint enable unqualified

        // An entry is offered when this program has its page, it works in
        // the view at hand (before any login only the pre-session entries:
        // an offered entry's page is made at once, and the others need the
        // session's models), its page flag (none: "") is on, and the user
        // holds its permission. The revision of the user's rights is read
        // first (it is never negative), so that every binding that asks
        // follows a change of them.
        function offered(entry: var, flag: string, permission: string): bool {
            const page = entry.lazyComponent
            return ctx.bridge.userRightsRevision >= 0 && page !== null && page !== undefined
                    && (entry.preSession || !root.showPreSession)
                    && (flag === "" || ctx.general[flag] === true)
                    && ctx.bridge.isCurrentUserPermission(permission)
        }
    }

    QtObject {
        id: priv

        // The row of the current entry in the list, -1 for none.
        property int currentIndex: -1
        // False while a pre-session rebuild sets the row: the page shown
        // stays.
        property bool pageFollows: true

        // The entry table, in the order of the stored positions.
        readonly property var entries: [general_loader, server_config_loader, administration_loader,
            connection_profiles_loader, mail_servers_loader, table_columns_loader, shortcuts_loader,
            custom_attributes_loader]
        // Any change of an entry's availability asks for one rebuild in the
        // next turn of the event loop, however many change in this one.
        readonly property string availability: priv.entries.map(entry => entry.isAvailable ? "1" : "0").join("")
        readonly property var currentPage: (stack.currentItem as Loader)?.item ?? null

        function pageFlag(name: string, otherwise: bool): bool {
            const page = priv.currentPage
            return page && typeof page[name] === "boolean" ? page[name] : otherwise
        }

        function callPage(name: string) {
            const page = priv.currentPage
            if (page && typeof page[name] === "function")
                page[name]()
        }

        function rememberedPosition(): int {
            const stored = Number(remembered.value("currentAllEntriesIndex", 0))
            return Number.isInteger(stored) ? stored : -1
        }

        function rebuild() {
            entry_model.clear()
            let index = priv.currentIndex
            const rememberedAt = root.showPreSession ? -1 : priv.rememberedPosition()
            let connectionRow = -1
            for (let position = 0; position < priv.entries.length; ++position) {
                const entry = priv.entries[position]
                if (!entry.isAvailable)
                    continue
                if (position === rememberedAt)
                    index = entry_model.count
                if (entry === connection_profiles_loader)
                    connectionRow = entry_model.count
                entry_model.append({ position: position })
            }
            if (root.showPreSession) {
                // The Connection profiles page is shown first; its row is
                // the one highlighted (the second row once General is
                // offered), else the second row.
                priv.pageFollows = false
                priv.currentIndex = connectionRow !== -1 ? connectionRow : (entry_model.count > 1 ? 1 : -1)
                priv.pageFollows = true
            } else {
                if (entry_model.count > 0 && index === -1)
                    index = 0
                priv.currentIndex = index
            }
            priv.later(priv.syncHighlight)
        }

        function syncHighlight() {
            entry_list.currentIndex = priv.currentIndex < entry_model.count ? priv.currentIndex : -1
            // On a low window the current entry may be below the list's end.
            if (entry_list.currentIndex >= 0)
                entry_list.positionViewAtIndex(entry_list.currentIndex, ListView.Contain)
        }

        function chooseRow(row: int) {
            if (row >= 0 && row < entry_model.count && row !== priv.currentIndex)
                priv.currentIndex = row
        }

        // Runs `work` in the next turn of the event loop, once however often
        // it is asked for in this one (qmllint 6.4 takes `Qt.callLater` for
        // a property).
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }

        onAvailabilityChanged: priv.later(priv.rebuild)

        onCurrentIndexChanged: {
            priv.later(priv.syncHighlight)
            if (priv.currentIndex < 0 || priv.currentIndex >= entry_model.count)
                return
            const position = entry_model.get(priv.currentIndex).position
            if (!root.showPreSession) {
                remembered.setValue("currentAllEntriesIndex", position)
                remembered.sync()
            }
            const entry = priv.entries[position]
            if (priv.pageFollows && entry !== stack.currentItem)
                stack.resolveUnsavedAndSetStackItem(entry)
        }
    }

    // The last entry chosen outside pre-session mode, by its position. Read
    // and written by key only, so that nothing is written before a choice.
    Settings {
        id: remembered
        category: "SettingsTabArea"
    }

    ListModel {
        id: entry_model
    }

    Component.onCompleted: priv.rebuild()

    Component {
        id: general_page
        GeneralSettingsArea {
            objectName: "generalSettingsArea"
        }
    }

    Component {
        id: server_config_page
        ServerConfigArea {
            objectName: "serverConfigArea"
        }
    }

    Component {
        id: administration_page
        AdministrationArea {
            objectName: "administrationArea"
            isCurrent: administration_loader.isCurrent
        }
    }

    Component {
        id: connection_profiles_page
        ServerConnectionsArea {}
    }

    Component {
        id: mail_servers_page
        MailServerArea {
            objectName: "mailServerArea"
        }
    }

    Component {
        id: table_columns_page
        TableColumnsArea {
            objectName: "tableColumnsArea"
        }
    }

    Component {
        id: shortcuts_page
        ShortcutSettingsArea {
            objectName: "shortcutSettingsArea"
        }
    }

    Component {
        id: custom_attributes_page
        CustomAttributesArea {
            objectName: "customAttributesArea"
        }
    }

    CommonApplyUnsavedDialog {
        id: apply_unsaved_dialog

        objectName: "applyUnsavedDialog"
        onAccepted: root.applyChanges()
        onRejected: root.resetChanges()
    }

    RowLayout {
        anchors.fill: parent

        Rectangle {
            color: root.palette.base
            border.width: 1
            border.color: root.palette.mid
            // As wide as the longest title (a Russian title is much longer
            // than the English one), never below the list's usual width.
            Layout.preferredWidth: Math.max(180, entry_list.widestTitle + 2)
            Layout.fillHeight: true

            // The rows' labels take the window's font, as this one does.
            Label {
                id: entry_title_probe
                visible: false
            }
            FontMetrics {
                id: entry_title_metrics
                font: entry_title_probe.font
            }

            ListView {
                id: entry_list

                // The label's padding on both sides of the widest title.
                readonly property real widestTitle: {
                    let widest = 0
                    for (const entry of priv.entries)
                        widest = Math.max(widest, entry_title_metrics.advanceWidth(entry.title))
                    return Math.ceil(widest) + 12
                }

                objectName: "settingsEntryList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                focus: true
                model: entry_model
                // The rows follow the tab's current entry; keys choose rows
                // as clicks do.
                keyNavigationEnabled: false
                ScrollBar.vertical: ScrollBar {}
                Keys.onUpPressed: priv.chooseRow(priv.currentIndex - 1)
                Keys.onDownPressed: priv.chooseRow(priv.currentIndex + 1)

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property int position
                    readonly property bool current: ListView.isCurrentItem
                    readonly property alias text: row_label.text

                    objectName: "settingsEntry"
                    width: ListView.view.width
                    implicitHeight: row_label.implicitHeight
                    color: row.current ? root.palette.highlight
                                       : (row.index % 2 === 0 ? root.palette.base : root.palette.alternateBase)

                    Label {
                        id: row_label

                        anchors.fill: parent
                        padding: 6
                        text: priv.entries[row.position].title
                        color: row.current ? root.palette.highlightedText : root.palette.text
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        onTapped: priv.chooseRow(row.index)
                    }
                }
            }
        }

        CommonLazyStack {
            id: stack

            objectName: "settingsPages"
            currentItem: root.showPreSession ? connection_profiles_loader : general_loader
            unsavedChangesResolver: then_cb => root.resolveUnsavedChangesAndThen(then_cb)
            Layout.fillWidth: true
            Layout.fillHeight: true

            EntryLoader {
                id: general_loader
                objectName: "generalEntry"
                title: qsTr("General")
                preSession: true
                lazyComponent: root.pageComponents[0] ?? null
                isAvailable: ctx.offered(general_loader, "", "SettingsGeneral")
                isCurrent: root.isCurrent && stack.currentItem === general_loader
            }
            EntryLoader {
                id: server_config_loader
                objectName: "serverConfigEntry"
                title: qsTr("Complex parameters")
                preSession: false
                lazyComponent: root.pageComponents[1] ?? null
                isAvailable: ctx.offered(server_config_loader, "showSettingsServerConfigTab", "SettingsServerConfig")
                isCurrent: root.isCurrent && stack.currentItem === server_config_loader
            }
            EntryLoader {
                id: administration_loader
                objectName: "administrationEntry"
                title: qsTr("Administration")
                preSession: false
                lazyComponent: root.pageComponents[2] ?? null
                isAvailable: ctx.offered(administration_loader, "showSettingsUsersTab", "SettingsUsers")
                isCurrent: root.isCurrent && stack.currentItem === administration_loader
            }
            EntryLoader {
                id: connection_profiles_loader
                objectName: "connectionProfilesEntry"
                title: qsTr("Connection profiles")
                preSession: true
                lazyComponent: root.pageComponents[3] ?? null
                isAvailable: ctx.offered(connection_profiles_loader, "showSettingsServersTab", "SettingsServers")
                isCurrent: root.isCurrent && stack.currentItem === connection_profiles_loader
            }
            EntryLoader {
                id: mail_servers_loader
                objectName: "mailServersEntry"
                title: qsTr("Mail servers")
                preSession: false
                lazyComponent: root.pageComponents[4] ?? null
                isAvailable: ctx.offered(mail_servers_loader, "showSettingsMailServersTab", "SettingsMailServers")
                isCurrent: root.isCurrent && stack.currentItem === mail_servers_loader
            }
            EntryLoader {
                id: table_columns_loader
                objectName: "tableColumnsEntry"
                title: qsTr("Table columns")
                preSession: true
                lazyComponent: root.pageComponents[5] ?? null
                isAvailable: ctx.offered(table_columns_loader, "", "SettingsTableColumns")
                isCurrent: root.isCurrent && stack.currentItem === table_columns_loader
            }
            EntryLoader {
                id: shortcuts_loader
                objectName: "shortcutsEntry"
                title: qsTr("Shortcuts")
                preSession: true
                lazyComponent: root.pageComponents[6] ?? null
                isAvailable: ctx.offered(shortcuts_loader, "", "SettingsShortcuts")
                isCurrent: root.isCurrent && stack.currentItem === shortcuts_loader
            }
            EntryLoader {
                id: custom_attributes_loader
                objectName: "customAttributesEntry"
                title: qsTr("Custom attributes")
                preSession: false
                lazyComponent: root.pageComponents[7] ?? null
                isAvailable: ctx.offered(custom_attributes_loader, "showSettingsCustomAttributesTab", "SettingsCustomAttributes")
                isCurrent: root.isCurrent && stack.currentItem === custom_attributes_loader
            }
        }
    }

    // The loader of one entry's page, with the entry's title and whether it
    // is offered before any login.
    component EntryLoader: CommonLazyLoader {
        required property string title
        required property bool preSession
    }
}
