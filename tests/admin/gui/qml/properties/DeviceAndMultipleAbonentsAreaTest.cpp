// The page of a device with several abonents, its table and buttons: which
// buttons show, what they read and which abonents each one touches, with
// the requests they send; a created abonent's row selected once the
// server's notification adds it, and a change of selection dropping that;
// the rows' text colours by the device's and the abonent's state; no device
// or an invalid one showing no rows and applying nothing.

#include "DeviceAbonentsAreaFixture.h"

#include "json/JsonText.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceState.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using devabostest::DeviceAbonentsAreaFixture;
using devabostest::DeviceOf;
using devabostest::json;

// Drives the page through its item names and through expressions evaluated inside it, then
// compares what it shows and what the client recorded with tables of expected values. Each test
// first loads the page with ShowArea, then names a device with ShowDevice and, where it matters,
// picks rows with Select. Server notifications are played by calling the manager directly,
// followed by Settle, so that the page has reacted before anything is read. Where requests are
// counted, the client is cleared right before the step under test. The cases of one test run on
// one page, so state left by a case carries into the next.
class DeviceAndMultipleAbonentsAreaTest : public DeviceAbonentsAreaFixture
{
protected:
    // The defaults are also what Read gives for an item that is not found, so a missing button
    // compares as one that is not shown, is disabled and has no text.
    struct Button
    {
        bool shown = false;
        bool enabled = false;
        std::string text;
    };
    // Takes a copy of the button's state at this moment; it does not follow later changes, so read
    // again after each step. Visibility and enabling are Qt's effective values: a button inside a
    // hidden or disabled parent reads as hidden or disabled too. Being hidden does not by itself
    // make it read as disabled.
    Button Read(const char* name)
    {
        QQuickItem* item = Find(name);
        if (item == nullptr)
            return {};
        return {item->isVisible(), item->isEnabled(), item->property("text").toString().toStdString()};
    }
    // The table's router rows shown too, so that a router can be selected.
    void ShowRouters() { InPanel(QStringLiteral("model.excludeDectRouterAbonents = false")); }
    // Reports the link state the way a server notification would, through the manager, and lets
    // the page settle so that row colours read next already reflect it.
    void SetDeviceState(const std::wstring& id, bool connected)
    {
        RestApi::DeviceState state;
        state.state = connected ? RestApi::DeviceState::LinkState::Connected : RestApi::DeviceState::LinkState::Disconnected;
        manager->OnDeviceState(id, state);
        Settle();
    }
    // The text colour of each shown row's first cell, by the row's abonent.
    std::map<std::string, std::string> RowColours()
    {
        std::map<std::string, std::string> colours;
        QQuickItem* table = Find("abonentsTable");
        // An explicit stack walks the visual children, starting at the table itself. Children are
        // pushed before the item is judged, so cells nested in items that are skipped are still
        // reached.
        std::vector<QQuickItem*> pending{table};
        while (!pending.empty())
        {
            QQuickItem* item = pending.back();
            pending.pop_back();
            for (QQuickItem* child : item->childItems())
                pending.push_back(child);
            if (item->objectName() != QStringLiteral("abonentCell") || !item->isVisible())
                continue;
            // One cell per row is enough. Without this check the cells of the other columns would
            // write to the same abonent's key, and the visiting order would decide which colour
            // remains.
            if (harness->Eval(item, QStringLiteral("column")).toInt() != 0)
                continue;
            // Both expressions run in the cell's own scope, so "model" is the row of that cell. If
            // two shown rows had the same id, the one visited last would win.
            colours[harness->Eval(item, QStringLiteral("model.abonentId")).toString().toStdString()] =
                harness->Eval(item, QStringLiteral("textItem.color.toString()")).toString().toStdString();
        }
        return colours;
    }
    // Gives the colour in the same toString() form as RowColours, so the two can be compared as
    // plain strings. The argument is pasted into the expression and must be the name of a palette
    // property.
    std::string Palette(const char* colour)
    {
        return Text(QStringLiteral("host.area.palette.%1.toString()").arg(QLatin1String(colour)));
    }
};

TEST_F(DeviceAndMultipleAbonentsAreaTest, TheButtonsFollowTheDeviceAndTheSelectedAbonents)
{
    struct Case
    {
        const char* what;
        const char* device;
        // An empty list stands for no selection, which also clears the rows chosen by the case
        // before.
        std::vector<const char*> selected;
        bool add;
        Button enable;
        Button remove;
    };
    // One disabled abonent turns the first button to "Enable" (h2 with h3), and one registered
    // abonent turns the second to "Unregister" (h1 with h2). For v1 the first button is hidden,
    // yet its state and text are still compared.
    const Case cases[] = {
        {"a DECT base, nothing selected", "d1", {}, true, {true, false, "Disable"}, {true, false, "Remove"}},
        {"two enabled handsets, one registered", "d1", {"h1", "h2"}, true, {true, true, "Disable"},
         {true, true, "Unregister"}},
        {"an enabled and a disabled handset", "d1", {"h2", "h3"}, true, {true, true, "Enable"}, {true, true, "Remove"}},
        {"a virtual device's abonent", "v1", {"va"}, true, {false, true, "Disable"}, {true, true, "Remove"}},
        {"a device that keeps its abonents", "m1", {"m1a"}, false, {true, true, "Disable"}, {false, true, "Remove"}},
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowDevice(c.device);
        ASSERT_NO_FATAL_FAILURE(Select(c.selected));
        EXPECT_EQ(Read("addAbonentButton").shown, c.add);
        const Button enable = Read("enableAbonentsButton");
        EXPECT_EQ(enable.shown, c.enable.shown);
        EXPECT_EQ(enable.enabled, c.enable.enabled);
        EXPECT_EQ(enable.text, c.enable.text);
        const Button remove = Read("removeAbonentsButton");
        EXPECT_EQ(remove.shown, c.remove.shown);
        // The state and text of a hidden remove button are not compared, so for m1 only the "not
        // shown" part of the expected value counts.
        if (c.remove.shown)
        {
            EXPECT_EQ(remove.enabled, c.remove.enabled);
            EXPECT_EQ(remove.text, c.remove.text);
        }
    }
}

// Each button asks the server for its change of exactly the abonents it
// stands for, at once and without asking; a router, which may not be
// removed, is never asked for.
TEST_F(DeviceAndMultipleAbonentsAreaTest, EachButtonSendsItsRequestForTheAbonentsItStandsFor)
{
    struct Case
    {
        const char* what;
        const char* device;
        std::vector<const char*> selected;
        const char* button;
        const wchar_t* request;
        // A text of each request, in order.
        std::vector<const char*> sent;
    };
    // The ids are matched with their quotes and key, as in "Id":"h3". The opening quote keeps a
    // "DeviceId" key from matching, and the closing one keeps a longer id from matching.
    const Case cases[] = {
        {"Enable enables the disabled one only", "d1", {"h2", "h3"}, "enableAbonentsButton", L"ChangeAbonent",
         {"\"Id\":\"h3\""}},
        {"Disable disables both", "d1", {"h1", "h2"}, "enableAbonentsButton", L"ChangeAbonent",
         {"\"Id\":\"h1\"", "\"Id\":\"h2\""}},
        {"Unregister removes the registered one only", "d1", {"h1", "h2"}, "removeAbonentsButton", L"DeleteAbonent",
         {"\"Id\":\"h1\""}},
        {"Remove leaves the router", "d1", {"h2", "r1"}, "removeAbonentsButton", L"DeleteAbonent", {"\"Id\":\"h2\""}},
        {"Remove removes every virtual abonent", "v1", {"va", "vb"}, "removeAbonentsButton", L"DeleteAbonent",
         {"\"Id\":\"va\"", "\"Id\":\"vb\""}},
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    // Stays in force for the rest of the test; the selections of r1 below need the router's row to
    // be in the table.
    ShowRouters();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowDevice(c.device);
        ASSERT_NO_FATAL_FAILURE(Select(c.selected));
        // Cleared after the device and rows are chosen, so that what is counted below comes from
        // the press alone.
        client.Clear();
        Press(c.button);
        const std::vector<std::string> sent = Sent(c.request);
        // Must stop the test on a mismatch, because the loop uses one index for both lists. The
        // order counts too: for va and vb the first request must name va.
        ASSERT_EQ(sent.size(), c.sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_NE(sent[i].find(c.sent[i]), std::string::npos) << sent[i];
            EXPECT_NE(sent[i].find("\"DeviceId\":\"" + std::string(c.device) + "\""), std::string::npos) << sent[i];
        }
        // Sent filters by request name, while Requests holds whatever was recorded. Equal counts
        // mean that no request of another kind went along.
        EXPECT_EQ(client.Requests().size(), sent.size()) << "only the button's requests";
    }
    // A router alone cannot be removed.
    ShowDevice("d1");
    ASSERT_NO_FATAL_FAILURE(Select({"r1"}));
    EXPECT_FALSE(Read("removeAbonentsButton").enabled);
}

// The created abonent's full id waits until its row comes, and the row is
// then the one selected and shown; a change of selection in between drops
// the wait.
TEST_F(DeviceAndMultipleAbonentsAreaTest, ACreatedAbonentsRowIsSelectedOnceTheServerAddsIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    ShowDevice("d1");
    ASSERT_NO_FATAL_FAILURE(Select({"h2"}));
    // Plays the server's answer: the record is built from JSON, and the device is identified by
    // its id alone. The id passed in must be the full one, such as "d1.n1", since that is what the
    // page is waiting for.
    const auto added = [&](const char* id) {
        JSON::Value value;
        RestApi::Abonent record;
        const std::string text = json{{"Id", id}, {"DeviceId", "d1"}, {"Title", "New"}, {"Enabled", true}}.dump();
        EXPECT_TRUE(JSON::ParseString(Utf8ToWide(text), value));
        EXPECT_TRUE(record.FromJson(value));
        RestApi::DeviceInfo device;
        device.id = L"d1";
        manager->OnAbonentsAdded(device, {record});
        Settle();
    };
    // The second round uses a new id because the row of "d1.n1" from the first round is still in
    // the table, and still selected when the round starts.
    for (const bool selectionChanged : {false, true})
    {
        SCOPED_TRACE(selectionChanged ? "another row selected meanwhile" : "nothing else selected");
        const std::string entered = selectionChanged ? "n2" : "n1";
        client.Clear();
        Press("addAbonentButton");
        // A popup counts as opened only once its opening has finished, so the fields are not
        // clicked before that.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return InArea(QStringLiteral("create_dialog.opened")).toBool();
        }));
        QQuickItem* form = DialogPart("abonentCreateArea");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(DialogPart("createAbonentLabel")->property("text").toString().toStdString(), "Create abonent");
        harness->Click(DialogPart("idField"));
        harness->Type(QString::fromStdString(entered));
        harness->Click(DialogPart("titleField"));
        harness->Type(QStringLiteral("Kitchen"));
        Settle();
        harness->Click(DialogPart("applyButton"));
        Settle();
        // The page waits for the typed id prefixed with the device's: "n1" becomes "d1.n1". The
        // request checked below carries the two parts separately, as "Id" and "DeviceId".
        EXPECT_EQ(Text(QStringLiteral("host.area.switchToCreatedAbonentId")), "d1." + entered);
        const std::vector<std::string> sent = Sent(L"CreateAbonent");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("\"Id\":\"" + entered + "\""), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find("\"DeviceId\":\"d1\""), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find("Kitchen"), std::string::npos) << sent[0];
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return !InArea(QStringLiteral("create_dialog.visible")).toBool();
        })) << "the dialog closes";
        EXPECT_EQ(form->property("abonentId").toString().toStdString(), "") << "the form is cleared";

        if (selectionChanged)
        {
            // This comes after the request and before the notification, the only interval in which
            // a change of selection can cancel the wait. The row added afterwards must then leave
            // h3 selected.
            ASSERT_NO_FATAL_FAILURE(Select({"h3"}));
            EXPECT_EQ(Text(QStringLiteral("host.area.switchToCreatedAbonentId")), "null");
        }
        added(("d1." + entered).c_str());
        const std::string expected = selectionChanged ? "h3" : "d1." + entered;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return Selected() == expected;
        })) << Selected();
        // Null in both rounds: in the first the arrival of the row used up the waiting id, in the
        // second it was already dropped.
        EXPECT_EQ(Text(QStringLiteral("host.area.switchToCreatedAbonentId")), "null");
        EXPECT_EQ(harness->Eval(Find("deviceAbonentsAbonentPart"), QStringLiteral("abonent ? abonent.id : ''"))
                      .toString()
                      .toStdString(),
                  expected)
            << "the right panel shows the selected abonent";
        EXPECT_TRUE(Shown("deviceAbonentsAbonentPart"));
    }
}

TEST_F(DeviceAndMultipleAbonentsAreaTest, RowsAreDarkForADeviceOrAnAbonentNotAtWorkAndLightWhenSelected)
{
    const auto handset = [](const char* id, bool enabled, bool available) {
        json record = devabostest::DeviceAbonentsHandset(id, "");
        record["Enabled"] = enabled;
        record["Available"] = available;
        return record;
    };
    // Each dark case has a single cause: c1 varies the abonent's own flags, c2 is connected but
    // disabled, and c3 differs by its link state.
    ASSERT_NO_FATAL_FAILURE(ShowArea({
        DeviceOf("c1", "DECT",
                 json::array({handset("ok", true, true), handset("off", false, true), handset("gone", true, false)})),
        DeviceOf("c2", "DECT", json::array({handset("c2a", true, true)}), {{"Enabled", false}}),
        DeviceOf("c3", "DECT", json::array({handset("c3a", true, true)})),
    }));
    SetDeviceState(L"c1", true);
    SetDeviceState(L"c2", true);
    SetDeviceState(L"c3", false);
    const std::string text = Palette("text");
    const std::string dark = Palette("dark");
    const std::string selected = Palette("highlightedText");
    // If these palette colours were equal, the comparisons below would pass without telling the
    // states apart.
    ASSERT_NE(text, dark);
    ASSERT_NE(text, selected);
    struct Case
    {
        const char* what;
        const char* device;
        const char* abonent;
        bool select;
        // Refers to the strings read above, which must outlive the table of cases.
        const std::string& colour;
    };
    // The last case selects "off", whose row was dark before, so it also shows that the
    // selection's colour takes precedence over the dark one.
    const Case cases[] = {
        {"at work", "c1", "ok", false, text},
        {"the abonent disabled", "c1", "off", false, dark},
        {"the abonent unavailable", "c1", "gone", false, dark},
        {"the device disabled", "c2", "c2a", false, dark},
        {"the device not connected", "c3", "c3a", false, dark},
        {"selected", "c1", "off", true, selected},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowDevice(c.device);
        ASSERT_NO_FATAL_FAILURE(Select(c.select ? std::vector<const char*>{c.abonent} : std::vector<const char*>{}));
        harness->Grab();
        // A row that is not found yields an empty string here, which fails the comparison instead
        // of passing unnoticed.
        EXPECT_EQ(RowColours()[c.abonent], c.colour);
    }
}

// Without a device, and with a device whose entry is gone, the table has no
// rows and Apply and Reset send and change nothing.
TEST_F(DeviceAndMultipleAbonentsAreaTest, NoDeviceOrAnInvalidOneShowsNoRowsAndAppliesNothing)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    // Starts from a device with rows, so that the empty table in the first case is the result of a
    // change and not the initial state.
    ShowDevice("d1");
    EXPECT_EQ(Rows(), 3) << "the router is left out";
    struct Case
    {
        const char* what;
        const char* device;
        bool drop;
    };
    for (const Case& c : {Case{"no device", "", false}, Case{"a device that is gone", "v1", true}})
    {
        SCOPED_TRACE(c.what);
        ShowDevice(c.device);
        if (c.drop)
        {
            EXPECT_EQ(Rows(), 2);
            // The device is deleted while the page shows it. Its two rows are counted just before,
            // so the later zero is due to the deletion.
            manager->OnDeviceDeleted(L"v1");
            Settle();
            EXPECT_FALSE(Flag(QStringLiteral("host.area.device.valid")));
        }
        EXPECT_EQ(Rows(), 0);
        EXPECT_FALSE(Flag(QStringLiteral("host.area.modifiedByUser")));
        client.Clear();
        // Calls both functions directly, since the point is that they do nothing even when reached
        // without a usable device.
        Run(QStringLiteral("host.area.applyChanges(); host.area.resetChanges()"));
        EXPECT_TRUE(client.Requests().empty());
        EXPECT_FALSE(Shown("deviceAbonentsRightView"));
    }
}
TEST_F(DeviceAndMultipleAbonentsAreaTest, TheTableShowsIdTitleAndEnabledInThisOrder)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    ShowDevice("d1");
    ASSERT_GT(Rows(), 0);
    // Compares two lists held by the page, joined into text so that order matters. For them to be
    // equal, columnRoles must have the same three names as the start of columnsOrder.
    EXPECT_EQ(InPanel(QStringLiteral("model.columnsOrder.slice(0, 3).join(',')")).toString().toStdString(),
              InPanel(QStringLiteral("columnRoles.join(',')")).toString().toStdString());
}

} // namespace
