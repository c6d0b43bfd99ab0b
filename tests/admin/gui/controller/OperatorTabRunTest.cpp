// The Operator tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration whose first matrix layout starts with three abonents of one
// matrix group side by side. An administrator shows the tab: the grabbed
// window paints the group's colour in one bar over the three buttons. Two
// of them clicked and "Connect" send a partner connection of their two
// abonents to the server; once its notification has come back both buttons
// show the "Dialogue" picture, painted, and the third none. The Groups
// page lists the configuration's groups.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The group's colour as the server keeps it (0xRRGGBB), one no palette of
// the window uses.
constexpr std::int32_t kOperatorRunGroupColour = 0x2E8B57;
// The first layout's field: the three buttons of the group, then a button
// without an abonent, in a row of four; a second row of other abonents.
constexpr int kOperatorRunColumns = 4;
constexpr int kOperatorRunGroupButtons = 3;

// What the edit of the generated configuration chose.
struct OperatorRunPicks
{
    std::string layoutId;
    std::string groupId;
    // The abonents of the group's three buttons, left to right.
    std::vector<std::string> abonents;
    std::vector<std::string> groupNames;
};

// Whether `value` holds the text `text` as a key or a text at any depth.
bool OperatorRunMentions(const json& value, const std::string& text)
{
    if (value.is_string())
        return value.get<std::string>() == text;
    if (value.is_object())
        for (const auto& [key, inner] : value.items())
            if (key == text || OperatorRunMentions(inner, text))
                return true;
    if (value.is_array())
        for (const json& inner : value)
            if (OperatorRunMentions(inner, text))
                return true;
    return false;
}

// Gives the first group a colour of the test's own and puts three abonents
// into it, side by side at the start of the first layout: abonents of no
// trunk, with no slot a device reports taken, which leave every connection
// they are members of (only where at least two members stay), so that any
// two of them make a partner connection of the operator.
void OperatorRunPutTheGroupInTheFirstLayout(testserver::gen::Configuration& config, OperatorRunPicks& picks)
{
    namespace names = testserver::gen::names;
    testserver::gen::Collection* groups = config.Find(names::kGroups);
    testserver::gen::Collection* layouts = config.Find(names::kLayouts);
    testserver::gen::Collection* abonents = config.Find(names::kAbonents);
    const testserver::gen::Collection* devices = config.Find(names::kDevices);
    testserver::gen::Collection* connections = config.Find(names::kConnections);
    if (!groups || groups->records.empty() || !layouts || layouts->records.empty() || !abonents || !devices ||
        !connections)
    {
        ADD_FAILURE() << "the generated configuration lacks groups, layouts, abonents, devices or connections";
        return;
    }
    json& group = groups->records.front();
    group["Color"] = kOperatorRunGroupColour;
    picks.groupId = group.value("Id", "");
    for (const json& each : groups->records)
        picks.groupNames.push_back(each.value("Name", ""));

    std::set<std::string> trunkDevices;
    // The slots a device reports taken, by abonent.
    json occupied = json::array();
    for (const json& device : devices->records)
    {
        if (device.value("Type", "") == "Trunk")
            trunkDevices.insert(device.value("Id", ""));
        if (device.contains("Vx632Specific"))
            occupied.push_back(device["Vx632Specific"].value("OccupiedSlots", json::object()));
    }
    const auto isMember = [](const json& member, const std::string& id) { return member.value("AbonentId", "") == id; };
    // Whether the abonent can leave its connections with two members left in
    // each.
    const auto canLeave = [&](const std::string& id) {
        for (const json& connection : connections->records)
        {
            const json& members = connection["Abonents"];
            const auto count =
                std::count_if(members.begin(), members.end(), [&](const json& m) { return isMember(m, id); });
            if (count > 0 && static_cast<std::size_t>(count) + 2 > members.size())
                return false;
        }
        return true;
    };
    std::vector<std::string> others;
    for (json& abonent : abonents->records)
    {
        const std::string id = abonent.value("Id", "");
        if (picks.abonents.size() < kOperatorRunGroupButtons &&
            trunkDevices.count(abonent.value("DeviceId", "")) == 0 && !OperatorRunMentions(occupied, id) &&
            canLeave(id))
        {
            for (json& connection : connections->records)
            {
                json kept = json::array();
                for (const json& member : connection["Abonents"])
                    if (!isMember(member, id))
                        kept.push_back(member);
                connection["Abonents"] = std::move(kept);
            }
            abonent["GroupId"] = picks.groupId;
            // The button shows the title.
            abonent.erase("Alias");
            picks.abonents.push_back(id);
        }
        else if (others.size() < kOperatorRunColumns)
        {
            abonent.erase("GroupId");
            others.push_back(id);
        }
    }
    if (picks.abonents.size() < kOperatorRunGroupButtons || others.size() < kOperatorRunColumns)
    {
        ADD_FAILURE() << "the generated configuration has too few abonents that can leave their connections";
        return;
    }
    json buttons = json::array();
    for (const std::string& id : picks.abonents)
        buttons.push_back({{"AbonentId", id}});
    buttons.push_back({{"AbonentId", ""}});
    for (const std::string& id : others)
        buttons.push_back({{"AbonentId", id}});
    json& layout = layouts->records.front();
    layout["Buttons"] = std::move(buttons);
    layout["BtnFieldColumns"] = kOperatorRunColumns;
    layout["BtnFieldRows"] = 2;
    picks.layoutId = layout["Info"].value("Id", "");
}

class OperatorTabRunTest : public MainWindowRunFixture
{
protected:
    // The main area's tab button of that text.
    static QQuickItem* MainTab(QQuickWindow& window, const QString& text)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        return bar ? qobject_cast<QQuickItem*>(MainWindowRunFind(bar, [&](QObject* o) {
            return MainWindowRunIsOfType(o, "CommonLazyTabButton") && o->property("text").toString() == text;
        }))
                   : nullptr;
    }
    // The cell of button `button` of the shown layout (row by row), once
    // made.
    static QQuickItem* Cell(QQuickWindow& window, QObject* area, int button)
    {
        return qvariant_cast<QQuickItem*>(Qml(window, area,
                                              QStringLiteral("table.itemAtCell(Qt.point(%1, %2))")
                                                  .arg(button % kOperatorRunColumns)
                                                  .arg(button / kOperatorRunColumns)));
    }
    // How many pixels of `image` inside `rect` (scene units) are `colour`.
    static int PixelsIn(const QImage& image, const QRectF& rect, const QColor& colour)
    {
        const qreal ratio = image.devicePixelRatio();
        const QRect area = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect() & image.rect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)).rgb() == colour.rgb();
        return count;
    }
    // The part of the cell's top where its group bar lies, inside the bar's
    // border.
    static QRectF BarPart(QQuickItem* cell)
    {
        return cell->mapRectToScene(QRectF(3, 3, cell->width() - 6, 14));
    }
};

TEST_F(OperatorTabRunTest, TheGroupsBarSpansItsButtonsAndTwoOfThemConnectedShowTheDialogueOnceTheServerReportsIt)
{
    OperatorRunPicks picks;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        OperatorRunPutTheGroupInTheFirstLayout(config, picks);
    }));
    ASSERT_EQ(picks.abonents.size(), static_cast<std::size_t>(kOperatorRunGroupButtons));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // Room for the layout's toolbar.
        window.resize(1400, 900);

        // The general setting offers the tab (its settings page does not
        // yet); the bar is scrolled to it, as a person flicks it, and it is
        // clicked.
        Qml(window, &window, QStringLiteral("appWindow.generalSettings.showOperatorTab = true"));
        QQuickItem* operatorTab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            operatorTab = MainTab(window, QStringLiteral("Operator"));
            return operatorTab && operatorTab->isVisible() && operatorTab->width() > 0;
        })) << "the main area offers no Operator tab";
        Qml(window, Named(window, "mainTabBar"),
            QStringLiteral("contentItem.positionViewAtIndex(6, ListView.Contain)"));
        Click(window, operatorTab);
        ASSERT_TRUE(PumpUntil([&] { return operatorTab->property("checked").toBool(); }));

        // The Layouts page shows the first layout with its buttons made.
        QQuickItem* area = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "matrixLayoutButtonsArea");
            return area && area->isVisible() && Cell(window, area, kOperatorRunColumns - 1) != nullptr;
        })) << "the Layouts page shows no button field";
        ASSERT_EQ(area->property("currentLayoutId").toString().toStdString(), picks.layoutId);
        std::vector<QQuickItem*> group;
        for (int button = 0; button < kOperatorRunGroupButtons; ++button)
            group.push_back(Cell(window, area, button));
        QQuickItem* outside = Cell(window, area, kOperatorRunGroupButtons);
        for (int button = 0; button < kOperatorRunGroupButtons; ++button)
            EXPECT_EQ(group[button]->property("abonentId").toString().toStdString(), picks.abonents[button]);

        // One bar in the group's colour over the three buttons, not over the
        // button beside them.
        const QColor colour(QRgb(static_cast<std::uint32_t>(kOperatorRunGroupColour)));
        const auto expectTheBar = [&](const char* when) {
            SCOPED_TRACE(when);
            const QImage shot = window.grabWindow();
            for (int button = 0; button < kOperatorRunGroupButtons; ++button)
            {
                const QRectF part = BarPart(group[button]);
                EXPECT_GT(PixelsIn(shot, part, colour), static_cast<int>(part.width() * part.height() / 2))
                    << "the group's colour is not over button " << button;
                if (button == 0)
                    continue;
                // One bar, not one per button: the colour goes on over the
                // spacing between two buttons, with no border there.
                const QRectF left = SceneRect(group[button - 1]);
                const QRectF right = SceneRect(group[button]);
                const QRectF joint(left.right() - 3, left.top() + 3, right.left() - left.right() + 6, 14);
                EXPECT_EQ(PixelsIn(shot, joint, colour), static_cast<int>(joint.width() * joint.height()))
                    << "the bar breaks between buttons " << button - 1 << " and " << button;
            }
            EXPECT_EQ(PixelsIn(shot, BarPart(outside), colour), 0) << "the group's colour goes on past its buttons";
        };
        expectTheBar("at the start");

        // The first two buttons, then "Connect".
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, group[0]);
        Click(window, group[1]);
        ASSERT_TRUE(PumpUntil([&] {
            return group[0]->property("selected").toBool() && group[1]->property("selected").toBool();
        })) << "the clicks did not select the two buttons: "
            << Qml(window, area,
                   QStringLiteral("JSON.stringify([0, 1].map(b => { const c = table.itemAtCell(Qt.point(b, 0));"
                                  " return [c.selected, c.channelSlotOccupied, c.matrixConnectionId,"
                                  " c.abonentTitleOrId] })"
                                  " .concat([isEditingLayout, selectionModel.selectedIndexes.length]))"))
                   .toString()
                   .toStdString();
        QQuickItem* connect = Inside(area, QStringLiteral("matrixLayoutConnectButton"));
        ASSERT_NE(connect, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return connect->isEnabled(); })) << "\"Connect\" stays off for two free abonents";
        Click(window, connect);
        std::vector<json> posts;
        ASSERT_TRUE(PumpUntil([&] { return !(posts = RestWrites({"POST"}, "/api/orv_intercom/connections")).empty(); }))
            << "the server took no new connection: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(posts.size(), 1u);
        ASSERT_TRUE(posts.front().is_array() && posts.front().size() == 1u) << posts.front().dump();
        const json& sent = posts.front().front();
        EXPECT_EQ(sent.value("ConnectionType", ""), "PartnerConnection");
        std::set<std::string> members;
        for (const json& member : sent.value("Abonents", json::array()))
            members.insert(member.value("AbonentId", ""));
        EXPECT_EQ(members, (std::set<std::string>{picks.abonents[0], picks.abonents[1]}));

        // The server's notification makes the connection the view's current
        // one: both buttons show the "Dialogue" picture, the third none.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return !area->property("currentConnectionId").toString().isEmpty();
        })) << "the notification did not make the new connection current";
        const QString dialogue =
            Qml(window, area, QStringLiteral("Icons.matrixDialogue + (Style.isLight() ? '' : '_dark')")).toString();
        for (int button = 0; button < kOperatorRunGroupButtons; ++button)
        {
            SCOPED_TRACE(testing::Message() << "button " << button);
            QQuickItem* picture = Inside(group[button], QStringLiteral("fieldButtonConnection"));
            ASSERT_NE(picture, nullptr);
            const bool connected = button < 2;
            EXPECT_EQ(group[button]->property("matrixConnectionId").toString(),
                      connected ? area->property("currentConnectionId").toString() : QString());
            EXPECT_EQ(picture->property("source").toUrl().toString(), connected ? dialogue : QString());
            EXPECT_EQ(group[button]->property("selected").toBool(), connected);
            if (connected)
            {
                // Image.Ready
                ASSERT_TRUE(PumpUntil([&] { return picture->property("status").toInt() == 1; }))
                    << "the picture " << dialogue.toStdString() << " is not loaded";
                EXPECT_GT(ColoursIn(window.grabWindow(), SceneRect(picture)).size(), 2u)
                    << "the picture is not painted";
            }
        }
        expectTheBar("with the connection");

        // The Groups page lists the configuration's groups.
        QQuickItem* groupsTab =
            qobject_cast<QQuickItem*>(MainWindowRunFind(Named(window, "operatorTabBar"), [](QObject* o) {
                return qobject_cast<QQuickItem*>(o) && o->property("text").toString() == QLatin1String("Groups");
            }));
        ASSERT_NE(groupsTab, nullptr);
        Click(window, groupsTab);
        std::vector<std::string> listed;
        const auto listedNames = [&] {
            listed.clear();
            QQuickItem* list = Named(window, "groupsList");
            if (!list || !list->isVisible())
                return false;
            for (QObject* o : MainWindowRunDescendants(list))
                if (auto* row = qobject_cast<QQuickItem*>(o);
                    row && row->isVisible() && o->property("groupId").isValid())
                    listed.push_back(o->property("name").toString().toStdString());
            std::sort(listed.begin(), listed.end());
            return listed.size() == picks.groupNames.size();
        };
        EXPECT_TRUE(PumpUntil(listedNames)) << "the Groups page lists " << listed.size() << " of "
                                            << picks.groupNames.size() << " groups";
        std::sort(picks.groupNames.begin(), picks.groupNames.end());
        EXPECT_EQ(listed, picks.groupNames);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
