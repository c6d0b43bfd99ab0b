// The entries beside the intercom tree (state machines, users, GPIO and
// echo canceller rows) and the notifications that tell the entries' objects
// that connections changed.

#include "EntryHarness.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entries/EchoCancellerItemEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/UserEntry.h"
#include "objects/OrvBaseObject.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/GpioData.h"
#include "rest_api/User.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;

// Which abonent a state machine watches or sets in which connection: every
// valid abonent-state text of the seven lists, a later one for the same
// abonent replacing an earlier one.
TEST(AutomationStateMachineEntryTest, ReferencedIdsComeFromAbonentStateTexts)
{
    using Texts = std::vector<std::wstring>;
    using Set = std::set<std::wstring>;
    struct Case
    {
        const char* name;
        RestApi::AutomationStateMachine record;
        std::map<QString, QString> expected;
    };
    // The id goes in before the filler runs, and each call starts from a fresh record, so a case
    // sets just the lists it is about and the others stay as the record's defaults leave them.
    const auto record = [](auto fill)
    {
        RestApi::AutomationStateMachine r;
        r.id = L"sm";
        fill(r);
        return r;
    };
    const std::vector<Case> cases = {
        {"nothing", record([](auto&) {}), {}},
        {"empty lists", record([](auto& r) { r.onVarIds = Set{}; r.actionsOnId = Texts{}; }), {}},
        {"start variable", record([](auto& r) { r.startOnVarIds = Set{L"AbonentState:Speak:a1:c1"}; }),
         {{"a1", "c1"}}},
        {"off variable and on event",
         record([](auto& r) {
             // A variable text has four parts: kind, state, abonent, connection. An event text has
             // a fifth, the On or Off edge. Here the variable gives a1 -> c1 and the event gives
             // a2 -> c2, so both kinds of list feed the same map.
             r.offVarIds = Set{L"AbonentState:Off:a1:c1"};
             r.eventsOnId = Texts{L"AbonentState:Listen:a2:c2:On"};
         }),
         {{"a1", "c1"}, {"a2", "c2"}}},
        {"a later pair replaces an earlier one",
         record([](auto& r) {
             // The map holds one connection per abonent, so the order in which the lists are read
             // decides the result. All three texts name a1: the off variable gives c1, the off
             // event overwrites it with c2 and the off action with c3, which leaves {a1, c3}.
             r.onVarIds = Set{L"AbonentState:Off:a1:c1"};
             r.eventsOffId = Texts{L"AbonentState:Off:a1:c2:Off"};
             r.actionsOffId = Texts{L"SetAbonentState:Dialog:a1:c3"};
         }),
         {{"a1", "c3"}}},
        {"other kinds and malformed texts add nothing",
         record([](auto& r) {
             // None of these three yields a pair: the first is another kind of text, the second
             // has a state that is not accepted, and the third stops before the ids.
             r.startOnVarIds = Set{L"AbonentEnabled:a1", L"AbonentState:Loud:a2:c2", L"AbonentState"};
             r.eventsOnId = Texts{L"AbonentState:Off:a3:c3"}; // a condition needs On or Off
             // The valid action comes after the rejected ones, so the row also shows that a text
             // which adds nothing does not end the scan: a5 -> c5 is still found.
             r.actionsOnId = Texts{L"Mute:In:a4", L"SetAbonentState:Tap:a5:c5"};
         }),
         {{"a5", "c5"}}},
    };
    for (const Case& c : cases)
    {
        // The references are expected straight after construction, with no UpdateReferences call.
        // The index 3 differs from zero, so an entry that ignored the argument would fail.
        const AutomationStateMachineEntry entry(c.record, 3);
        EXPECT_EQ(entry.referencedIds, c.expected) << c.name;
        EXPECT_EQ(entry.type, EntryType::AutomationStateMachine);
        EXPECT_EQ(entry.index, 3u);
        EXPECT_EQ(entry.data.id, "sm");
    }
}

// The references follow the lists the entry holds after any of them
// changed: each of the seven lists counts, the others kept as they are.
TEST(AutomationStateMachineEntryTest, ReferencesFollowEveryStoredList)
{
    using Set = std::set<std::wstring>;
    RestApi::AutomationStateMachine record;
    record.id = L"sm";
    record.startOnVarIds = Set{L"AbonentState:Speak:a1:c1"};
    // The entry keeps its lists in two places, as the steps below show: variable ids as sets of
    // wide strings on the entry itself, events and actions as QStringLists in its data. An update
    // has to read both.
    record.eventsOnId = std::vector<std::wstring>{L"AbonentState:Off:a2:c2:On"};
    AutomationStateMachineEntry entry(record, 0);
    // The steps build on this starting state, so a wrong start ends the test here instead of
    // failing each step after it.
    ASSERT_EQ(entry.referencedIds, (std::map<QString, QString>{{"a1", "c1"}, {"a2", "c2"}}));

    // The steps run in order on one entry and their changes add up, so each expected map describes
    // the lists after all steps so far. Moving or inserting a step changes what the later ones
    // must expect.
    struct Step
    {
        const char* name;
        // A plain function pointer is enough because the step lambdas capture nothing; a lambda
        // with captures would not convert to it.
        void (*change)(AutomationStateMachineEntry&);
        std::map<QString, QString> expected;
    };
    const Step steps[] = {
        {"an unchanged entry keeps its references", [](AutomationStateMachineEntry&) {},
         {{"a1", "c1"}, {"a2", "c2"}}},
        {"the on events cleared", [](AutomationStateMachineEntry& e) { e.data.eventsOnId.clear(); }, {{"a1", "c1"}}},
        {"an off action added",
         [](AutomationStateMachineEntry& e) { e.data.actionsOff = QStringList{"SetAbonentState:Tap:a3:c3"}; },
         {{"a1", "c1"}, {"a3", "c3"}}},
        {"an on variable for the same abonent replaces the start variable's",
         [](AutomationStateMachineEntry& e) { e.onVarIds = Set{L"AbonentState:Dialog:a1:c9"}; },
         {{"a1", "c9"}, {"a3", "c3"}}},
        {"the off variables, off events and on actions count",
         [](AutomationStateMachineEntry& e) {
             e.offVarIds = Set{L"AbonentState:Off:a4:c4"};
             e.data.eventsOffId = QStringList{"AbonentState:Off:a5:c5:Off"};
             e.data.actionsOn = QStringList{"SetAbonentState:Speak:a6:c6"};
         },
         {{"a1", "c9"}, {"a3", "c3"}, {"a4", "c4"}, {"a5", "c5"}, {"a6", "c6"}}},
        {"every list emptied",
         [](AutomationStateMachineEntry& e) {
             // Six lists are cleared here. The seventh, the on events, was emptied in the second
             // step and not filled again.
             e.startOnVarIds.clear();
             e.onVarIds.clear();
             e.offVarIds.clear();
             e.data.eventsOffId.clear();
             e.data.actionsOn.clear();
             e.data.actionsOff.clear();
         },
         {}},
    };
    for (const Step& step : steps)
    {
        step.change(entry);
        // The steps write to the lists directly, so the map has to be refreshed before it is
        // compared. The refresh must start from an empty map: once the on events are cleared, a2
        // -> c2 has to disappear, not linger from the previous step.
        entry.UpdateReferences();
        EXPECT_EQ(entry.referencedIds, step.expected) << step.name;
    }
}

// A machine runs without errors only while enabled with neither error text;
// its active value is the enabled flag, typed or as the word the list shows.
TEST(AutomationStateMachineEntryTest, RunningWithoutErrorsAndActiveValue)
{
    struct Case
    {
        const char* name;
        // An absent flag is a case of its own, apart from false, though both are expected to give
        // a machine that is not running and not active.
        std::optional<bool> enabled;
        std::optional<std::wstring> error;
        std::optional<std::wstring> validationError;
        bool running;
    };
    const Case cases[] = {
        {"enabled, no error texts", true, std::nullopt, std::nullopt, true},
        {"enabled, empty error texts", true, L"", L"", true},
        {"enabled with a run error", true, L"timer failed", std::nullopt, false},
        {"enabled with a validation error", true, std::nullopt, L"no such abonent", false},
        {"disabled without errors", false, std::nullopt, std::nullopt, false},
        {"enabled flag missing", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        RestApi::AutomationStateMachine record;
        record.id = L"sm";
        record.enabled = c.enabled;
        record.errorStr = c.error;
        record.validationErrorStr = c.validationError;
        const AutomationStateMachineEntry entry(record, 0);
        EXPECT_EQ(entry.IsRunningWithoutErrors(), c.running) << c.name;
        const bool active = c.enabled.value_or(false);
        // The type is checked as well as the value because a QVariant holding the text "Inactive"
        // converts to true, and one holding "Active" would pass the value check unnoticed.
        const QVariant typed = entry.GetActiveValue(false);
        EXPECT_EQ(typed.typeId(), QMetaType::Bool) << c.name;
        EXPECT_EQ(typed.toBool(), active) << c.name;
        // Errors do not affect this word. The case with the run error "timer failed" is not
        // running without errors, yet still shows "Active" because its flag is set.
        EXPECT_EQ(entry.GetActiveValue(true).toString(), active ? "Active" : "Inactive") << c.name;
    }
}

// The GPIO row names its device by title, and by id while it has none.
TEST(OtherEntriesTest, GpioRowNamesItsDevice)
{
    struct Case
    {
        const char* title;
        const char* expected;
    };
    // Only an empty title falls back to the id. The single space is kept as a title, so the text
    // is not trimmed before the test for emptiness.
    for (const Case& c : {Case{"Gate", "Gate"}, Case{"", "D"}, Case{" ", " "}})
    {
        DeviceData device = MakeDevice("D", UiEnums::DeviceType::VX604);
        device.title = c.title;
        const GPIOInfoEntry gpio(0, device, nullptr, nullptr);
        EXPECT_EQ(gpio.GetDeviceTitleOrId(), c.expected) << '"' << c.title << '"';
    }
}

TEST(OtherEntriesTest, RowsHoldTheirRecordsAndLiveInTheRegistry)
{
    RestApi::User user;
    user.id = L"u1";
    user.name = L"Operator one";
    auto userEntry = std::make_unique<UserEntry>(UserData(user), 4);
    EXPECT_EQ(userEntry->type, EntryType::UserInfo);
    EXPECT_EQ(userEntry->data.name, "Operator one");
    EXPECT_EQ(userEntry->index, 4u);

    RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem item;
    item.abonentId = L"a";
    item.refAbonentId = L"b";
    item.echoDelayMs = 40;
    // Only the address of this variable matters: it stands in as the owner pointer and is
    // compared, never read.
    int context = 0;
    const EchoCancellerItemEntry fromRest(item, &context);
    // The same record goes in by both constructors, once as the REST item and once converted
    // beforehand, and the stored data must come out equal.
    const EchoCancellerItemEntry fromData(EchoCancellerItemData(item), nullptr);
    EXPECT_EQ(fromRest.type, EntryType::EchoCancellerItem);
    EXPECT_EQ(fromRest.data, fromData.data);
    EXPECT_EQ(fromRest.data.refAbonentId, "b");
    EXPECT_EQ(fromRest.owner, &context);

    DeviceData device = MakeDevice("D", UiEnums::DeviceType::VX604);
    device.title = "Gate";
    // Setting the index of the second input alone shows that values keep their position in the
    // list. The outputs are passed as a null pointer, which has to give an empty list.
    std::vector<RestApi::GPIData> inputs(2);
    inputs[1].index = 7;
    const GPIOInfoEntry gpio(1, device, &inputs, nullptr);
    EXPECT_EQ(gpio.type, EntryType::GPIOInfo);
    EXPECT_EQ(gpio.data.deviceId, "D");
    EXPECT_EQ(gpio.data.deviceTitle, "Gate");
    // The size must hold before element 1 is read below, hence the assertion that ends the test.
    ASSERT_EQ(gpio.data.gpi.size(), 2u);
    EXPECT_EQ(gpio.data.gpi[1].index, 7u);
    EXPECT_TRUE(gpio.data.gpo.empty());

    // The address is taken while the entry lives and is used afterwards only as a lookup key. Once
    // the entry is destroyed the lookup must answer null, so a holder of an old number gets no
    // dangling pointer.
    const std::uint64_t address = EntryAddress(userEntry.get());
    EXPECT_EQ(EntryFromAddress(address), userEntry.get());
    userEntry.reset();
    EXPECT_EQ(EntryFromAddress(address), nullptr);
}

// An object class of an entry: it counts `connectionsChanged` in the order
// the objects hear it.
class ConnectionsObject : public OrvBaseObject
{
    Q_OBJECT
public:
    ConnectionsObject(std::vector<const ConnectionsObject*>& heard) : m_heard(heard)
    {
        // The object listens to its own signal. Sender and receiver are the same object, so in its
        // own thread the lambda runs during the emit, and the list is complete when the notifying
        // call returns.
        connect(this, &ConnectionsObject::connectionsChanged, this, [this] { m_heard.push_back(this); });
    }

Q_SIGNALS:
    void connectionsChanged();

private:
    // Held by reference, so the list has to outlive the objects that write to it.
    std::vector<const ConnectionsObject*>& m_heard;
};

// An object without the signal hears nothing.
class PlainObject : public OrvBaseObject
{
};

TEST(EntryNotificationsTest, ConnectionsChangedReachesEveryObjectInOrder)
{
    // Declared before the objects, so it is destroyed after them even when the test ends early.
    std::vector<const ConnectionsObject*> heard;
    const auto make = [&heard] { return new ConnectionsObject(heard); };
    std::vector<std::unique_ptr<OrvBaseObject>> objects; // the engine would own them

    // Held by pointer so that the device can be destroyed at a chosen point at the end of the
    // test.
    auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(*device, "A");
    AddFreeSlot(abonent);
    AddFreeSlot(abonent);
    AddFreeSlot(abonent);
    abonent.OnConnectionsChanged();
    EXPECT_TRUE(heard.empty()) << "no objects yet";

    // The objects are created in a mixed order (slot 2, abonent, slot 0, device, slot 1), so the
    // expected order cannot come about merely by following creation.
    objects.emplace_back(abonent.freeSlots[2].GetObject(make));
    objects.emplace_back(abonent.GetObject(make));
    objects.emplace_back(abonent.freeSlots[0].GetObject(make));
    objects.emplace_back(device->GetObject(make));
    // The slot in the middle gets an object without the signal. It must be passed over without
    // stopping the walk, so slot 2 is still told after slot 0.
    objects.emplace_back(abonent.freeSlots[1].GetObject([] { return new PlainObject; }));
    abonent.OnConnectionsChanged();
    const std::vector<const ConnectionsObject*> abonentOrder = {
        static_cast<ConnectionsObject*>(device->object), static_cast<ConnectionsObject*>(abonent.object),
        static_cast<ConnectionsObject*>(abonent.freeSlots[0].object),
        static_cast<ConnectionsObject*>(abonent.freeSlots[2].object)};
    EXPECT_EQ(heard, abonentOrder) << "device, abonent, then the slots in order";

    heard.clear();
    IcomConnectionEntry connection(MakeConnection("c", UiEnums::IntercomConnectionType::GroupConnection));
    // The same abonent joins three times, giving three separate members. The references m0 and m1
    // are used after later additions, so adding a member must not move the earlier ones.
    IcomAbonentEntry& m0 = AddMember(connection, abonent);
    IcomAbonentEntry& m1 = AddMember(connection, abonent);
    IcomAbonentEntry& m2 = AddMember(connection, abonent);
    (void)m1;
    // Member m1 gets no object, which leaves a gap between m0 and m2 that the walk has to step
    // over. Creation is again out of order.
    objects.emplace_back(m2.GetObject(make));
    objects.emplace_back(connection.GetObject(make));
    objects.emplace_back(m0.GetObject(make));
    connection.OnConnectionsChanged();
    // The device, abonent and slot objects from the first half still exist but are not expected
    // here: a connection's notification stays with the connection and its members.
    const std::vector<const ConnectionsObject*> connectionOrder = {
        static_cast<ConnectionsObject*>(connection.object), static_cast<ConnectionsObject*>(m0.object),
        static_cast<ConnectionsObject*>(m2.object)};
    EXPECT_EQ(heard, connectionOrder) << "the connection, then its members in order";

    // The members were made from the device's abonent, so they go before the device. The objects
    // go last, because the entries keep plain pointers to them.
    connection.members.clear();
    device.reset();
    objects.clear();
}
} // namespace

#include "OtherEntriesTest.moc"
