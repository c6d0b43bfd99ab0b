// Where connection members sit on their abonents' slots: pages grow for a
// slot number up to a limit and shrink back when members leave, members
// without slot numbers get free slots of their own, members on the same slot
// and mode share one channel record, VX-616S panels show the selector layout
// of a connection, and matrix buttons find the member of the slot they show.
// After every step of a random sequence a node holds a channel record
// exactly while it has members, and each paged abonent keeps one spare page.

#include "DataManagerDeviceRecords.h"
#include "DataManagerDeviceJson.h"
#include "DataManagerSlotAccess.h"

#include "entries/MatrixButtonEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <nlohmann/json.hpp>

#include <list>
#include <random>

namespace datamanagertest
{
namespace
{
using nlohmann::json;
using MemberRecord = RestApi::OrvIntercomConnection::AbonentInfo;

// `device` must be the id of the device whose record will hold this abonent; Reload() passes the
// same id to both.
json SlotsAbonent(const char* id, const char* device, const char* title)
{
    return {{"Id", id}, {"DeviceId", device}, {"Title", title}};
}

// Just the id is filled in. That is enough here because the id is what ties a connection to a
// selector layout: "conn-sel" below is a key in s1's layouts, "other" is not.
IcomConnectionData SlotsConnectionData(const QString& id)
{
    IcomConnectionData data;
    data.connectionId = id;
    return data;
}

// The manager is replaced by every Reload(), while the connections and their members live in the
// fixture. A test places a member with Slots().Add() on a connection from NewConnection(), then
// reads the result from the abonent's slots and from the tree model. References to abonents, slots
// and members taken before a Reload() must not be used after it.
class SlotsTest : public DeviceRecordsFixture
{
protected:
    SlotsTest() { Reload(); }

    // A manager of its own with the devices loaded.
    void Reload()
    {
        // Testers and connections of the previous manager go first, since both refer to its
        // entries. The order matters from the second call on, when a test reloads between its
        // cases; make_unique builds the new manager before the assignment destroys the old one.
        testers.clear();
        connections.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        // Each device gets one abonent titled "Abonent" plus its id. The selector layout test
        // relies on this form when it expects "Abonent a2" for an abonent it finds by title.
        const auto device = [](const char* id, const char* type, const char* abonent, json extra = json::object())
        {
            // The string built for the title lives until the end of this full expression, and the
            // JSON value copies its characters, so the pointer from c_str() is not kept.
            return JsonMembers(DeviceJson(
                id, type, json::array({SlotsAbonent(abonent, id, (std::string("Abonent ") + abonent).c_str())}),
                std::move(extra)));
        };
        // A selector layout with an abonent not in its connection (a2), an
        // id of no abonent and a slot past the first page.
        const json layout = json::array({{{"Slot", 0}, {"AbonentId", "a1"}},
                                         {{"Slot", 2}, {"AbonentId", "a2"}},
                                         {{"Slot", 3}, {"AbonentId", "ghost"}},
                                         {{"Slot", 30}, {"AbonentId", "s1a"}}});
        // The devices differ in how they offer channel slots: p1, p2 and s1 have pages that grow,
        // x1 has two fixed slots, d1 has 2 x 2 = 4 from its layout and v1 has none. The layout is
        // stored under the connection id "conn-sel".
        LoadDevices({
            device("p1", "VX612", "a1"),
            device("p2", "VX612", "a2"),
            device("x1", "VX602", "b1"),
            device("d1", "Desktop", "c1", {{"DesktopSpecific", {{"LayoutColumns", 2}, {"LayoutRows", 2}}}}),
            device("v1", "Virtual", "e1"),
            device("s1", "VX616S", "s1a", {{"Vx616SSpecific", {{"Layouts", {{"conn-sel", layout}}}}}}),
        });
        AttachTesters();
    }

    // The id must be one that Reload() loaded. A function returning a reference cannot use ASSERT,
    // so a wrong id is recorded as a failure here but does not end the test before the
    // dereference.
    AbonentEntry& Abonent(const char* id)
    {
        AbonentEntry* abonent = manager->FindAbonent(QString::fromLatin1(id));
        EXPECT_NE(abonent, nullptr) << id;
        return *abonent;
    }

    // Connections sit in a std::list so that the returned reference, and the members' references
    // to it, stay valid when more connections are added or others erased. The entry is not entered
    // in the manager's own connection lists, unlike one from AddConnection().
    IcomConnectionEntry& NewConnection(const QString& id) { return connections.emplace_back(SlotsConnectionData(id)); }

    // The abonent's row (the device row for a panel that shows its one
    // abonent in its own row): its children are the slot rows.
    QModelIndex SlotParent(const AbonentEntry& abonent)
    {
        // A device's row is its position in GetDevices(), and an abonent's row is its index within
        // the device. The index is worked out on every call because a plain QModelIndex must not
        // be kept across row changes.
        DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
        const auto position = std::find(manager->GetDevices().begin(), manager->GetDevices().end(), abonent.device);
        const QModelIndex device = tree.index(static_cast<int>(position - manager->GetDevices().begin()), 0);
        return abonent.device->alwaysOneAbonent ? device : tree.index(static_cast<int>(abonent.index), 0, device);
    }
    // Counts free slots and channel slots together, as both are rows under the same parent. Tests
    // that look at one kind therefore compare with a count taken earlier, or have none of the
    // other kind.
    int SlotRows(const AbonentEntry& abonent) { return manager->DevAboSlotTree().rowCount(SlotParent(abonent)); }

    // The accessor holds nothing but a reference to the manager, so a new one is made for each
    // call; a stored one would still refer to the old manager after Reload().
    SlotPlacementTestAccess Slots() { return SlotPlacementTestAccess(*manager); }

    // Being a member initializer, this spy exists before the constructor body calls Reload(), so
    // it also records errors raised while loading. A test that counts errors has to clear it
    // first.
    QSignalSpy errors{&bridge, &QmlBridge::newErrorAdded};
    // Members point at their connection: the connections go before the
    // manager, whose testers go first of all.
    std::list<IcomConnectionEntry> connections;

    ~SlotsTest() override
    {
        // The testers belong to the base class and would otherwise outlive the connections, which
        // are members of this class. This body runs before either is destroyed, which makes the
        // order explicit.
        testers.clear();
        connections.clear();
    }
};

// ---------------------------------------------------------------------------
// Pages

struct SlotsPagingCase
{
    const char* name;
    const char* abonent;
    // Slot asked for first (none: the abonent as loaded).
    std::optional<std::uint64_t> before;
    // Slot number looked up while row insertions are being counted.
    std::uint64_t number;
    bool found;
    // Channel slots in total after the lookup, not the number added. It is also the expected row
    // count, as no free slots exist in these cases.
    std::uint64_t slotsAfter;
};

// A lookup that succeeds on a paged abonent leaves at least number / 12 + 2 pages: those up to the
// slot's own and a spare. Slot 4 * 12 + 6 = 54 is on page 4 counted from 0, so 6 pages or 72 slots
// are expected. A lookup that fails must leave the pages as they were.
TEST_F(SlotsTest, ChannelSlotsGrowAPageAtATimeUpToTheLimit)
{
    constexpr std::uint64_t kPage = 12; // a VX-612's channel keys per page
    // Page index counted from 0. Reaching page kMaxPages - 2 takes kMaxPages - 1 pages, and the
    // spare page brings the total to exactly kMaxPages; the next page would leave no room for a
    // spare.
    const std::uint64_t lastValidPage = SlotPlacementTestAccess::kMaxPages - 2;
    // Cases with `before` set to 0 start from two pages, since that first lookup already adds the
    // spare. The two huge numbers guard the limit check against narrowing and wrap-around: adding
    // 1 to the largest 64-bit number gives 0, which would look like a valid slot.
    const SlotsPagingCase cases[] = {
        {"a panel starts with one page; its slot 0 gets a spare page", "a1", std::nullopt, 0, true, 2 * kPage},
        {"a slot on an existing page adds none", "a1", 0, 5, true, 2 * kPage},
        {"a slot on the second of two pages adds one", "a1", 0, kPage + 6, true, 3 * kPage},
        {"a slot four pages on adds four", "a1", 0, 4 * kPage + 6, true, 6 * kPage},
        {"the last page the limit leaves room for", "a1", 0, lastValidPage * kPage + kPage - 1, true,
         SlotPlacementTestAccess::kMaxPages * kPage},
        {"a page past the limit is invalid and adds none", "a1", 0, (lastValidPage + 1) * kPage, false, 2 * kPage},
        {"the largest slot number a record carries adds none", "a1", 0, 4294967295u, false, 2 * kPage},
        {"the largest number of all adds none", "a1", 0, ~std::uint64_t(0), false, 2 * kPage},
        {"a VX-602 never grows: its own slot", "b1", std::nullopt, 1, true, 2},
        {"a VX-602 never grows: past its page", "b1", std::nullopt, 2, false, 2},
        {"a desktop client's slots are its layout", "c1", std::nullopt, 3, true, 4},
        {"a desktop client has no slot past its layout", "c1", std::nullopt, 4, false, 4},
        {"an abonent without channel slots", "e1", std::nullopt, 0, false, 0},
    };
    for (const SlotsPagingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Growth stays with the abonent, so each case needs a fresh manager; otherwise the slot
        // counts would depend on the cases before it.
        Reload();
        AbonentEntry& abonent = Abonent(c.abonent);
        if (c.before)
        {
            ASSERT_NE(Slots().GetChannelSlot(abonent, *c.before), nullptr);
        }
        // Created after the `before` lookup, so that the growth caused by that lookup is not
        // counted.
        QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
        const std::uint64_t slotsBefore = abonent.channelSlots.size();
        SlotEntry* slot = Slots().GetChannelSlot(abonent, c.number);
        EXPECT_EQ(slot != nullptr, c.found);
        if (slot != nullptr)
        {
            EXPECT_EQ(slot->number, c.number);
        }
        EXPECT_EQ(abonent.channelSlots.size(), c.slotsAfter);
        EXPECT_EQ(SlotRows(abonent), static_cast<int>(c.slotsAfter));
        if (abonent.slotsPerPage != 0)
        {
            // Growing from 24 to 72 slots must give (72 - 24) / 12 = 4 insertions. A lookup that
            // adds nothing must give 0. The condition above keeps abonents without pages from
            // dividing by zero.
            EXPECT_EQ(static_cast<std::uint64_t>(inserted.count()), (c.slotsAfter - slotsBefore) / abonent.slotsPerPage)
                << "one row insertion per page";
        }
    }
}

// Trimming follows the highest slot still in use: with 7 in use, 7 / 12 + 2 = 2 pages stay. With
// no slot in use just one page stays, as after loading, and no spare.
TEST_F(SlotsTest, TheLastMemberLeavingTrimsToOnePageAfterTheHighestSlotInUse)
{
    AbonentEntry& abonent = Abonent("a1");
    IcomAbonentEntry& low =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {7}), NewConnection("low"), abonent, true);
    IcomAbonentEntry& high =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {30}), NewConnection("high"), abonent, true);
    ASSERT_EQ(abonent.channelSlots.size(), 48u) << "slot 30 is on the third page of 12; a fourth follows";

    // Remove() takes the member off its slots but does not destroy it; the entry stays with its
    // connection. That is why `low` can still be read after its own removal below.
    Slots().Remove(high);
    EXPECT_EQ(abonent.channelSlots.size(), 24u) << "slot 7's page and one spare page stay";
    EXPECT_EQ(SlotRows(abonent), 24);
    EXPECT_TRUE(abonent.channelSlots[7].ioNode.HasConnections());

    Slots().Remove(low);
    EXPECT_EQ(abonent.channelSlots.size(), 12u) << "one page stays when no slot is in use";
    EXPECT_EQ(SlotRows(abonent), 12);
    EXPECT_TRUE(low.slotsInConnection.empty());
}

// ---------------------------------------------------------------------------
// Placement

TEST_F(SlotsTest, AMemberWithoutSlotNumbersGetsANewFreeSlotEveryTime)
{
    AbonentEntry& abonent = Abonent("a1");
    // Channel slot rows are already under this parent, so the free slots show up as a difference
    // from this count.
    const int rowsBefore = SlotRows(abonent);
    // This record has neither slot numbers nor a free slot type, so its slot assignment stays at
    // the default. It must still end up on a free slot.
    IcomAbonentEntry& first =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {}), NewConnection("one"), abonent, false);
    IcomAbonentEntry& second =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {}, OrvanelCommon::IntercomIoMode::In,
                                                          OrvanelCommon::FreeChannelSlotType::Temporary),
                    NewConnection("two"), abonent, false);

    ASSERT_EQ(abonent.freeSlots.size(), 2u);
    EXPECT_EQ(SlotRows(abonent), rowsBefore + 2) << "free slot rows are told to the tree even without notify";
    EXPECT_EQ(abonent.freeSlots[0].number, 0u);
    EXPECT_EQ(abonent.freeSlots[1].number, 1u);
    // The I/O mode picks the node within the slot: the first member has the default mode Io and
    // sits on ioNode, the second was added with In and sits on inNode.
    EXPECT_EQ(abonent.freeSlots[0].ioNode.slotsInConnection.front().GetIcomAbonentEntry(), &first);
    EXPECT_EQ(abonent.freeSlots[1].inNode.slotsInConnection.front().GetIcomAbonentEntry(), &second);
    EXPECT_NE(first.channelLink, second.channelLink) << "each free slot has a channel record of its own";
    EXPECT_EQ(LinkedEntry(first.channelLink->abonent), &abonent);
    EXPECT_EQ(second.data.freeChannelSlotType, OrvanelCommon::Ui::EFreeChannelSlotType::Temporary);
    EXPECT_EQ(first.index, 0u);

    // The front slot is removed on purpose. The second member's slot then moves from 1 to 0, which
    // shows that its places survive the renumbering.
    Slots().Remove(first);
    ASSERT_EQ(abonent.freeSlots.size(), 1u) << "a free slot goes with its only member";
    EXPECT_EQ(abonent.freeSlots[0].number, 0u) << "the slot behind takes the index";
    EXPECT_EQ(abonent.freeSlots[0].inNode.slotsInConnection.front().GetIcomAbonentEntry(), &second);
    EXPECT_EQ(SlotRows(abonent), rowsBefore + 1);
}

TEST_F(SlotsTest, MembersOnTheSameSlotAndModeShareOneChannelRecordUntilTheLastLeaves)
{
    AbonentEntry& abonent = Abonent("a1");
    MemberRecord firstRecord = SlotPlacementTestAccess::MemberRecord("a1", {3});
    // The two members on slot 3 get different gains so that the test can tell whose data filled
    // the shared channel record: -6 must remain after the second member, with 4, has joined.
    firstRecord.inGain = -6.0f;
    MemberRecord secondRecord = SlotPlacementTestAccess::MemberRecord("a1", {3});
    secondRecord.inGain = 4.0f;
    IcomAbonentEntry& first = Slots().Add(firstRecord, NewConnection("one"), abonent, true);
    IcomAbonentEntry& second = Slots().Add(secondRecord, NewConnection("two"), abonent, true);
    IcomAbonentEntry& other =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {3}, OrvanelCommon::IntercomIoMode::Out),
                    NewConnection("three"), abonent, true);

    // This reference is taken after the last Add(), so no growing of pages follows it. The
    // removals below keep the page too, because `other` stays on slot 3 throughout.
    SlotEntry& slot = abonent.channelSlots[3];
    EXPECT_EQ(first.channelLink, second.channelLink);
    EXPECT_EQ(first.channelLink->data.inGain, -6.0f) << "a record taken over is not refilled";
    EXPECT_NE(other.channelLink, first.channelLink) << "another I/O mode is another node";
    EXPECT_EQ(slot.ioNode.channelLink, first.channelLink);
    EXPECT_EQ(slot.outNode.channelLink, other.channelLink);
    ASSERT_EQ(slot.ioNode.slotsInConnection.size(), 2u);
    EXPECT_EQ(slot.ioNode.slotsInConnection[1].number, 1u);

    Slots().Remove(first);
    EXPECT_EQ(slot.ioNode.channelLink, second.channelLink) << "the node keeps the record while a member is on it";
    ASSERT_EQ(slot.ioNode.slotsInConnection.size(), 1u);
    EXPECT_EQ(slot.ioNode.slotsInConnection[0].number, 0u) << "the place behind moves down";
    EXPECT_EQ(slot.ioNode.slotsInConnection[0].GetIcomAbonentEntry(), &second);
    Slots().Remove(second);
    EXPECT_EQ(slot.ioNode.channelLink, nullptr);
    EXPECT_TRUE(slot.ioNode.slotsInConnection.empty());
    // The Out member's record is untouched by the Io node becoming empty: each node gives up its
    // record on its own.
    EXPECT_EQ(slot.outNode.channelLink, other.channelLink);
}

TEST_F(SlotsTest, APlaceOnASlotTellsTheButtonsThatShowIt)
{
    AbonentEntry& abonent = Abonent("a1");
    // Both buttons show abonent a1 but different slots. AssignAbonent() puts them where the
    // manager finds them from the abonent, so each Add() below has two candidates and must choose
    // by slot number.
    MatrixButtonEntry onSlot(L"layout-b", MatrixButtonData(QStringLiteral("a1"), 3));
    MatrixButtonEntry elsewhere(L"layout-a", MatrixButtonData(QStringLiteral("a1"), 5));
    onSlot.AssignAbonent(abonent);
    elsewhere.AssignAbonent(abonent);
    // Created after the assignments, so that only what the placements send is counted.
    QSignalSpy told(manager.get(), &IntercomDataManager::matrixButtonDataChanged);

    (void)Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {3}), NewConnection("one"), abonent, false);
    EXPECT_EQ(told.count(), 0) << "a load tells nobody";
    (void)Slots().Add(SlotPlacementTestAccess::MemberRecord("a2", {3}), NewConnection("two"), Abonent("a2"), true);
    EXPECT_EQ(told.count(), 0) << "another abonent's slot";

    IcomConnectionEntry& connection = NewConnection("three");
    (void)Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {5}), connection, abonent, true);
    // The member is on slot 5, so the button for slot 5 is told and the one for slot 3 is not,
    // although slot 3 has had a member since the silent Add(). The signal carries the button's
    // address as a number, which is how the two are told apart.
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).value<quint64>(), reinterpret_cast<quint64>(&elsewhere));
    EXPECT_EQ(told.at(0).at(1).value<QList<int>>(), QList<int>{9});
}

struct SlotsButtonCase
{
    const char* name;
    // Either a channel slot number or a free slot type; the cases below use both forms.
    MatrixButtonData::Slot selector;
    // The member's slot numbers; none: a free slot of `freeType`.
    std::vector<std::uint32_t> numbers;
    // Ignored when `numbers` is not empty, since MemberRecord() then builds the assignment from
    // the numbers.
    OrvanelCommon::FreeChannelSlotType freeType;
    // True if the lookup from the slot must return the button, false if it must return none.
    bool designated;
};

// A button for a channel slot matches a member whose one and only slot number is the button's. A
// member on 3 and 4 therefore does not match a button for 3, even when asked from slot 3. A button
// for a free slot matches by free slot type and never a member with slot numbers.
TEST_F(SlotsTest, AButtonDesignatesTheSlotOfAMemberOnThatSlotAlone)
{
    using UiFree = OrvanelCommon::Ui::EFreeChannelSlotType;
    using Free = OrvanelCommon::FreeChannelSlotType;
    const SlotsButtonCase cases[] = {
        {"its channel slot", 3, {3}, Free::Permanent, true},
        {"another channel slot", 4, {3}, Free::Permanent, false},
        {"a member on slots 3 and 4", 3, {3, 4}, Free::Permanent, false},
        {"a free slot of its type", UiFree::Temporary, {}, Free::Temporary, true},
        {"a free slot of another type", UiFree::Permanent, {}, Free::Temporary, false},
        {"a channel slot for a free-slot button", UiFree::Permanent, {3}, Free::Permanent, false},
    };
    for (const SlotsButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AbonentEntry& abonent = Abonent("a1");
        MatrixButtonEntry button(L"layout", MatrixButtonData(QStringLiteral("a1"), c.selector));
        button.AssignAbonent(abonent);
        IcomConnectionEntry& connection = NewConnection(QString::fromLatin1(c.name));
        IcomAbonentEntry& member = Slots().Add(
            SlotPlacementTestAccess::MemberRecord("a1", c.numbers, OrvanelCommon::IntercomIoMode::Io, c.freeType),
            connection, abonent, true);
        // Every case removes its member at the end, so the last free slot is the one just added.
        // For the member on 3 and 4 this looks at slot 3.
        const SlotEntry& slot = c.numbers.empty() ? abonent.freeSlots.back() : abonent.channelSlots[c.numbers[0]];
        const std::vector<MatrixButtonEntry*> found = Slots().Buttons(slot);
        EXPECT_EQ(found.size(), c.designated ? 1u : 0u);
        // The cases share one abonent, so the member must leave before the next case starts.
        // `slot` must not be used past this point: a free slot disappears with its member.
        Slots().Remove(member);
    }
}

TEST_F(SlotsTest, AButtonOfAnotherAbonentInTheListIsReportedAndStillTested)
{
    AbonentEntry& abonent = Abonent("a1");
    MatrixButtonEntry button(L"layout-x", MatrixButtonData(QStringLiteral("a1"), 3));
    button.AssignAbonent(abonent);
    // Changing the data after AssignAbonent() leaves the button in a1's list while it names a2, a
    // mismatch the normal calls do not produce.
    button.data.abonentId = QStringLiteral("a2"); // a list that went wrong
    (void)Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {3}), NewConnection("one"), abonent, false);
    errors.clear();

    const std::vector<MatrixButtonEntry*> found = Slots().Buttons(abonent.channelSlots[3]);
    // The button is still returned because the match goes by slot: its slot 3 is the member's only
    // slot, whatever abonent its data names.
    EXPECT_EQ(found.size(), 1u);
    ASSERT_EQ(errors.count(), 1);
    // The message is the signal's second argument. The comparison stops at the opening bracket, so
    // what the manager writes about the button itself is left open.
    EXPECT_TRUE(errors.at(0).at(1).toString().contains(
        QStringLiteral("Wrong reference from abonent (a1) to layout (layout-x) button (")))
        << errors.at(0).at(1).toString().toStdString();
}

// ---------------------------------------------------------------------------
// Selector layouts

TEST_F(SlotsTest, ASelectorLayoutShowsTheConnectionsMembersAndNamesTheOthers)
{
    // The layout for "conn-sel" covers four situations: slot 0 names a1, a member of the
    // connection; slot 2 names a2, a known abonent that is not a member; slot 3 names an id of no
    // abonent; slot 30 names the selector's own abonent and lies past the first page.
    AbonentEntry& selector = Abonent("s1a");
    IcomConnectionEntry& connection = NewConnection(QStringLiteral("conn-sel"));
    IcomAbonentEntry& own = Slots().Add(SlotPlacementTestAccess::MemberRecord("s1a", {1}), connection, selector, false);
    IcomAbonentEntry& panel =
        Slots().Add(SlotPlacementTestAccess::MemberRecord("a1", {1}), connection, Abonent("a1"), false);
    IcomConnectionEntry& unrelated = NewConnection(QStringLiteral("other"));

    // The layout is looked up by connection id, and none is stored under "other", so the slots
    // must stay without one.
    Slots().UpdateSelectorLayouts(&selector, unrelated, true);
    for (const SlotEntry& slot : selector.channelSlots)
        EXPECT_FALSE(slot.selectorLayout) << "no layout of that name";

    QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
    Slots().UpdateSelectorLayouts(&selector, connection, true);
    // Slot 30 is on the third page of 12, so at least 3 * 12 = 36 slots must exist before the
    // entry at index 30 can be read below.
    ASSERT_GE(selector.channelSlots.size(), 36u) << "slot 30 grew the pages";
    ASSERT_TRUE(selector.channelSlots[0].selectorLayout);
    EXPECT_EQ(LinkedEntry(selector.channelSlots[0].selectorLayout->link), &panel);
    EXPECT_EQ(selector.channelSlots[0].selectorLayout->text2, QStringLiteral("conn-sel"));
    ASSERT_TRUE(selector.channelSlots[2].selectorLayout);
    // Without a member to link to, the slot shows text instead: the abonent's title if the id is
    // known, as here, or else the id itself, as for "ghost" on slot 3.
    EXPECT_EQ(LinkedEntry(selector.channelSlots[2].selectorLayout->link), nullptr);
    EXPECT_EQ(selector.channelSlots[2].selectorLayout->text, QStringLiteral("Abonent a2"));
    ASSERT_TRUE(selector.channelSlots[3].selectorLayout);
    EXPECT_EQ(selector.channelSlots[3].selectorLayout->text, QStringLiteral("ghost"));
    ASSERT_TRUE(selector.channelSlots[30].selectorLayout);
    EXPECT_EQ(LinkedEntry(selector.channelSlots[30].selectorLayout->link), &own);
    // The selector's own member sits on slot 1, but the layout has no entry for that slot. A place
    // on a slot does not create a layout on it.
    EXPECT_FALSE(selector.channelSlots[1].selectorLayout);
    EXPECT_GE(resets.count(), 1) << "the abonent's rows are shown afresh";

    // A selector slot's buttons are tested against the member the slot
    // shows (the panel's member, on its one slot 1), not its own places.
    MatrixButtonEntry button(L"layout", MatrixButtonData(QStringLiteral("s1a"), 1));
    button.AssignAbonent(selector);
    // Slot 0 links to the panel's member, whose only slot number is 1, and the button also asks
    // for 1. The number 0 of the slot being asked about plays no part.
    EXPECT_EQ(Slots().Buttons(selector.channelSlots[0]).size(), 1u);
    EXPECT_TRUE(Slots().Buttons(selector.channelSlots[2]).empty()) << "a slot that shows no member";

    Slots().ResetVx616SRows(selector);
    for (const SlotEntry& slot : selector.channelSlots)
        EXPECT_FALSE(slot.selectorLayout);
    Slots().ResetVx616SRows(Abonent("a1")); // not a selector: nothing
}

// ---------------------------------------------------------------------------
// Invariants over a random sequence

// A node holds a channel record exactly while it has places, shared with
// its newest member; every place's member is live and lists the place; free slots are in use; a paged abonent has at
// least one page after its highest slot in use, and exactly one after a removal from a channel slot.
void SlotsCheckInvariants(const AbonentEntry& abonent, bool trimmed)
{
    // An ASSERT in here leaves the lambda alone; the checks of the other nodes still run.
    const auto checkNode = [](const SlotIoNodeEntry& node)
    {
        EXPECT_EQ(node.channelLink != nullptr, !node.slotsInConnection.empty()) << node.GetId().toStdString();
        std::uint64_t number = 0;
        for (const SlotInConnectionEntry& place : node.slotsInConnection)
        {
            EXPECT_EQ(place.number, number++);
            const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
            ASSERT_NE(member, nullptr);
            // A member that joins several slots whose nodes hold different
            // records takes the last one to all of them, so only a node's
            // newest member is sure to share its record.
            if (number == node.slotsInConnection.size())
            {
                EXPECT_EQ(member->channelLink, node.channelLink);
            }
            // Compares addresses, so a member's link must have followed its place when earlier
            // places left. Exactly one match also rules out a place listed twice.
            EXPECT_EQ(std::count_if(member->slotsInConnection.begin(), member->slotsInConnection.end(),
                                    [&](const auto& link) { return LinkedEntry(link) == &place; }),
                      1);
        }
    };
    std::uint64_t number = 0;
    for (const SlotEntry& slot : abonent.freeSlots)
    {
        EXPECT_EQ(slot.number, number++);
        EXPECT_TRUE(slot.inNode.HasConnections() || slot.outNode.HasConnections() || slot.ioNode.HasConnections());
        for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
            checkNode(*node);
    }
    // Empty while no slot is in use, which differs from slot 0 being in use. The loop runs in
    // rising order, so the last assignment is the highest slot.
    std::optional<std::uint64_t> highest;
    number = 0;
    for (const SlotEntry& slot : abonent.channelSlots)
    {
        EXPECT_EQ(slot.number, number++);
        for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        {
            checkNode(*node);
            if (node->HasConnections())
                highest = slot.number;
        }
    }
    const std::uint64_t perPage = abonent.slotsPerPage;
    // Ends the function before the divisions below; the calling test notices the failure after the
    // step.
    ASSERT_NE(perPage, 0u);
    ASSERT_EQ(abonent.channelSlots.size() % perPage, 0u);
    const std::uint64_t pages = abonent.channelSlots.size() / perPage;
    // With 12 slots per page, highest slot 30 needs 30 / 12 + 2 = 4 pages and slot 7 needs 2; no
    // slot in use needs 1.
    const std::uint64_t needed = highest ? *highest / perPage + 2 : 1;
    // The exact count is demanded just after a member left a channel slot of this abonent, as that
    // is when pages are trimmed. After other steps the lower bound is what counts.
    if (trimmed)
    {
        EXPECT_EQ(pages, needed);
    }
    else
    {
        EXPECT_GE(pages, needed);
    }
}

TEST_F(SlotsTest, NodesHoldARecordExactlyWhileTheyHaveMembersAndOneSparePageStays)
{
    using Mode = OrvanelCommon::IntercomIoMode;
    // A fixed seed makes a failing step repeatable. The draws use % and not the standard
    // distributions, whose results may differ between library implementations.
    std::mt19937 random(20261216u);
    const char* const ids[] = {"a1", "a2"};
    // The slot rows each abonent's row was told of, counted from the
    // insertions and removals under it.
    std::map<std::string, int> told;
    // Starts at the rows present now, so that adding the signalled changes gives a number directly
    // comparable with SlotRows().
    for (const char* id : ids)
        told[id] = SlotRows(Abonent(id));
    // Both ends are included: rows 12 to 23 are 12 rows. Changes under other parents match neither
    // abonent and are ignored.
    const auto count = [&](const QModelIndex& parent, int first, int last, int sign)
    {
        for (const char* id : ids)
            if (parent == SlotParent(Abonent(id)))
                told[id] += sign * (last - first + 1);
    };
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    const auto inserted =
        QObject::connect(&tree, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex& parent, int first, int last) { count(parent, first, last, 1); });
    const auto removed =
        QObject::connect(&tree, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex& parent, int first, int last) { count(parent, first, last, -1); });
    std::vector<IcomAbonentEntry*> members;
    // Iterators of a std::list stay valid when other elements are erased, so each one can be kept
    // until its own member is removed.
    std::map<IcomAbonentEntry*, std::list<IcomConnectionEntry>::iterator> owners;
    for (int step = 0; step < 400; ++step)
    {
        SCOPED_TRACE(step);
        // The model testers check every row change of the first steps (they
        // walk the whole tree at each one); the counts above check all.
        if (step == 40)
            testers.clear();
        // Three draws in five add, so the number of members tends to rise and slots get shared.
        // With no members left a step has to add, and no number is drawn for the choice.
        const bool add = members.empty() || random() % 5 < 3;
        const char* changed = nullptr;
        bool fromChannel = false;
        if (add)
        {
            changed = ids[random() % 2];
            std::vector<std::uint32_t> numbers;
            const std::uint32_t count = random() % 4; // 0: a free slot
            // Numbers run up to 69, on page 69 / 12 = 5, which calls for 7 pages or 84 slots.
            // Repeated numbers are not filtered out, so a list may name the same slot twice.
            for (std::uint32_t i = 0; i < count; ++i)
                numbers.push_back(static_cast<std::uint32_t>(random() % 70));
            const Mode mode = static_cast<Mode>(random() % 3);
            IcomConnectionEntry& connection = NewConnection(QString::number(step));
            // Notification is on or off at random, yet the signalled rows must match the model in
            // either case, because the tree has to learn of row changes even when nobody else is
            // told.
            IcomAbonentEntry& member =
                Slots().Add(SlotPlacementTestAccess::MemberRecord(changed, numbers, mode,
                                                                  OrvanelCommon::FreeChannelSlotType::Permanent),
                            connection, Abonent(changed), random() % 2 == 0);
            members.push_back(&member);
            owners[&member] = std::prev(connections.end());
        }
        else
        {
            const std::size_t at = random() % members.size();
            IcomAbonentEntry* member = members[at];
            // Both facts are read before the member is destroyed with its connection below.
            // `changed` points to a literal, so it outlives the member.
            changed = member->data.abonentId == QStringLiteral("a1") ? "a1" : "a2";
            fromChannel = !member->data.slotNumbers.empty();
            // The member must leave its slots before its connection is erased; otherwise the
            // places would still refer to a destroyed entry.
            Slots().Remove(*member);
            EXPECT_TRUE(member->slotsInConnection.empty());
            connections.erase(owners[member]); // the member goes with its connection
            owners.erase(member);
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // Both abonents are checked after each step, so a change to one that disturbs the other is
        // noticed at once.
        for (const char* id : ids)
        {
            SCOPED_TRACE(id);
            const AbonentEntry& abonent = Abonent(id);
            SlotsCheckInvariants(abonent, fromChannel && std::string(id) == changed);
            EXPECT_EQ(SlotRows(abonent), static_cast<int>(abonent.freeSlots.size() + abonent.channelSlots.size()));
            EXPECT_EQ(told[id], SlotRows(abonent)) << "every slot row came and went with its signal";
        }
        // Stops at the first failing step, whose number the trace shows; later steps would only
        // build on a state already wrong.
        if (HasFatalFailure() || HasNonfatalFailure())
            break;
    }
    // The handlers use local variables of this test by reference, while the tree lives on until
    // the fixture is torn down. Without disconnecting, a later row change would reach variables
    // that no longer exist.
    QObject::disconnect(inserted);
    QObject::disconnect(removed);
}
} // namespace
} // namespace datamanagertest
