// The Connections tab's Selector groups and Groups pages in the program's own
// main window, run by the GUI controller against the loopback test server
// with a generated configuration: the left side shows the Selector groups
// page, the right side the Groups page. An administrator picks a group's
// button, then in a member's row, which is forced off, a mode that lets the
// member speak, by mouse in the row's mode box. The server takes the change;
// once its notification has come back the row holds the new mode and is
// painted in the colour of a speaking member where it was painted light
// before, and the Groups tree holds the same group with that member.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

const char kGroupTitle[] = "Alder";

// Whether `value` holds the key `key` with the text `text` at any depth.
bool HoldsKeyWithText(const json& value, const std::string& key, const std::string& text)
{
    if (value.is_object())
        for (const auto& [name, inner] : value.items())
            if ((name == key && inner == text) || HoldsKeyWithText(inner, key, text))
                return true;
    if (value.is_array())
        for (const json& inner : value)
            if (HoldsKeyWithText(inner, key, text))
                return true;
    return false;
}

class SelectorGroupsRunTest : public MainWindowRunFixture
{
protected:
    // The item below `root` (shown, of the QML type `type` when given) whose
    // text is `text`.
    static QQuickItem* ShownWithText(QObject* root, const QString& text, const char* type = nullptr)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(root, [&](QObject* o) {
            auto* item = qobject_cast<QQuickItem*>(o);
            return item && item->isVisible() && (!type || MainWindowRunIsOfType(o, type)) &&
                   o->property("text").toString() == text;
        }));
    }
    // The server's REST requests that wrote a connection with a member in
    // the operation mode named `mode`.
    bool ServerTookMode(const std::string& mode)
    {
        for (const json& body : RestWrites({"PUT", "POST"}, "onnection"))
            if (HoldsKeyWithText(body, "OperationMode", mode))
                return true;
        return false;
    }
};

TEST_F(SelectorGroupsRunTest, AModePickedInAMembersRowReachesTheServerAndItsNotificationPaintsTheRowAsSpeaking)
{
    std::string groupId;
    ASSERT_TRUE(StartAs(
        Chief(), kChiefPassword,
        [&](testserver::gen::Configuration& config) { groupId = guitest::MakePlainIntercomGroup(config, kGroupTitle); }));
    ASSERT_FALSE(groupId.empty()) << "the generated configuration holds no group";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        // The side settings offer the Selector groups page on the left; its
        // tab there and the Groups tab on the right are clicked.
        QObject* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (tab = ConnectionsTab(window)) != nullptr; })) << "no Connections tab";
        Qml(window, tab, QStringLiteral("appWindow.connectionsLeftAreaSettings.showSelectorTab = true"));
        auto* left = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("left_area")));
        auto* right = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("right_area")));
        ASSERT_TRUE(left && right);
        const struct
        {
            QQuickItem* side;
            const char* tabText;
            const char* areaType;
        } pages[] = {{left, "Selector groups", "Selector"}, {right, "Groups", "Groups"}};
        for (const auto& page : pages)
        {
            SCOPED_TRACE(page.tabText);
            QQuickItem* button = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                return (button = ShownWithText(page.side, QString::fromLatin1(page.tabText), "CommonLazyTabButton"));
            })) << "the side shows no tab of that page";
            Click(window, button);
            ASSERT_TRUE(PumpUntil([&] {
                return Qml(window, page.side, QStringLiteral("currentAreaType === ConnectionsSideArea.AreaType.%1")
                                                  .arg(QLatin1String(page.areaType)))
                    .toBool();
            })) << "the click did not show the page";
        }

        // The group's button on the Selector groups page, clicked.
        QQuickItem* groupButton = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            groupButton = qobject_cast<QQuickItem*>(MainWindowRunFind(left, [](QObject* o) {
                return o->objectName() == QLatin1String("selectorGroupButton") &&
                       o->property("text").toString() == QLatin1String(kGroupTitle);
            }));
            return groupButton != nullptr;
        })) << "the page shows no button of the group";
        Click(window, groupButton);
        // Expressions in the page's own scope: `root` the page, `table` its
        // members' table, `ctx` its helper.
        QObject* page = MainWindowRunFind(left, [](QObject* o) { return o->objectName() == QLatin1String("selectorTable"); });
        ASSERT_NE(page, nullptr);
        const QString groupEntry = groupButton->property("entryPtr").toString();
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, page, QStringLiteral("String(root.currentGroupEntryPtr) === '%1' && table.tableView.rows > 0")
                                         .arg(groupEntry))
                .toBool();
        })) << "the click did not show the group's members: current "
            << Qml(window, page, QStringLiteral("String(root.currentGroupEntryPtr) + ' at ' + groups_list.currentIndex + ' of ' + groups_list.count + ' rows '"
                                                " + table.tableView.rows"))
                   .toString()
                   .toStdString()
            << ", the group " << groupEntry.toStdString();

        // A member forced off that may speak, and the first of the speaking
        // modes the page offers it.
        const QString memberAt = QStringLiteral(
            "ctx.dataManager.getObject(root.model.data(root.model.index(%1, 0), Enums.Role.EntryPtr))");
        const QVariantList found =
            Qml(window, page,
                QStringLiteral("(function() { const speaking = [OrvCommonUi.Enums.IntercomOperationMode.ForcedDialog,"
                               " OrvCommonUi.Enums.IntercomOperationMode.ListenDialog, OrvCommonUi.Enums.IntercomOperationMode.Vox];"
                               " for (let r = 0; r < table.tableView.rows; ++r) { const m = %1;"
                               " if (!m || m.operationMode !== OrvCommonUi.Enums.IntercomOperationMode.ForcedOff) continue;"
                               " const mode = speaking.find(s => Array.from(m.allowedOperationModes).includes(s));"
                               " if (mode !== undefined) return [String(m.entryPtr), mode,"
                               " OrvCommonUi.EnumConvert.intercomOperationModeToStr(mode)] }"
                               " return [] })()")
                    .arg(memberAt.arg(QStringLiteral("r"))))
                .toList();
        ASSERT_EQ(found.size(), 3) << "no member of the group is forced off and may speak";
        const QString memberEntry = found[0].toString();
        const int mode = found[1].toInt();
        const QString modeText = found[2].toString();
        const std::string serverMode = mode == Qml(window, page, QStringLiteral("OrvCommonUi.Enums.IntercomOperationMode.Vox")).toInt()
                                           ? "Vox"
                                           : mode == Qml(window, page, QStringLiteral("OrvCommonUi.Enums.IntercomOperationMode.ListenDialog")).toInt()
                                                 ? "ListenDialog"
                                                 : "ForcedDialog";

        // The member's row (sorting may move it), its title cell and its mode
        // box, scrolled into view.
        const auto cellOf = [&](const char* role) {
            return qvariant_cast<QQuickItem*>(Qml(
                window, page,
                QStringLiteral("(function() { const view = table.tableView; let row = -1;"
                               " for (let r = 0; r < view.rows; ++r) if (String(%1.entryPtr) === '%2') row = r;"
                               " if (row < 0) return null;"
                               " for (let c = 0; c < view.columns; ++c) if (root.model.getColumnRole(c) === Enums.Role.%3) {"
                               " view.positionViewAtCell(Qt.point(c, row), TableView.Contain); view.forceLayout();"
                               " return view.itemAtCell(c, row) } return null })()")
                    .arg(memberAt.arg(QStringLiteral("r")), memberEntry, QLatin1String(role))));
        };
        QQuickItem* modeBox = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* cell = cellOf("IcomSelfOperationMode");
            modeBox = cell ? qobject_cast<QQuickItem*>(MainWindowRunFind(cell, [](QObject* o) {
                return o->objectName() == QLatin1String("selectorModeBox");
            }))
                           : nullptr;
            return modeBox && modeBox->isVisible() && modeBox->isEnabled();
        })) << "the member's row shows no mode box";
        QQuickItem* titleCell = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (titleCell = cellOf("TreeTitleOrId")) != nullptr; }));
        const QString memberTitle = Qml(window, titleCell, QStringLiteral("textItem.text")).toString();
        const QColor light = Qml(window, page, QStringLiteral("root.palette.light")).value<QColor>();
        const QColor red = Qml(window, page, QStringLiteral("Style.highlightBaseRed")).value<QColor>();
        ASSERT_NE(light.rgb(), red.rgb());
        // Most of a text cell is its background.
        const int half = static_cast<int>(titleCell->width() * titleCell->height() / 2);
        {
            const QImage before = window.grabWindow();
            EXPECT_GT(PixelsOf(before, titleCell, light), half) << "the forced-off member's row is not light";
            EXPECT_EQ(PixelsOf(before, titleCell, red), 0);
        }

        // The box opened by a click, the mode's entry clicked in its list.
        m_server.Control({{"cmd", "clear_log"}});
        auto* popup = qvariant_cast<QObject*>(modeBox->property("popup"));
        ASSERT_NE(popup, nullptr);
        Click(window, modeBox);
        ASSERT_TRUE(PumpUntil([&] { return popup->property("opened").toBool(); })) << "the mode box did not open";
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            return (entry = ShownWithText(qvariant_cast<QObject*>(popup->property("contentItem")), modeText)) != nullptr;
        })) << "the open box lists no entry " << modeText.toStdString();
        Click(window, entry);
        ASSERT_TRUE(PumpUntil([&] { return ServerTookMode(serverMode); }))
            << "the server took no change of the member to " << serverMode << ": "
            << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        EXPECT_FALSE(popup->property("visible").toBool());

        // The server's notification brings the mode into the row, which is
        // painted as speaking.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            titleCell = cellOf("TreeTitleOrId");
            return titleCell &&
                   Qml(window, titleCell, QStringLiteral("model.icomSelfOperationMode === %1").arg(mode)).toBool();
        })) << "the notification did not bring the mode into the member's row";
        EXPECT_TRUE(PumpUntil([&] {
            titleCell = cellOf("TreeTitleOrId");
            return titleCell && PixelsOf(window.grabWindow(), titleCell, red) > half;
        })) << "the member's row is not painted as speaking";
        EXPECT_EQ(modeBox->property("displayText").toString(), modeText);

        // The Groups tree on the right holds the group with the member, in
        // its new mode.
        const QVariantList inTree =
            Qml(window, tab,
                QStringLiteral("(function() { const view = right_area.groupsView; const tree = view.treeView;"
                               " view.expandAll(); tree.forceLayout(); let group = -1;"
                               " const data = (r, role) => view.model.data(tree.modelIndex(0, r), role);"
                               " for (let r = 0; r < tree.rows; ++r) {"
                               " if (String(data(r, Enums.Role.EntryPtr)) === '%1') group = r;"
                               " else if (group >= 0 && tree.depth(r) === 0) break;"
                               " else if (group >= 0 && String(data(r, Enums.Role.EntryPtr)) === '%2')"
                               " return [String(data(group, Enums.Role.TreeTitleOrId)), String(data(r, Enums.Role.TreeTitleOrId)),"
                               " data(r, Enums.Role.IcomSelfOperationMode)] }"
                               " return [] })()")
                    .arg(groupEntry, memberEntry))
                .toList();
        ASSERT_EQ(inTree.size(), 3) << "the Groups tree does not hold the member under its group";
        EXPECT_EQ(inTree[0].toString(), QLatin1String(kGroupTitle));
        EXPECT_EQ(inTree[1].toString(), memberTitle);
        EXPECT_EQ(inTree[2].toInt(), mode);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
