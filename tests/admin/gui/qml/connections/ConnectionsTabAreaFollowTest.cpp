// The Connections tab's moves of a selection to the partner of an object:
// Jump in the same side, Follow and a side's follow request in the other
// one, Auto Follow without switching the other side's page, the page that
// shows each kind of object, a filter that hides the partner cleared first;
// and an object the window asks to show selected in the side that had the
// focus last.

#include "ConnectionsTabAreaFixture.h"

#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;

class ConnectionsTabFollowTest : public ConnectionsTabAreaFixture
{
protected:
    // The named entry the side's view shows selected alone. A partner slot
    // in a connection shows as its channel slot's row.
    void ExpectSelected(QObject* side, const std::string& name)
    {
        EXPECT_EQ(SelectedIn(side, ViewOf(name)), Address(name)) << name;
    }
    int PageOf(QObject* side) { return InSide(side, QStringLiteral("currentAreaType")).toInt(); }
    void Focus(QObject* side)
    {
        InSide(side, QStringLiteral("forceFocusOnCurrentTable()"));
        Settle();
    }

    static constexpr int kAbonentsPage = 0;
    static constexpr int kGroupsPage = 1;
    static constexpr int kPropertiesPage = 7;
};

TEST_F(ConnectionsTabFollowTest, JumpAndFollowAreOfferedForObjectsThatHaveAPartner)
{
    struct Case
    {
        const char* name;
        bool offered;
    };
    const Case cases[] = {
        {"slot:a1:1", true},       // in a partner connection
        {"slot:a1:2", true},       // in a group
        {"slot:a4:0", false},      // in no connection
        {"dev:p4", false},
        {"member:grp:a1", true},
        {"conn:grp", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Select(left, {c.name});
        Focus(left);
        EXPECT_EQ(Enabled("jumpButton"), c.offered);
        EXPECT_EQ(Enabled("followButton"), c.offered);
    }
}

TEST_F(ConnectionsTabFollowTest, JumpShowsThePartnerInTheSameSideAndFollowInTheOther)
{
    struct Case
    {
        const char* name;
        const char* button;
        std::string from;
        std::string partner;
        int page;  // the page of the side that shows the partner
    };
    const Case cases[] = {
        {"Jump: a partner slot", "jumpButton", "slot:a1:1", "slot:a2:1", kAbonentsPage},
        {"Follow: a partner slot", "followButton", "slot:a1:1", "slot:a2:1", kAbonentsPage},
        {"Follow: a slot's group member", "followButton", "slot:a1:2", "member:grp:a1", kGroupsPage},
        {"Jump: a group member's slot", "jumpButton", "member:grp:a1", "slot:a1:2", kAbonentsPage},
        {"Follow: a group member's slot", "followButton", "member:grp:a1", "slot:a1:2", kAbonentsPage},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool jump = std::string(c.button) == "jumpButton";
        QObject* target = jump ? left : right;
        InSide(right, QStringLiteral("selectPropertiesTab()"));
        Select(left, {c.from});
        Focus(left);
        Press(c.button);
        ExpectSelected(target, c.partner);
        EXPECT_EQ(PageOf(target), c.page);
        if (!jump)
        {
            ExpectSelected(left, c.from);
        }
    }
}

TEST_F(ConnectionsTabFollowTest, AutoFollowMovesTheOtherSideWithoutSwitchingItsPage)
{
    Press("autoFollowButton");
    ASSERT_TRUE(Named("autoFollowButton")->property("checked").toBool());
    InSide(right, QStringLiteral("selectPropertiesTab()"));
    Settle();
    Select(left, {"slot:a1:1"});
    ExpectSelected(right, "slot:a2:1");
    EXPECT_EQ(PageOf(right), kPropertiesPage);
    // The partner's new selection is not followed back.
    ExpectSelected(left, "slot:a1:1");
    // Off, nothing follows.
    Press("autoFollowButton");
    Select(left, {"slot:a1:2"});
    ExpectSelected(right, "slot:a2:1");
}

TEST_F(ConnectionsTabFollowTest, ASidesFollowRequestShowsThePartnerInTheOtherSide)
{
    Focus(right);
    InSide(right, QStringLiteral("followRequested(%1)").arg(Object("slot:a1:1")));
    Settle();
    ExpectSelected(left, "slot:a2:1");
    Focus(left);
    InSide(left, QStringLiteral("followRequested(%1)").arg(Object("member:grp:a1")));
    Settle();
    ExpectSelected(right, "slot:a1:2");
}

TEST_F(ConnectionsTabFollowTest, TheWindowsRequestSelectsTheObjectInTheSideFocusedLast)
{
    QObject* bar = Named("mainTabBar");
    ASSERT_NE(bar, nullptr);
    Eval("appWindow.generalSettings.showOperatorTab = true");
    Settle();
    Focus(right);
    EvalIn(bar, QStringLiteral("checkSetCurrentIndex(6)"));
    Settle();
    ASSERT_FALSE(tab->property("isCurrent").toBool());
    Eval(QStringLiteral("appWindow.navigateToConnectionsAreaRequested(%1)").arg(Object("slot:a5:0")));
    Settle();
    EXPECT_TRUE(tab->property("isCurrent").toBool());
    ExpectSelected(right, "slot:a5:0");
    EXPECT_NE(SelectedIn(left, QStringLiteral("abonentsView")), Address("slot:a5:0"));
    // A group goes to the Groups page.
    Eval(QStringLiteral("appWindow.navigateToConnectionsAreaRequested(%1)").arg(Object("conn:grp")));
    Settle();
    ExpectSelected(right, "conn:grp");
    EXPECT_EQ(PageOf(right), kGroupsPage);
}
} // namespace
