// The "Info" section of the General settings page: which build of the client
// runs, the licence notice of the framework it is built on and, for an
// administrator of a loaded session, the client's debug log and its data
// folder. It edits nothing, so it offers none of the settings page members
// and takes no part in the page's modified test, apply or reset.
//
// The licence text is shown as plain text: it quotes addresses in angle
// brackets ("<https://fsf.org/>"), which rich text would take for tags and
// drop. Only the download link is rich text.
//
// Reads the root-context name `_qml_bridge`. Its texts belong to the General
// settings page.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The page that places the section: the logs dialog is never larger.
    required property Item page
    // The column spacing of the page's section grids.
    property int columnSpacing: 10

    implicitWidth: grid.implicitWidth + 2 * priv.margin
    implicitHeight: grid.implicitHeight + 2 * priv.margin

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        readonly property int margin: 10
        // Every cell asks for the same width and fills its column, so that
        // the two columns stay equally wide.
        readonly property int cellWidth: 200
        // The bridge's role type lives in the common module, which the lint
        // does not see through the bridge's description.
        // qmllint disable type
        readonly property bool isAdmin: ctx.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
        // qmllint enable type
        // Before the first login the role is not the session's: the debug
        // log and the data folder wait for loaded data too.
        readonly property bool adminRowsShown: ctx.bridge.dataLoaded && priv.isAdmin
    }

    // The notice, built once with the page; `textShown` keeps whether the
    // user opened a licence text while the page lives.
    ListModel {
        id: licence_model

        Component.onCompleted: {
            licence_model.append({
                title: "Qt (" + ctx.bridge.qtVersionDetails() + ")",
                licenseTitle: "LGPLv3",
                licenseText: ctx.bridge.thirdPartyLicenseLgplV3(),
                sourceUrl: "https://www.qt.io/download-open-source",
                textShown: false
            })
        }
    }

    // The settings pieces are inline components of another file, which this
    // Qt's lint does not resolve.
    // qmllint disable
    SettingsCommon.SettingsBackgroundRectangle {
        anchors.fill: parent
    }
    // qmllint enable

    // A settings label that reads as a link.
    component LinkLabel: SettingsLabel {
        id: link

        signal activated

        font.underline: true
        Layout.preferredWidth: Math.min(link.implicitWidth, priv.cellWidth)

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
    }

    component CellLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: priv.cellWidth
        Layout.minimumWidth: 0
    }

    component CellField: CommonReadOnlyTextField {
        Layout.fillWidth: true
        Layout.preferredWidth: priv.cellWidth
        Layout.minimumWidth: 0
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: priv.margin
        columns: 2
        columnSpacing: root.columnSpacing

        CellLabel {
            objectName: "infoHeading"
            text: qsTranslate("GeneralSettingsArea", "Info")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: priv.cellWidth
            Layout.minimumWidth: 0
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Build release")
        }
        CellField {
            objectName: "buildReleaseField"
            text: ctx.bridge.buildRelease
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Build date")
        }
        CellField {
            objectName: "buildDateField"
            text: ctx.bridge.buildDate
        }

        CellLabel {
            text: qsTranslate("GeneralSettingsArea", "Build full info")
        }
        CellField {
            objectName: "buildFullInfoField"
            text: ctx.bridge.buildFullInfo
        }

        // The links take the cells in order: a hidden one lets the next
        // move up.
        LinkLabel {
            objectName: "licensesLink"
            text: qsTranslate("GeneralSettingsArea", "Third-party licenses")
            onActivated: licenses_dialog.open()
        }
        LinkLabel {
            objectName: "logsLink"
            externalVisible: priv.adminRowsShown
            text: qsTranslate("GeneralSettingsArea", "Logs")
            onActivated: logs_popup.open()
        }
        LinkLabel {
            objectName: "dataFolderLink"
            externalVisible: priv.adminRowsShown
            text: qsTranslate("GeneralSettingsArea", "Application data folder")
            // The desktop's file browser shows the per-user folder the
            // client chose at start.
            onActivated: Qt.openUrlExternally(ctx.bridge.getApplicationWorkingPath())
        }
    }

    CommonIconlessDialog {
        id: licenses_dialog
        objectName: "licensesDialog"

        width: 400
        height: 500
        title: qsTranslate("GeneralSettingsArea", "Third-party licenses")
        standardButtons: Dialog.Close

        ListView {
            id: licence_list
            objectName: "licenceList"

            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 10
            model: licence_model

            ScrollBar.vertical: ScrollBar {
            }

            delegate: Rectangle {
                id: entry

                required property int index
                required property string title
                required property string licenseTitle
                required property string licenseText
                required property string sourceUrl
                required property bool textShown

                width: licence_list.width
                implicitHeight: entry_column.implicitHeight + 10
                color: licenses_dialog.palette.midlight
                border.width: 1
                border.color: licenses_dialog.palette.mid

                Column {
                    id: entry_column

                    x: 5
                    y: 5
                    spacing: 5

                    Label {
                        objectName: "licenceTitle"
                        width: licence_list.width - 10
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        color: licenses_dialog.palette.windowText
                        text: entry.title
                    }
                    Label {
                        objectName: "licenceToggle"
                        textFormat: Text.PlainText
                        font.underline: true
                        text: qsTranslate("GeneralSettingsArea", "License: ") + entry.licenseTitle
                              + (entry.textShown ? " <hide>" : " <show>")

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: licence_model.setProperty(entry.index, "textShown", !entry.textShown)
                        }
                    }
                    Label {
                        id: source_link
                        objectName: "licenceSourceLink"
                        textFormat: Text.RichText
                        // Translated in the binding, not in the model: a live
                        // language switch renames the link.
                        text: "<a href=\"" + entry.sourceUrl + "\">"
                              + qsTranslate("GeneralSettingsArea", "Download source") + "</a>"
                        onLinkActivated: link => Qt.openUrlExternally(link)

                        // Only the cursor: the anchor itself takes the click.
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            cursorShape: source_link.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                    TextArea {
                        objectName: "licenceText"
                        visible: entry.textShown
                        width: licence_list.width - 10
                        readOnly: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: entry.licenseText
                    }
                }
            }
        }
    }

    LogsDialog {
        id: logs_popup
        objectName: "logsDialog"

        width: Math.min(800, root.page.width)
        height: Math.min(600, root.page.height)
        // The view model's type lives in the common module, which the lint
        // does not see through the bridge's description.
        // qmllint disable type
        debugLogger: ctx.bridge.debugLogger
        // qmllint enable type
    }
}
