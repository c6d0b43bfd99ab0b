// The Connections tab in the real main window over the real data manager:
// which selections of the two sides make a connection and in which
// direction, the check asked again on every selection, connection and Ctrl
// change without sending anything, the flags Connect hands to the window,
// and the partner names the sides' menus show.

#include "ConnectionsTabAreaFixture.h"

#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;

// Selects objects on the two sides and checks what Connect would do with them: whether the button
// is enabled, which objects become sources and which the destination, and what partner name each
// side offers. Choose makes the selections, HoldCtrl changes the key state, and Proposed reads the
// result from the confirmation dialog as text. That needs confirmConnect set, as otherwise Connect
// sends its request at once and no dialog opens. The request log in rest shows that the checks
// themselves send nothing.
class ConnectionsTabAreaTest : public ConnectionsTabAreaFixture
{
protected:
    // The sources and the destination the connection dialog was opened
    // with, as "source,source>destination"; "" when it is not open.
    std::string Proposed()
    {
        QObject* dialog = Named("confirmConnectDialog");
        if (!dialog || !dialog->property("visible").toBool())
            return "";
        // Turns an address back into its test name by trying the names in kConnectionsTabNames. An
        // object that is not listed there comes out as "?", so a name used in a new case's
        // expected text must be in that list too.
        const auto name = [this](quint64 address) {
            for (const char* candidate : kConnectionsTabNames)
                if (Address(candidate) == address)
                    return std::string(candidate);
            return std::string("?");
        };
        std::string text;
        // Keeps the dialog's own order of sources. With slot:a3:5 and slot:a4:5 joining slot:a2:5
        // the text is "slot:a3:5,slot:a4:5>slot:a2:5".
        const QVariantList sources = EvalIn(dialog, QStringLiteral("sourceObjects.map(o => o.entryPtr)")).toList();
        for (const QVariant& source : sources)
            text += (text.empty() ? "" : ",") + name(source.toULongLong());
        return text + ">" + name(EvalIn(dialog, QStringLiteral("destinationObject.entryPtr")).toULongLong());
    }
    // The side's selection: entries, or "properties" for its Properties page.
    void Choose(QObject* side, const std::vector<std::string>& names)
    {
        if (names == std::vector<std::string>{"properties"})
        {
            InSide(side, QStringLiteral("selectPropertiesTab()"));
            Settle();
            return;
        }
        Select(side, names);
    }
    void HoldCtrl(QObject* side, bool held)
    {
        // Key events go to the item with the focus, so the side's table must have it first. A
        // press must be paired with a later call with held false, or Ctrl stays down for the next
        // case.
        InSide(side, QStringLiteral("forceFocusOnCurrentTable()"));
        Settle();
        if (held)
            QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
        else
            QTest::keyRelease(window, Qt::Key_Control);
        Settle();
    }
    std::string PartnerName(QObject* side)
    {
        // The name a side holds is that of the object on the other side, so the result for the
        // left side depends on what is selected on the right.
        return InSide(side, QStringLiteral("canCreateIcomConnectionWithAboName")).toString().toStdString();
    }

    static constexpr const char* kConnectionsTabNames[] = {
        "dev:p4", "dev:p5", "ab:a4", "ab:a5",     "slot:a1:1", "slot:a1:6",
        "slot:a2:5", "slot:a3:5", "slot:a4:0", "slot:a4:1", "slot:a4:5", "slot:a5:0", "slot:a5:1",
        "slot:a5:5", "conn:grp",  "conn:multi", "conn:multi2"};
};

TEST_F(ConnectionsTabAreaTest, TheSelectionsDecideTheSourcesAndTheDestinationOfConnect)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> left;
        std::vector<std::string> right;
        bool ctrl;
        const char* proposed;  // "" when Connect is disabled
    };
    // The two last cases have the same selections and differ only in Ctrl: refused without it,
    // accepted with it. In the single slot cases the connected slot is the source, and when
    // neither is connected the right one is.
    const Case cases[] = {
        {"one slot on the left, three on the right: the three join it", {"slot:a2:5"},
         {"slot:a3:5", "slot:a4:5", "slot:a5:5"}, false, "slot:a3:5,slot:a4:5,slot:a5:5>slot:a2:5"},
        {"several on the left, one on the right: the several join it", {"slot:a3:5", "slot:a4:5"}, {"slot:a2:5"},
         false, "slot:a3:5,slot:a4:5>slot:a2:5"},
        {"several are not added to a multiabonent", {"conn:multi"}, {"slot:a3:5", "slot:a4:5"}, false, ""},
        {"a multiabonent on the left is the source", {"conn:multi"}, {"slot:a4:0"}, false, "conn:multi>slot:a4:0"},
        {"a multiabonent on the right is the source as well", {"slot:a5:0"}, {"conn:multi"}, false,
         "conn:multi>slot:a5:0"},
        {"two multiabonents", {"conn:multi"}, {"conn:multi2"}, false, ""},
        {"one slot each, the left one connected: it is the source", {"slot:a1:1"}, {"slot:a4:0"}, false,
         "slot:a1:1>slot:a4:0"},
        {"one slot each, neither connected: the right one is the source", {"slot:a4:0"}, {"slot:a5:0"}, false,
         "slot:a5:0>slot:a4:0"},
        {"both single: the left object is the destination", {"dev:p4"}, {"dev:p5"}, false, "dev:p5>dev:p4"},
        {"several on both sides", {"slot:a4:0", "slot:a4:1"}, {"slot:a5:0", "slot:a5:1"}, false, ""},
        {"no selection on the right (its Properties page)", {"slot:a4:0"}, {"properties"}, false, ""},
        {"a move between slots of one abonent: refused without Ctrl", {"slot:a1:6"}, {"slot:a1:1"}, false, ""},
        {"with Ctrl it rearranges and copies", {"slot:a1:6"}, {"slot:a1:1"}, true, "slot:a1:1>slot:a1:6"},
    };
    Eval("appWindow.generalSettings.confirmConnect = true");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Choose(left, c.left);
        Choose(right, c.right);
        // Ctrl goes down after both selections are made, so the button's state must follow from
        // the key change alone.
        HoldCtrl(left, c.ctrl);
        EXPECT_EQ(Eval("appWindow.inConnectionsArea").toBool(), true);
        EXPECT_EQ(Enabled("connectButton"), *c.proposed != '\0');
        // The checks send nothing.
        EXPECT_TRUE(rest->Requests().empty());
        // Pressed in the refused cases too, where Proposed must then be "" because no dialog has
        // opened.
        Press("connectButton", c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(Proposed(), c.proposed);
        if (*c.proposed)
        {
            // Ctrl sets both flags together, rearrange and copySlot; without it both are false.
            EXPECT_EQ(EvalIn(Named("confirmConnectDialog"), QStringLiteral("rearrange + ',' + copySlot")).toString(),
                      c.ctrl ? "true,true" : "false,false");
        }
        // Closing without accepting keeps the connection from being sent and keeps the next case
        // from reading this dialog's objects.
        QMetaObject::invokeMethod(Named("confirmConnectDialog"), "close");
        HoldCtrl(left, false);
        ExpectSent({});
    }
}

TEST_F(ConnectionsTabAreaTest, TheCheckIsAskedAgainWhenASelectedSlotJoinsAConnection)
{
    Choose(left, {"slot:a4:0"});
    Choose(right, {"slot:a5:0"});
    ASSERT_TRUE(Enabled("connectButton"));
    // The left slot joins a connection: now it is the one that moves.
    Eval("appWindow.generalSettings.confirmConnect = true");
    // The connection goes straight into the manager while both selections stay as they are, so its
    // arrival alone must cause the new check.
    manager->OnConnectionCreated(datamanagertest::ConnectionOf(L"pc2", {datamanagertest::ConnectionMember(QStringLiteral("a4"), {0}),
                                                                      datamanagertest::ConnectionMember(QStringLiteral("a3"), {0})}),
                                 false);
    Settle();
    EXPECT_TRUE(rest->Requests().empty());
    Press("connectButton");
    // With neither slot connected the direction would have been "slot:a5:0>slot:a4:0". Now
    // slot:a4:0 is in a connection with a3, which makes it the source and turns the direction
    // round.
    EXPECT_EQ(Proposed(), "slot:a4:0>slot:a5:0");
    QMetaObject::invokeMethod(Named("confirmConnectDialog"), "close");
    Settle();
}

TEST_F(ConnectionsTabAreaTest, ConnectSendsTheConnectionAtOnceWhenConnectionsAreNotConfirmed)
{
    Eval("appWindow.generalSettings.confirmConnect = false");
    Choose(left, {"slot:a4:0"});
    Choose(right, {"slot:a5:0"});
    ASSERT_TRUE(Enabled("connectButton"));
    // Checked before the press, so the single request counted below can only come from Connect.
    EXPECT_TRUE(rest->Requests().empty());
    Press("connectButton");
    const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"CreateOrvIntercomConnections");
}

TEST_F(ConnectionsTabAreaTest, TheSidesMenusNameThePartnerOnTheOtherSideOnlyWhileTheCheckPasses)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> left;
        std::vector<std::string> right;
        const char* leftName;  // named on the left: the right side's partner
        const char* rightName;
    };
    // Each name describes the opposite side. With slot:a4:0 on the left and slot:a5:0 on the
    // right, the left side shows "a5", an abonent without a title, and the right side shows
    // "Delta", the title of a4. A multiabonent gives no name to the side facing it, though that
    // side's own object is still named opposite.
    const Case cases[] = {
        {"several on the other side", {"slot:a4:0"}, {"slot:a3:5", "slot:a5:5"}, "abonents", "Delta"},
        {"a slot: its abonent's title, else its id", {"slot:a4:0"}, {"slot:a5:0"}, "a5", "Delta"},
        {"a device of one abonent: that abonent", {"dev:p4"}, {"dev:p5"}, "a5", "Delta"},
        {"a group names nothing", {"conn:multi"}, {"slot:a4:0"}, "Delta", ""},
        {"the check fails: no names", {"conn:multi"}, {"conn:multi2"}, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Choose(left, c.left);
        Choose(right, c.right);
        EXPECT_EQ(PartnerName(left), c.leftName);
        EXPECT_EQ(PartnerName(right), c.rightName);
    }
}
} // namespace
