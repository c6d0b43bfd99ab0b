// The Connect button of the Connections tab in the real main window over
// the real data manager: while it is disabled its tool tip says why, from
// the two sides' selections or from the manager's rules, and shows for as
// long as the pointer rests on the button; while it is enabled the tool tip
// only names it.

#include "ConnectionsTabAreaFixture.h"

#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace connectionstabconnecttooltiptest
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::json;

class ConnectionsTabConnectToolTipTest : public ConnectionsTabAreaFixture
{
protected:
    // The tab's panels, and beside them a VX-616S panel and a device of
    // two abonents.
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override
    {
        const auto device = [](const char* id, const char* type, json abonents) {
            return datamanagertest::DeviceRecordFromJson(
                datamanagertest::JsonMembers(datamanagertest::DeviceJson(id, type, std::move(abonents))));
        };
        connectionstabtest::LoadConnectionsTabConfiguration(
            into, {device("s1", "VX616S", json::array({{{"Id", "sa"}, {"Title", "Selector"}}})),
                   device("v2", "Virtual",
                          json::array({{{"Id", "e1"}, {"Title", "Echo"}}, {{"Id", "e2"}, {"Title", "Fox"}}}))});
    }

    // The side's selection: entries, "properties" for its Properties page,
    // or nothing for an empty selection on its Abonents page.
    void Choose(QObject* side, const std::vector<std::string>& names)
    {
        if (names == std::vector<std::string>{"properties"})
        {
            InSide(side, QStringLiteral("selectPropertiesTab()"));
            Settle();
            return;
        }
        if (names.empty())
        {
            InSide(side, QStringLiteral("selectAbonentsTab()"));
            Settle();
            InSide(side, QStringLiteral("abonentsView.treeView.selectionModel.clear()"));
            Settle();
            return;
        }
        Select(side, names);
    }
    QString ToolTip() { return EvalIn(Button("connectButton"), QStringLiteral("ToolTip.text")).toString(); }
};

TEST_F(ConnectionsTabConnectToolTipTest, TheDisabledConnectButtonSaysWhyAndTheEnabledOneOnlyWhatItIs)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> left;
        std::vector<std::string> right;
        const char* reason;  // "" when Connect is enabled
    };
    const Case cases[] = {
        {"a slot on each side: enabled", {"slot:a4:0"}, {"slot:a5:0"}, ""},
        {"a side on its Properties page", {"slot:a4:0"}, {"properties"},
         "Show abonents or groups on both sides to connect them"},
        {"nothing chosen on a side", {"slot:a4:0"}, {}, "Select what to connect on both sides"},
        {"nothing chosen on either side", {}, {}, "Select what to connect on both sides"},
        {"several on both sides", {"slot:a4:0", "slot:a4:1"}, {"slot:a5:0", "slot:a5:1"},
         "Select a single object on one of the sides"},
        {"several onto a multiabonent", {"conn:multi"}, {"slot:a3:5", "slot:a4:5"},
         "Add abonents to a multiabonent one at a time"},
        {"two multiabonents", {"conn:multi"}, {"conn:multi2"}, "Two multiabonents cannot be connected"},
        {"the same abonent on both sides", {"ab:a4"}, {"slot:a4:0"}, "Both sides are the same abonent"},
        {"a VX-616S panel", {"dev:s1"}, {"slot:a4:0"},
         "VX-616S slots follow its selector layouts and are not connected here"},
        {"a device of several abonents", {"dev:v2"}, {"ab:a4"},
         "A device of several abonents cannot be connected: choose one of its abonents"},
        {"an abonent already in the group", {"conn:grp"}, {"ab:a3"}, "The abonent is already a member of this group"},
        {"enabled again", {"dev:p4"}, {"dev:p5"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Choose(left, c.left);
        Choose(right, c.right);
        const bool enabled = *c.reason == '\0';
        EXPECT_EQ(Enabled("connectButton"), enabled);
        EXPECT_EQ(ToolTip().toStdString(), enabled ? std::string("Connect") : std::string("Connect\n") + c.reason);
        // The checks send nothing.
        EXPECT_TRUE(rest->Requests().empty());
    }
}

TEST_F(ConnectionsTabConnectToolTipTest, TheReasonShowsWhileThePointerRestsOnTheDisabledButton)
{
    Choose(left, {"ab:a4"});
    Choose(right, {"slot:a4:0"});
    QQuickItem* button = Button("connectButton");
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isEnabled());
    const QPoint over = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(window, over - QPoint(1, 0));
    QTest::mouseMove(window, over);
    QObject* tip = EvalIn(button, QStringLiteral("ToolTip.toolTip")).value<QObject*>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return tip->property("visible").toBool();
    })) << "the tool tip of the disabled button never showed";
    EXPECT_EQ(tip->property("text").toString().toStdString(), "Connect\nBoth sides are the same abonent");
    // It stays while the pointer rests there, and goes when it leaves.
    EXPECT_EQ(EvalIn(tip, QStringLiteral("timeout")).toInt(), -1);
    QTest::mouseMove(window, over + QPoint(0, static_cast<int>(button->height())));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !tip->property("visible").toBool();
    }));
}
} // namespace connectionstabconnecttooltiptest
