// The main window's connection actions over the real data manager of a
// small configuration, with the requests it would send recorded: what a
// drop decides by its order of rules, what a disconnect removes at once and
// what it asks about, the confirmations' texts (counted in plural forms,
// also in Russian), their Ok sending once however often Enter is pressed,
// and the objects that went while a confirmation was open left out.

#include "qml/common/CommonItemsFixture.h"
#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerEntryNames.h"
#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerQmlFixture.h"

#include <QtCore/QTranslator>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using datamanagertest::json;
using datamanagertest::QmlExpected;

// The dialogs of the actions, by objectName.
const char* const kConnectionActionsDialogs[] = {
    "confirmConnectDialog",        "confirmDisconnectAnyAboDialog", "confirmMultiaboRemoveAboDialog",
    "confirmMultiaboAddAboDialog", "confirmTrunkLinkDialog",        "confirmUnlinkTrunkDialog",
    "deleteGroupsDialog"};

// Panels a1 to a5 (a4's title holds a marker of its own), a proxy trunk
// whose master abonent ta is free and tb linked to a4, a VX-616S panel
// whose layout "grp" shows a1 on key 0 and leftovers on keys 2 and 3; a
// partner connection pc (a1, a2 on slot 1), a group grp (s1a, a1 on slots
// 2 and 3, a3 on a free slot) and a multiabonent (a2 on slot 2, a3 on 3).
void LoadConnectionActionsConfiguration(OrvAdmin::Ui::IntercomDataManager& manager)
{
    using namespace datamanagertest;
    // The identifier and title are written into the extras, so an abonent can carry further
    // members such as its trunk data.
    const auto abonent = [](const char* id, const char* title, json extra = json::object()) {
        extra["Id"] = id;
        extra["Title"] = title;
        return extra;
    };
    const auto device = [](const char* id, const char* type, json abonents, json extra = json::object()) {
        return DeviceRecordFromJson(JsonMembers(DeviceJson(id, type, std::move(abonents), std::move(extra))));
    };
    // Of these three only a1 is a member of "grp"; a2 belongs to other connections and "ghost"
    // names no abonent loaded here. Keys 2 and 3 are therefore leftovers, and removing them must
    // leave key 0 alone.
    const json layout = json::array({{{"Slot", 0}, {"AbonentId", "a1"}},
                                     {{"Slot", 2}, {"AbonentId", "a2"}},
                                     {{"Slot", 3}, {"AbonentId", "ghost"}}});
    // Lets the function be called again on a manager in use, as the test that deletes objects does
    // before each case.
    manager.ClearAllData();
    // The devices come before the connections, which name their abonents. The "%1" in a4's title
    // shows whether a confirmation inserts a title as plain text: it has to come out unchanged
    // instead of being taken for a placeholder.
    manager.LoadDevices(SharedDevices({
        device("p1", "VX612", json::array({abonent("a1", "Alpha")})),
        device("p2", "VX612", json::array({abonent("a2", "Bravo")})),
        device("p3", "VX612", json::array({abonent("a3", "Charlie")})),
        device("p4", "VX612", json::array({abonent("a4", "Delta %1")})),
        device("p5", "VX612", json::array({abonent("a5", "Echo")})),
        device("t1", "Trunk",
               json::array({abonent("ta", "Trunk A", {{"AbonentTrunkSpecific", json::object()}}),
                            abonent("tb", "Trunk B",
                                    {{"AbonentTrunkSpecific",
                                      {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", "a4"}}}}}})}),
               {{"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Proxy"}}}}),
        device("s1", "VX616S", json::array({abonent("s1a", "Selector")}),
               {{"Vx616SSpecific", {{"Layouts", {{"grp", layout}}}}}}),
    }));
    // Has just two members, so taking either out leaves a single one. The tests therefore expect
    // the deletion of the whole connection and not a change of it.
    ConnectionRecord partner =
        ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}), ConnectionMember(QStringLiteral("a2"), {1})});
    // a1 holds two slots, which lets a move and a copy be told apart: from 2 to 5 a move gives 3
    // and 5, a copy 2, 3 and 5.
    ConnectionRecord group = ConnectionOf(L"grp",
                                          {ConnectionMember(QStringLiteral("s1a"), {1}),
                                           ConnectionMember(QStringLiteral("a1"), {2, 3}),
                                           ConnectionMember(QStringLiteral("a3"))},
                                          OrvanelCommon::IntercomConnectionType::GroupConnection);
    ConnectionRecord multi = ConnectionOf(L"multi",
                                          {ConnectionMember(QStringLiteral("a2"), {2}),
                                           ConnectionMember(QStringLiteral("a3"), {3})},
                                          OrvanelCommon::IntercomConnectionType::GroupConnection);
    // Only the subtype makes this a multiabonent; its type is the same as that of the plain group.
    // Hence it can be removed like a group, while adding and removing members asks its own
    // questions.
    multi.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
    manager.LoadConnections(SharedConnections({partner, group, multi}));
}

// Tests write objects as short names, such as "ab:a1" or "slot:a1:2", which Statement turns into
// lookups in the data manager before QML sees the text. Actions run through Run, their dialogs are
// read with OpenDialogs and InDialog, and ExpectSent compares the recorded requests and clears
// them for the next step.
class MainWindowConnectionActionsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        LoadConnectionActionsConfiguration(*manager);
        // The base gets the loaded manager before Start, so the window comes up over this
        // configuration.
        ownDataManager = manager.get();
        ASSERT_NE(Start(), nullptr);
        // Drops what the start itself sent, so the tests see only requests of their own actions.
        rest->Clear();
    }
    // The window goes before the manager whose objects it holds.
    ~MainWindowConnectionActionsTest() override
    {
        // Members of this class are destroyed before the base's destructor runs, so a stop left to
        // the base would come after the manager is gone.
        Stop();
        manager.reset();
    }

    // An entry by name (DataManagerEntryNames.h).
    quint64 Address(const std::string& name) { return datamanagertest::EntryAddressByName(*manager, name); }
    // The object of the named entry as QML reaches it; "nohandle" an object
    // without an entry handle.
    QString Object(const std::string& name)
    {
        if (name == "none")
            return QStringLiteral("null");
        if (name == "nohandle")
            return QStringLiteral("({ entryPtr: 0, valid: true, type: 6 })");
        // The address is looked up while the text is being built, not when QML runs it, so what
        // counts is the entry that exists at that moment. After the configuration is loaded again,
        // a statement has to be built anew.
        return QStringLiteral("_icom_data_manager.getObject(%1)").arg(Address(name));
    }
    QString Objects(const std::vector<std::string>& names)
    {
        QStringList objects;
        for (const std::string& name : names)
            objects << Object(name);
        return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // A statement with {name} replaced by the named entry's object and
    // [names] (comma-separated) by a list of them.
    QString Statement(const std::string& text)
    {
        std::string out;
        // The loop has no step of its own: a plain character moves i by one, and a replaced part
        // moves it past the closing bracket.
        for (std::size_t i = 0; i < text.size();)
        {
            const char open = text[i];
            // Any other character has no closing partner and is copied. So is an opening bracket
            // that is never closed, because the search then finds nothing.
            const char close = open == '{' ? '}' : open == '[' ? ']' : '\0';
            const std::size_t end = close ? text.find(close, i) : std::string::npos;
            if (end == std::string::npos)
            {
                out += text[i++];
                continue;
            }
            // Whatever stands between the brackets is read as names, up to the first closing one.
            // "f([ab:a1,ab:a2], {conn:grp})" becomes a call with a list of two lookups and a
            // single lookup. A statement can therefore not contain an index, an array or an object
            // literal of its own.
            const std::string inner = text.substr(i + 1, end - i - 1);
            if (open == '{')
                out += Object(inner).toStdString();
            else
            {
                std::vector<std::string> names;
                std::istringstream in(inner);
                // Splits at commas without trimming, so the names must be written without spaces.
                // Empty brackets yield no name at all and come out as an empty list, which the
                // cases without objects rely on.
                for (std::string name; std::getline(in, name, ',');)
                    names.push_back(name);
                out += Objects(names).toStdString();
            }
            i = end + 1;
        }
        return QString::fromStdString(out);
    }
    // Accepts the short names and settles afterwards, so that dialogs opened by the statement can
    // be checked at once.
    void Run(const std::string& statement)
    {
        Eval(Statement(statement));
        Settle();
    }
    // Sets both switches each time, so that a case does not inherit one from the case before it.
    void Settings(bool confirmConnect, bool confirmDisconnect)
    {
        Eval(QStringLiteral("appWindow.generalSettings.confirmConnect = %1; "
                            "appWindow.generalSettings.confirmDisconnect = %2")
                 .arg(confirmConnect)
                 .arg(confirmDisconnect));
    }
    // The open dialogs of the actions, joined with "+".
    std::string OpenDialogs()
    {
        // Dialogs are listed in the order of the array, and one that cannot be found counts as
        // closed. Comparing the result with a single name thus also proves that no other listed
        // dialog is open, and an empty result that none is.
        std::string open;
        for (const char* name : kConnectionActionsDialogs)
            if (QObject* dialog = Named(name); dialog && dialog->property("visible").toBool())
                open += (open.empty() ? "" : "+") + std::string(name);
        return open;
    }
    void CloseDialogs()
    {
        // Closes whichever dialogs exist, open or not, so a case can end with this call whether it
        // opened one or not.
        for (const char* name : kConnectionActionsDialogs)
            if (QObject* dialog = Named(name))
                QMetaObject::invokeMethod(dialog, "close");
        Settle();
    }
    // Evaluated in the dialog's own scope, so its properties need no prefix. The text passes
    // through Statement too, and its brackets are read as names there.
    QVariant InDialog(const char* name, const std::string& expression)
    {
        return EvalIn(Named(name), Statement(expression));
    }
    void ExpectSent(const std::vector<QmlExpected>& expected)
    {
        datamanagertest::ExpectQmlRequests(*rest, expected);
        // Cleared after the comparison, so each expectation covers only what was sent since the
        // last one. An empty list expects that nothing was sent.
        rest->Clear();
    }

    // The change of one connection, its members named in order.
    static json GroupChange(const char* id, json members)
    {
        return json::array({{{"Id", id}, {"Abonents", std::move(members)}}});
    }
    // A member whose slots the action leaves alone is sent by its identifier only. s1a, for
    // example, sits on slot 1 and is still expected without any slot when a1 moves.
    static json Member(const char* abonentId) { return {{"AbonentId", abonentId}}; }
    // Used for the member whose slots change; it carries the complete new set, not just the slot
    // added.
    static json MemberOn(const char* abonentId, json slots)
    {
        return {{"AbonentId", abonentId}, {"Slot", {{"Slots", std::move(slots)}}}};
    }
    // An empty link object stands for removing the link, as the unlinking case expects it.
    static json TrunkLink(const char* trunk, json link)
    {
        return {{"Id", trunk}, {"AbonentTrunkSpecific", std::move(link)}};
    }

    // Built from the recording client and the bridge of the base, which exist by then because a
    // base is constructed before the members of the class derived from it.
    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
};

TEST_F(MainWindowConnectionActionsTest, ADropSendsWhatItsRulesDecideOrOpensTheirConfirmation)
{
    // a1 starts on slots 2 and 3 of the group; moving 2 to 5 leaves 3 and 5. The other two members
    // are named without slots, since theirs do not change.
    const QmlExpected moved{L"ChangeOrvIntercomConnections",
                            {GroupChange("grp", {Member("s1a"), MemberOn("a1", {3, 5}), Member("a3")})}};
    // The same drop as a copy keeps slot 2 and adds 5.
    const QmlExpected copied{L"ChangeOrvIntercomConnections",
                             {GroupChange("grp", {Member("s1a"), MemberOn("a1", {2, 3, 5}), Member("a3")})}};
    // a1 goes from key 0 to key 4 of the selector's layout. The request holds the whole layout, so
    // the leftovers on keys 2 and 3 are sent along, and a1 now comes last.
    const QmlExpected layoutMoved{
        L"ChangeDevice",
        {{{"Id", "s1"},
          {"Vx616SSpecific",
           {{"Layouts", {{"grp", {{{"Slot", 2}, {"AbonentId", "a2"}}, {{"Slot", 3}, {"AbonentId", "ghost"}},
                                   {{"Slot", 4}, {"AbonentId", "a1"}}}}}}}}}}};
    struct Case
    {
        const char* name;
        const char* sources;
        const char* dest;
        bool ctrl;
        bool confirmConnect;
        const char* dialog;  // the dialog opened, "" for none
        // Shows that the dialog got the right objects in the right roles, whichever of them was
        // dragged: for a trunk link the trunk abonent must come out as such in both directions.
        const char* check;   // true in the dialog's scope, when one opens
        std::vector<QmlExpected> sent;
    };
    // The special rules come before the general setting: the multiabonent and trunk link cases
    // open their dialogs although connections are not confirmed. The linked trunk abonent tb and
    // the trunk abonent dropped on a group end with nothing, even though the setting would allow a
    // question. Two trunk abonents, or two objects on one, fall through to an ordinary connection.
    const Case cases[] = {
        {"no objects", "", "slot:a1:5", false, true, "", "", {}},
        {"an object without handle", "nohandle", "ab:a2", false, true, "", "", {}},
        {"one of two without handle", "slot:a1:2,nohandle", "slot:a1:5", false, false, "", "", {}},
        {"onto a multiabonent, though connections are not confirmed", "ab:a1", "conn:multi", false, false,
         "confirmMultiaboAddAboDialog", "draggedObjects.length === 1 && destMultiaboObject.id === 'multi'", {}},
        {"a free master proxy trunk abonent onto an abonent", "ab:ta", "ab:a1", false, false, "confirmTrunkLinkDialog",
         "trunkAbonent.id === 'ta' && otherAbonent.id === 'a1'", {}},
        {"an abonent onto a free master proxy trunk abonent", "ab:a1", "ab:ta", false, false, "confirmTrunkLinkDialog",
         "trunkAbonent.id === 'ta' && otherAbonent.id === 'a1'", {}},
        {"a linked master trunk abonent: the check refuses, nothing connects", "ab:tb", "ab:a1", false, true, "", "", {}},
        {"a slot onto a free master trunk abonent links the slot's abonent", "slot:a1:2", "ab:ta", false, true,
         "confirmTrunkLinkDialog", "trunkAbonent.id === 'ta' && otherAbonent.id === 'a1'", {}},
        {"a master trunk abonent onto a group: no abonent to link, nothing connects", "ab:ta", "conn:grp", false, true,
         "", "", {}},
        {"two master trunk abonents connect", "ab:ta", "ab:tb", false, true, "confirmConnectDialog",
         "rearrange && !copySlot && destinationObject.id === 'tb'", {}},
        {"two objects onto a master trunk abonent connect", "ab:a1,ab:a2", "ab:ta", false, true,
         "confirmConnectDialog", "sourceObjects.length === 2", {}},
        {"two selector layout slots move the layout", "slot:s1a:0", "slot:s1a:4", false, true, "", "", {layoutMoved}},
        {"a connection moves the slot", "slot:a1:2", "slot:a1:5", false, false, "", "", {moved}},
        {"with Ctrl it copies the slot", "slot:a1:2", "slot:a1:5", true, false, "", "", {copied}},
        {"asked first when connections are confirmed", "slot:a1:2", "slot:a1:5", true, true, "confirmConnectDialog",
         "rearrange && copySlot && sourceObjects.length === 1", {}},
    };
    // The cases share one configuration. A sent request does not change the loaded connections,
    // which is why the copy still starts from slots 2 and 3 after the move before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings(c.confirmConnect, false);
        // Builds, for example, "appWindow.onDropped([slot:a1:2], {slot:a1:5}, true)". An empty
        // source string leaves an empty list.
        Run(std::string("appWindow.onDropped([") + c.sources + "], {" + c.dest + "}, " + (c.ctrl ? "true" : "false") +
            ")");
        EXPECT_EQ(OpenDialogs(), c.dialog);
        if (*c.dialog)
        {
            EXPECT_TRUE(InDialog(c.dialog, c.check).toBool()) << c.check;
        }
        // Where a dialog opens the list is empty: nothing may be sent before the question is
        // answered.
        ExpectSent(c.sent);
        CloseDialogs();
        // Closing the confirmation without an Ok must not send anything either.
        EXPECT_TRUE(rest->Requests().empty());
    }
}

TEST_F(MainWindowConnectionActionsTest, ADisconnectRemovesSelectorLayoutsAloneAndAsksAboutMultiabonentMembers)
{
    // Removing the leftovers on keys 2 and 3 leaves the layout with key 0 alone, which is sent as
    // the new layout.
    const QmlExpected leftoversRemoved{
        L"ChangeDevice", {{{"Id", "s1"}, {"Vx616SSpecific", {{"Layouts", {{"grp", {{{"Slot", 0}, {"AbonentId", "a1"}}}}}}}}}}};
    // Expected both when a1 and when a2 leaves the partner connection, because each time only one
    // member would remain.
    const QmlExpected partnerDeleted{L"DeleteOrvIntercomConnections", {json::array({"pc"})}};
    struct Case
    {
        const char* name;
        const char* objects;
        bool confirmDisconnect;
        const char* dialog;
        const char* message;
        std::vector<QmlExpected> sent;
    };
    // Layout slots win over everything else: the member dragged along with them stays connected,
    // and no question comes even though disconnects are confirmed. In the mixed case without
    // confirmation, a1 leaves the partner connection while the dialog is still asking about Bravo,
    // so the deletion is already expected there. The same abonent a2 is treated by slot: slot 2 is
    // in the multiabonent and asks, slot 1 is in the partner connection and goes.
    const Case cases[] = {
        {"no objects", "", true, "", "", {}},
        {"selector layout slots beside a member: only the layouts go", "slot:s1a:2,slot:s1a:3,member:pc:a1", true, "",
         "", {leftoversRemoved}},
        {"asked about everything when disconnects are confirmed", "member:pc:a1,member:multi:a2", true,
         "confirmDisconnectAnyAboDialog", "Please confirm removing 2 abonent(s) from connection(s)", {}},
        {"a plain member goes at once, the multiabonent member is asked about", "member:pc:a1,member:multi:a2", false,
         "confirmMultiaboRemoveAboDialog",
         "Please confirm removing the following abonents:\n\nBravo\n\nfrom the multiabonent.\n"
         "Abonents will be removed from all autogroups, if any.",
         {partnerDeleted}},
        {"a multiabonent member's slot is asked about too", "slot:a2:2", false, "confirmMultiaboRemoveAboDialog", "",
         {}},
        {"a slot in a plain connection goes at once", "slot:a2:1", false, "", "", {partnerDeleted}},
        {"what cannot be disconnected is skipped", "slot:a4:0,ab:a1", false, "", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings(false, c.confirmDisconnect);
        Run(std::string("appWindow.disconnectObjects([") + c.objects + "])");
        EXPECT_EQ(OpenDialogs(), c.dialog);
        // An empty message in a case means that the text is not compared, not that the dialog has
        // none.
        if (*c.message)
        {
            EXPECT_EQ(InDialog(c.dialog, "message").toString().toStdString(), c.message);
        }
        ExpectSent(c.sent);
        CloseDialogs();
    }
}

// Every confirmation: Escape closes it without sending; Ok by Enter sends
// its request once, also when Enter comes again or the closed dialog is
// accepted once more (which finds no request and warns of nothing); a
// closed one keeps no pending object.
TEST_F(MainWindowConnectionActionsTest, EachConfirmationSendsOnceHoweverOftenEnterIsPressedAndForgetsItsRequest)
{
    struct Case
    {
        const char* dialog;
        const char* open;
        // True as long as the dialog still refers to any object of its request, so it has to be
        // false after every way of closing.
        const char* pending;  // what the dialog still holds, in its scope
        std::vector<QmlExpected> sent;
    };
    // Taking a2 out of the multiabonent leaves a3 as its only member, and yet a change is
    // expected, whereas the partner connection is deleted in the same situation. The two
    // disconnect cases set confirmDisconnect themselves, since it decides which of the two dialogs
    // opens.
    const Case cases[] = {
        {"confirmConnectDialog", "appWindow.connectObjects([slot:a1:2], {slot:a1:5}, true, false)",
         "sourceObjects.length > 0 || !!destinationObject || rearrange",
         {{L"ChangeOrvIntercomConnections", {GroupChange("grp", {Member("s1a"), MemberOn("a1", {3, 5}), Member("a3")})}}}},
        {"confirmDisconnectAnyAboDialog",
         "appWindow.generalSettings.confirmDisconnect = true; appWindow.disconnectObjects([member:pc:a1])",
         "objects.length > 0",
         {{L"DeleteOrvIntercomConnections", {json::array({"pc"})}}}},
        {"confirmMultiaboRemoveAboDialog",
         "appWindow.generalSettings.confirmDisconnect = false; appWindow.disconnectObjects([member:multi:a2])",
         "!!selectedObjects",
         {{L"ChangeOrvIntercomConnections", {GroupChange("multi", {Member("a3")})}}}},
        {"confirmMultiaboAddAboDialog", "appWindow.onDropped([ab:a1], {conn:multi}, false)",
         "draggedObjects.length > 0 || !!destMultiaboObject",
         {{L"ChangeOrvIntercomConnections", {GroupChange("multi", {Member("a2"), Member("a3"), Member("a1")})}}}},
        {"confirmTrunkLinkDialog", "appWindow.onDropped([ab:ta], {ab:a1}, false)", "!!trunkAbonent || !!otherAbonent",
         {{L"ChangeAbonent", {TrunkLink("ta", {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", "a1"}}}})}}}},
        {"confirmUnlinkTrunkDialog", "appWindow.unlinkTrunk({ab:tb})", "!!abonent",
         {{L"ChangeAbonent", {TrunkLink("tb", json::object())}}}},
        {"deleteGroupsDialog", "appWindow.deleteGroupsWithConfirm([conn:grp])", "groups.length > 0",
         {{L"DeleteOrvIntercomConnections", {json::array({"grp"})}}}},
    };
    Settings(true, true);
    // Watches the error list over all cases: a confirmation that is repeated without a request
    // must stay silent.
    QSignalSpy errors(bridge.get(), &OrvAdmin::Ui::QmlBridge::newErrorAdded);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        Run(c.open);
        ASSERT_EQ(OpenDialogs(), c.dialog);
        // The first round ends with Escape, so the second opening also shows that the dialog works
        // again after a refusal.
        Key(Qt::Key_Escape);
        EXPECT_EQ(OpenDialogs(), "");
        EXPECT_FALSE(InDialog(c.dialog, c.pending).toBool());
        ExpectSent({});
        Run(c.open);
        ASSERT_EQ(OpenDialogs(), c.dialog);
        // Only the first press can confirm. The further ones come when the dialog is already
        // closing or closed, and Return and the keypad's Enter are different keys to Qt.
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(Qt::Key_Enter);
        // Accepts the closed dialog directly, a path on which no key handling could hold back a
        // second request.
        InDialog(c.dialog, "accept()");
        Settle();
        EXPECT_EQ(OpenDialogs(), "");
        EXPECT_FALSE(InDialog(c.dialog, c.pending).toBool());
        ExpectSent(c.sent);
        // The closed dialog has no objects left, just as after a deletion; that must not be
        // mistaken for objects that went, which would add a warning.
        EXPECT_EQ(errors.count(), 0);
    }
}

// Objects that went while their confirmation was open are left out; with
// none left, nothing is sent; the connection is refused as a whole, with a
// warning in the error list.
TEST_F(MainWindowConnectionActionsTest, AConfirmationLeavesOutObjectsThatWentWhileItWasOpen)
{
    using Manager = OrvAdmin::Ui::IntercomDataManager;
    // Each of these returns a function for later use, because the deletion has to happen between
    // opening the dialog and pressing Enter. Deleting a device takes its abonents along, so p4
    // stands for a4 and p5 for a5.
    const auto device = [](const wchar_t* id) { return [id](Manager& m) { m.OnDeviceDeleted(id); }; };
    const auto connection = [](const wchar_t* id) { return [id](Manager& m) { m.OnConnectionDeleted(id); }; };
    struct Case
    {
        const char* name;
        const char* open;
        std::function<void(Manager&)> remove;
        std::vector<QmlExpected> sent;
        // Only a refused connection is reported. The other actions go on with the objects that
        // remain, or end silently when none does.
        bool warned;
        bool confirmDisconnect = false;
    };
    // The cases show the difference: with a4 gone, connecting a2 and a4 to the group sends
    // nothing, while adding a1 and a4 to the multiabonent still adds a1. In the disconnect case
    // the partner connection is gone, and a3 still leaves the group, whose members are then s1a
    // and a1.
    const Case cases[] = {
        {"connect: the destination went", "appWindow.connectObjects([ab:a4], {conn:grp}, false, false)",
         connection(L"grp"), {}, true},
        {"connect: a source went", "appWindow.connectObjects([ab:a2,ab:a4], {conn:grp}, false, false)", device(L"p4"),
         {}, true},
        {"disconnect: one of two members went", "appWindow.disconnectObjects([member:pc:a1,member:grp:a3])",
         connection(L"pc"),
         {{L"ChangeOrvIntercomConnections", {GroupChange("grp", {Member("s1a"), Member("a1")})}}}, false, true},
        {"multiabonent: one of two dragged went", "appWindow.onDropped([ab:a1,ab:a4], {conn:multi}, false)",
         device(L"p4"),
         {{L"ChangeOrvIntercomConnections", {GroupChange("multi", {Member("a2"), Member("a3"), Member("a1")})}}},
         false},
        {"multiabonent: the multiabonent went", "appWindow.onDropped([ab:a1], {conn:multi}, false)",
         connection(L"multi"), {}, false},
        {"multiabonent: every dragged went", "appWindow.onDropped([ab:a4], {conn:multi}, false)", device(L"p4"), {},
         false},
        {"multiabonent removal: the member went", "appWindow.disconnectObjects([member:multi:a2])",
         connection(L"multi"), {}, false},
        {"trunk link: the other went", "appWindow.onDropped([ab:ta], {ab:a5}, false)", device(L"p5"), {}, false},
        {"trunk unlink: the trunk went", "appWindow.unlinkTrunk({ab:tb})", device(L"t1"), {}, false},
    };
    QSignalSpy errors(bridge.get(), &OrvAdmin::Ui::QmlBridge::newErrorAdded);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before has deleted a device or a connection, so the full configuration is
        // loaded again, and only then is the statement built, with the addresses of the new
        // entries.
        LoadConnectionActionsConfiguration(*manager);
        Settings(true, c.confirmDisconnect);
        Run(c.open);
        // Without an open confirmation the deletion below would test nothing.
        ASSERT_NE(OpenDialogs(), "");
        c.remove(*manager);
        Settle();
        // Drops anything recorded while the configuration was loaded or the object was removed,
        // and the errors likewise, so that only the confirmation is judged.
        rest->Clear();
        errors.clear();
        Key(Qt::Key_Return);
        EXPECT_EQ(OpenDialogs(), "");
        ExpectSent(c.sent);
        // Fatal, because the arguments of the first signal are read below and an empty list has
        // none.
        ASSERT_EQ(errors.count(), c.warned ? 1 : 0);
        if (c.warned)
        {
            // The text is the second argument of the signal and the kind of error the third.
            EXPECT_EQ(errors.at(0).at(1).toString().toStdString(),
                      "Cannot make connection: some objects have been destroyed while waiting for user confirmation");
            EXPECT_EQ(errors.at(0).at(2).toInt(), static_cast<int>(OrvAdmin::Ui::ErrorType::Warning));
        }
    }
}

TEST_F(MainWindowConnectionActionsTest, TheConfirmationsNameTheirObjectsAndCountThem)
{
    struct Case
    {
        const char* open;
        const char* dialog;
        const char* title;
        const char* message;
    };
    // One dragged abonent is named within the sentence, several are listed one to a line. The
    // group question counts two although three objects are passed, since an abonent is no group.
    // Unlinking names the same pair whether it starts from the trunk abonent tb or from a4 at the
    // other end. Adding to a multiabonent shows titles, the trunk questions identifiers.
    const Case cases[] = {
        {"appWindow.connectObjects([ab:a4,ab:a2], {conn:grp})", "confirmConnectDialog", "Make connection(s)",
         "Please confirm making connection(s)"},
        {"appWindow.disconnectObjects([member:pc:a1])", "confirmDisconnectAnyAboDialog", "Disconnect abonent(s)",
         "Please confirm removing 1 abonent(s) from connection(s)"},
        {"appWindow.deleteGroupsWithConfirm([conn:grp,conn:multi,ab:a1])", "deleteGroupsDialog", "Remove group(s)",
         "Please confirm removing 2 group(s)"},
        {"appWindow.onDropped([ab:a4], {conn:multi}, false)", "confirmMultiaboAddAboDialog",
         "Add abonent to multiabonent", "Please confirm adding abonent Delta %1 to the multiabonent multi name"},
        {"appWindow.onDropped([ab:a1,ab:a4], {conn:multi}, false)", "confirmMultiaboAddAboDialog",
         "Add abonent to multiabonent",
         "Please confirm adding the following abonents:\n\nAlpha\nDelta %1\n\nto the multiabonent multi name."},
        {"appWindow.onDropped([ab:a1], {ab:ta}, false)", "confirmTrunkLinkDialog", "Link trunk abonent",
         "Please confirm linking trunk abonent ta to abonent a1"},
        {"appWindow.unlinkTrunk({ab:tb})", "confirmUnlinkTrunkDialog", "Unlink trunk abonent",
         "Please confirm unlinking trunk abonent tb from abonent a4"},
        {"appWindow.unlinkTrunk({ab:a4})", "confirmUnlinkTrunkDialog", "Unlink trunk abonent",
         "Please confirm unlinking trunk abonent tb from abonent a4"},
    };
    // With both confirmations on, a plain connect or disconnect opens its dialog too, and its
    // texts can be read.
    Settings(true, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.open);
        Run(c.open);
        ASSERT_EQ(OpenDialogs(), c.dialog);
        EXPECT_EQ(InDialog(c.dialog, "title").toString().toStdString(), c.title);
        EXPECT_EQ(InDialog(c.dialog, "message").toString().toStdString(), c.message);
        CloseDialogs();
    }
    // A multiabonent removal asked about without a list.
    EXPECT_EQ(InDialog("confirmMultiaboRemoveAboDialog", "message").toString().toStdString(),
              "Please confirm removing abonent from the multiabonent");
}

TEST_F(MainWindowConnectionActionsTest, TheConfirmationsAreTranslatedWithRussianPluralForms)
{
    const commontest::InstalledCatalogue russian(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(russian.installed);
    // Installing a translator does not by itself renew texts that QML has already evaluated, so
    // the window is started again with the catalogue in place.
    Stop();
    ASSERT_NE(Start(), nullptr);
    Settings(true, true);
    struct Case
    {
        const char* open;  // %1: the count of objects
        const char* dialog;
        const char* title;
        const char* message;
    };
    // Puts the number of objects into the statement, which still holds the short names for Run to
    // replace.
    const auto many = [](const char* open, int count) {
        return QString::fromUtf8(open).arg(count).toStdString();
    };
    // fill repeats one and the same object, so the texts depend on the length of the list and not
    // on how many different objects it holds.
    const Case cases[] = {
        {"appWindow.connectObjects(Array(%1).fill({ab:a4}), {conn:grp})", "confirmConnectDialog", "", ""},
        {"appWindow.disconnectObjects(Array(%1).fill({member:pc:a1}))", "confirmDisconnectAnyAboDialog", "", ""},
        {"appWindow.deleteGroupsWithConfirm(Array(%1).fill({conn:grp}))", "deleteGroupsDialog", "", ""},
    };
    // The three forms: one, a few, many.
    const char* const expected[3][3][2] = {
        {{"Создать соединение", "Подтвердите создание соединения"},
         {"Создать соединения", "Подтвердите создание соединений"},
         {"Создать соединения", "Подтвердите создание соединений"}},
        {{"Отключить абонента", "Подтвердите удаление 1 абонента из соединений"},
         {"Отключить абонентов", "Подтвердите удаление 3 абонентов из соединений"},
         {"Отключить абонентов", "Подтвердите удаление 5 абонентов из соединений"}},
        {{"Удалить группу", "Подтвердите удаление 1 группы"},
         {"Удалить группы", "Подтвердите удаление 3 групп"},
         {"Удалить группы", "Подтвердите удаление 5 групп"}},
    };
    // One number for each Russian plural form: 1, then 3 for the form of 2 to 4, then 5. In these
    // texts the second and third forms differ at most in the number shown.
    const int counts[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
        for (int form = 0; form < 3; ++form)
        {
            // Names the statement with its count, so a failure tells both the action and the
            // plural form.
            SCOPED_TRACE(many(cases[i].open, counts[form]));
            Run(many(cases[i].open, counts[form]));
            ASSERT_EQ(OpenDialogs(), cases[i].dialog);
            EXPECT_EQ(InDialog(cases[i].dialog, "title").toString().toStdString(), expected[i][form][0]);
            EXPECT_EQ(InDialog(cases[i].dialog, "message").toString().toStdString(), expected[i][form][1]);
            CloseDialogs();
        }
    Run("appWindow.unlinkTrunk({ab:a4})");
    EXPECT_EQ(InDialog("confirmUnlinkTrunkDialog", "title + '|' + message").toString().toStdString(),
              "Отсоединить абонента транка|Подтвердите отсоединение абонента транка tb от абонента a4");
    CloseDialogs();
    // With disconnects confirmed, the general question would come instead of the one for the
    // multiabonent.
    Settings(true, false);
    Run("appWindow.disconnectObjects([member:multi:a2])");
    EXPECT_EQ(InDialog("confirmMultiaboRemoveAboDialog", "title + '|' + message").toString().toStdString(),
              "Удалить абонента из мультиабонента|Подтвердите удаление следующих абонентов:\n\nBravo\n\n"
              "из мультиабонента.\nАбоненты будут удалены из всех автогрупп, если они есть.");
}

TEST_F(MainWindowConnectionActionsTest, RemovingGroupsAsksOnlyAboutGroupsAndTheDirectRemovalDoesNot)
{
    // Neither an empty list nor one without a group may open the dialog; the second holds an
    // abonent, a member, a slot and null.
    Run("appWindow.deleteGroupsWithConfirm([])");
    Run("appWindow.deleteGroupsWithConfirm([ab:a1,member:grp:a1,slot:a1:2,none])");
    EXPECT_EQ(OpenDialogs(), "");
    Run("appWindow.deleteGroupsWithConfirm([ab:a1,conn:multi])");
    EXPECT_EQ(OpenDialogs(), "deleteGroupsDialog");
    // The only group is reached through every() because an index such as groups[0] would be read
    // as a list of object names by Statement.
    EXPECT_TRUE(InDialog("deleteGroupsDialog", "groups.length === 1 && groups.every(group => group.id === 'multi')").toBool());
    CloseDialogs();
    ExpectSent({});
    // The direct removal sends both groups in one request and opens no dialog.
    Run("appWindow.deleteGroups([conn:grp,conn:multi])");
    EXPECT_EQ(OpenDialogs(), "");
    ExpectSent({{L"DeleteOrvIntercomConnections", {json::array({"grp", "multi"})}}});
}

TEST_F(MainWindowConnectionActionsTest, ThePredicatesAnswerByTheObjectsKind)
{
    struct Case
    {
        const char* expression;
        const char* object;
        // "true" and "false" are compared as text. Any other value is the name of an entry, whose
        // address the answer must have, with "none" for no object.
        std::string expected;  // the answer, or for a member the member's name
    };
    // A slot is judged by the connection that uses it: slot 2 of a2 is in the multiabonent, slot 1
    // in the partner connection, and slot 0 of a4 in none. An abonent itself is never a member,
    // even when it belongs to a connection, so it can be neither disconnected nor resolved to a
    // member.
    const Case cases[] = {
        {"canDeleteGroup", "conn:grp", "true"},
        {"canDeleteGroup", "conn:multi", "true"},
        {"canDeleteGroup", "conn:pc", "false"},
        {"canDeleteGroup", "ab:a1", "false"},
        {"canDeleteGroup", "none", "false"},
        {"isMultiAbo", "conn:multi", "true"},
        {"isMultiAbo", "conn:grp", "false"},
        {"isMultiAbo", "member:multi:a2", "false"},
        {"isMultiAbo", "none", "false"},
        {"getSelfIcomAbonentObject", "member:grp:a1", "member:grp:a1"},
        {"getSelfIcomAbonentObject", "slot:a1:2", "member:grp:a1"},
        {"getSelfIcomAbonentObject", "slot:a4:0", "none"},
        {"getSelfIcomAbonentObject", "ab:a1", "none"},
        {"getSelfIcomAbonentObject", "conn:grp", "none"},
        {"getSelfIcomAbonentObject", "none", "none"},
        {"isMultiAboMember", "member:multi:a2", "true"},
        {"isMultiAboMember", "slot:a2:2", "true"},
        {"isMultiAboMember", "member:pc:a2", "false"},
        {"isMultiAboMember", "slot:a2:1", "false"},
        {"isMultiAboMember", "ab:a2", "false"},
        {"canDisconnectObject", "member:pc:a1", "true"},
        {"canDisconnectObject", "slot:a1:1", "true"},
        {"canDisconnectObject", "slot:a4:0", "false"},
        {"canDisconnectObject", "ab:a1", "false"},
        {"canDisconnectObject", "none", "false"},
    };
    // The components' tests ask the window's stand-in: it must answer alike.
    QQmlComponent standInComponent(qmlEngine(window), QUrl(QStringLiteral("qrc:/admin_gui_tests/support/AppWindowStandIn.qml")));
    std::unique_ptr<QObject> standIn(standInComponent.create());
    // Creation gives null when the component has errors, and its error text then explains why.
    ASSERT_NE(standIn, nullptr) << standInComponent.errorString().toStdString();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.expression) + "(" + c.object + ")");
        // Brings every kind of answer to one value: a boolean as text, an object as the address of
        // its entry, null or undefined as 0. The boolean has to be tested first, or false would
        // turn into 0 as well.
        const QString question = QStringLiteral("(answer => typeof answer === 'boolean' ? String(answer)"
                                                " : answer ? answer.entryPtr : 0)(%1(%2))")
                                     .arg(QLatin1String(c.expression), Object(c.object));
        // The cast gives both entries the same pointer type, without which the list in braces
        // could not be deduced.
        for (QObject* asked : {static_cast<QObject*>(window), standIn.get()})
        {
            const QVariant answer = EvalIn(asked, question);
            if (c.expected == "true" || c.expected == "false")
            {
                EXPECT_EQ(answer.toString().toStdString(), c.expected) << (asked == window ? "window" : "stand-in");
            }
            else
            {
                EXPECT_EQ(answer.toULongLong(), Address(c.expected)) << (asked == window ? "window" : "stand-in");
            }
        }
    }
    // The stand-in records the actions the window offers.
    const auto missing = [this](QObject* scope, const char* holder) {
        return EvalIn(scope, QStringLiteral("['connectObjects', 'disconnectObjects', 'onDropped', 'deleteGroups',"
                                            " 'deleteGroupsWithConfirm', 'unlinkTrunk']"
                                            ".filter(name => typeof %1[name] !== 'function').join()")
                                 .arg(QLatin1String(holder)))
            .toString()
            .toStdString();
    };
    EXPECT_EQ(missing(window, "appWindow"), "");
    EXPECT_EQ(missing(standIn.get(), "standIn"), "");
    // Objects that went (held meanwhile as the window's dragged objects) are
    // neither a group to remove nor members.
    Run("appWindow.globalDraggedObjects = [conn:grp,member:multi:a2,slot:a2:2]");
    // The window's list keeps the QML objects while their connections are removed, so the
    // predicates are asked about objects whose entries no longer exist.
    manager->OnConnectionDeleted(L"grp");
    manager->OnConnectionDeleted(L"multi");
    Settle();
    // Goes through Eval and not Run, because Statement would take the brackets of this script for
    // object names. join() writes null or undefined as an empty string, so the comma at the end of
    // the expected text means that the last answer is no object.
    EXPECT_EQ(Eval("(([group, member, slot]) => [appWindow.canDeleteGroup(group), appWindow.isMultiAboMember(member),"
                   " appWindow.isMultiAboMember(slot), appWindow.canDisconnectObject(member),"
                   " appWindow.getSelfIcomAbonentObject(slot)].join())(appWindow.globalDraggedObjects)")
                  .toString(),
              "false,false,false,false,");
}
} // namespace
