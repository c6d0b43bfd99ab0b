// The Connections tab's Selector groups page in the program's own main
// window, run by the GUI controller against the loopback test server with a
// generated configuration whose plain intercom group holds members of four
// kinds: one forced to listen as the group's master, one on VOX as its
// replication master, and two whose mode and role are none of those the
// page offers. Every member's Role and Mode box shows the member's values as
// the server sent them, the last two without offering them, and the rows of
// the listening and the speaking member are painted green and red.

#include "MainWindowRunFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <iterator>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

const char kSelectorMembersGroup[] = "Alder";

// One kind of member: what the server holds, what the boxes show, whether
// the page offers those values (the mode only where the member allows it),
// and the row's colour (a `Style` name, or empty for the palette's light
// colour).
struct SelectorMembersCase
{
    const char* mode;
    const char* role;
    const char* modeText;
    const char* roleText;
    bool offered;
    const char* rowColour;
};
const SelectorMembersCase kSelectorMembersCases[] = {
    {"ForcedListen", "Master", "Listen (F)", "Master", true, "highlightBaseGreen"},
    {"Vox", "ReplicationMaster", "VOX", "Replication Master", true, "highlightBaseRed"},
    {"ListenTap", "Program", "Tap", "Program", false, ""},
    {"OffListen", "InGroupMaster", "Listen (M)", "InGroupMaster", false, ""},
};

class SelectorMembersRunTest : public MainWindowRunFixture
{
protected:
    // The member of `abonent` in the table (sorting decides its row): its
    // cell of the column `role` brought into view, or null.
    static QQuickItem* MemberCell(QQuickWindow& window, QObject* page, const std::string& abonent, const char* role)
    {
        return qvariant_cast<QQuickItem*>(Qml(
            window, page,
            QStringLiteral("(function() { const view = table.tableView; let row = -1;"
                           " for (let r = 0; r < view.rows; ++r) {"
                           " const member = ctx.dataManager.getObject(root.model.data(root.model.index(r, 0), Enums.Role.EntryPtr));"
                           " if (member && member.abonentId === '%1') row = r }"
                           " if (row < 0) return null;"
                           " for (let c = 0; c < view.columns; ++c) if (root.model.getColumnRole(c) === Enums.Role.%2) {"
                           " view.positionViewAtCell(Qt.point(c, row), TableView.Contain); view.forceLayout();"
                           " return view.itemAtCell(c, row) } return null })()")
                .arg(QString::fromStdString(abonent), QLatin1String(role))));
    }
    static QQuickItem* Part(QQuickItem* cell, const char* name)
    {
        return qobject_cast<QQuickItem*>(
            MainWindowRunFind(cell, [name](QObject* o) { return o->objectName() == QLatin1String(name); }));
    }
};

TEST_F(SelectorMembersRunTest, EachMembersRoleAndModeBoxShowsTheServedValuesAndListeningAndSpeakingRowsTheirColours)
{
    // The abonent of each member, in the order of the cases.
    std::vector<std::string> abonents;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        const std::string group = guitest::MakePlainIntercomGroup(config, kSelectorMembersGroup);
        for (json& connection : config.Find(testserver::gen::names::kConnections)->records)
            if (connection.value("Id", "") == group)
                for (json& member : connection["Abonents"])
                {
                    if (abonents.size() == std::size(kSelectorMembersCases))
                        break;
                    const SelectorMembersCase& c = kSelectorMembersCases[abonents.size()];
                    member["OperationMode"] = c.mode;
                    member["Role"] = c.role;
                    abonents.push_back(member.value("AbonentId", ""));
                }
    }));
    ASSERT_EQ(abonents.size(), std::size(kSelectorMembersCases)) << "the group has too few members";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        // The left side offers the Selector groups page; its tab is clicked.
        QObject* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (tab = ConnectionsTab(window)) != nullptr; })) << "no Connections tab";
        Qml(window, tab, QStringLiteral("appWindow.connectionsLeftAreaSettings.showSelectorTab = true"));
        auto* left = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("left_area")));
        ASSERT_NE(left, nullptr);
        QQuickItem* pageTab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            pageTab = qobject_cast<QQuickItem*>(MainWindowRunFind(left, [](QObject* o) {
                auto* item = qobject_cast<QQuickItem*>(o);
                return item && item->isVisible() && MainWindowRunIsOfType(o, "CommonLazyTabButton") &&
                       o->property("text").toString() == QLatin1String("Selector groups");
            }));
            return pageTab != nullptr;
        })) << "the side shows no Selector groups tab";
        Click(window, pageTab);

        // The group is the only one of its kind, so it is current at once.
        QObject* page = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            page = MainWindowRunFind(left, [](QObject* o) { return o->objectName() == QLatin1String("selectorTable"); });
            return page && Qml(window, page, QStringLiteral("root.currentGroupObject && root.currentGroupObject.name === '%1'"
                                                            " && table.tableView.rows > 0")
                                                 .arg(QLatin1String(kSelectorMembersGroup)))
                               .toBool();
        })) << "the page does not show the group's members";
        // No row selected: each row shows its own colour.
        Qml(window, page, QStringLiteral("table.tableView.selectionModel.clearSelection()"));

        for (std::size_t i = 0; i < abonents.size(); ++i)
        {
            const SelectorMembersCase& c = kSelectorMembersCases[i];
            SCOPED_TRACE(std::string(c.mode) + " / " + c.role);
            QQuickItem* modeBox = nullptr;
            QQuickItem* roleBox = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                modeBox = Part(MemberCell(window, page, abonents[i], "IcomSelfOperationMode"), "selectorModeBox");
                roleBox = Part(MemberCell(window, page, abonents[i], "IcomSelfRole"), "selectorRoleBox");
                return modeBox && roleBox && modeBox->isVisible() && roleBox->isVisible();
            })) << "the member's row shows no mode or role box";
            EXPECT_EQ(modeBox->property("displayText").toString(), QLatin1String(c.modeText));
            EXPECT_EQ(roleBox->property("displayText").toString(), QLatin1String(c.roleText));
            // The roles offered are fixed; a value the page does not offer
            // stays out of both lists.
            EXPECT_EQ(roleBox->property("currentIndex").toInt() >= 0, c.offered);
            if (!c.offered)
            {
                for (QQuickItem* box : {modeBox, roleBox})
                    EXPECT_EQ(box->property("currentIndex").toInt(), -1)
                        << box->objectName().toStdString() << " lists "
                        << Qml(window, box, QStringLiteral("JSON.stringify(model)")).toString().toStdString();
            }

            QQuickItem* titleCell = MemberCell(window, page, abonents[i], "TreeTitleOrId");
            ASSERT_NE(titleCell, nullptr);
            const QColor expected =
                Qml(window, page, *c.rowColour ? QStringLiteral("Style.%1").arg(QLatin1String(c.rowColour))
                                               : QStringLiteral("root.palette.light"))
                    .value<QColor>();
            EXPECT_EQ(titleCell->property("backgroundColor").value<QColor>().name().toStdString(),
                      expected.name().toStdString());
            // Most of a text cell is its background.
            EXPECT_GT(PixelsOf(window.grabWindow(), titleCell, expected),
                      static_cast<int>(titleCell->width() * titleCell->height() / 2))
                << "the row is not painted in " << expected.name().toStdString();
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
