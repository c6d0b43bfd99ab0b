/*
 * Checks the texts that the entry classes build for titles, slot prefixes, slot names, copy
 * suffixes and partner kinds. Small builders make devices and abonents in memory, and most tests
 * are tables: a row holds the input and the expected texts, and one test body applies it. The
 * connection tests share a fixture with three devices, whose abonents are joined through
 * connection members, each put as a place on a node of a slot. Several tests then destroy a group,
 * connection or abonent while something still links to it, and expect the text to fall back or go
 * empty.
 */
#include "EntryHarness.h"

#include "entries/MatrixGroupEntry.h"
#include "entries/SelectorLayoutEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using UiEnums::DeviceType;
using UiEnums::IntercomConnectionSubtype;
using UiEnums::IntercomConnectionType;
using UiEnums::IntercomIoMode;

// Leaving out the title gives an untitled device, which is how the tests reach the fall-back to
// the id.
std::unique_ptr<DeviceEntry> NewTitledDevice(const QString& id, DeviceType type, const QString& title = {})
{
    DeviceData data = MakeDevice(id, type);
    data.title = title;
    return std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
}

// Role and mode are both free, so the same builder also makes the trunks that must not count as
// master of a proxy. The trunk block goes into `specific` before the entry is built from the data.
std::unique_ptr<DeviceEntry> NewMasterProxyTrunk(const QString& id, UiEnums::TrunkRole role,
                                                 UiEnums::TrunkOperationMode mode)
{
    DeviceData data = MakeDevice(id, DeviceType::Trunk);
    data.specific = TrunkDeviceData{role, mode};
    return std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
}

// The reference points into the device's own list. Callers keep it while they add further abonents
// to the same device, so that list must not move its elements when it grows at the end.
AbonentEntry& AddTitled(DeviceEntry& device, const QString& id, const QString& title)
{
    AbonentEntry& abonent = AddAbonent(device, id);
    abonent.data.title = title;
    return abonent;
}

// ---------------------------------------------------------------------------
// Abonent and device titles

struct AbonentTitleRow
{
    const char* name;
    QString title, id, alias;
    bool showAlias;
    // Three cases matter here: no value means the abonent joins no group, an empty string means a
    // group without a name, and a text means a named group.
    std::optional<QString> groupName; // no group when empty
    // `titleOrId` also serves as the expected tree title, because the device in this test is not a
    // panel.
    QString titleOrId, aliasOrTitleOrId, grouped;
};

class AbonentTitleTest : public ::testing::TestWithParam<AbonentTitleRow>
{
};

TEST_P(AbonentTitleTest, TitleAliasAndGroupFallBacks)
{
    const AbonentTitleRow& row = GetParam();
    auto device = NewTitledDevice("D", DeviceType::Virtual);
    AbonentEntry& abonent = AddTitled(*device, row.id, row.title);
    abonent.data.alias = row.alias;
    abonent.data.showAlias = row.showAlias;
    // Declared outside the `if` so that the group outlives the block and is alive when the texts
    // are read. An abonent whose group is gone reads as having none, and the group rows would then
    // fail.
    std::unique_ptr<MatrixGroupEntry> group;
    if (row.groupName)
    {
        MatrixGroupData data;
        data.id = "g";
        data.name = *row.groupName;
        group = std::make_unique<MatrixGroupEntry>(data, 0);
        group->AddMember(abonent);
    }
    EXPECT_EQ(abonent.GetTitleOrId(), row.titleOrId);
    EXPECT_EQ(abonent.GetAliasOrTitleOrId(), row.aliasOrTitleOrId);
    EXPECT_EQ(abonent.GetGroupedTitle(), row.grouped);
    // QString compares a null and an empty string as equal, so a row without a group and a row
    // with a nameless group both pass with an empty text here.
    EXPECT_EQ(abonent.GetMatrixGroupName(), row.groupName.value_or(QString()));
    // Not a panel: the tree shows the abonent's own title or id.
    EXPECT_EQ(abonent.GetTreeTitle(), row.titleOrId);
}

// The group name is put before the title or id with a colon: "Red" and "Mic" give "Red: Mic", and
// with no title "Red: a1". The prefix needs both sides. A nameless group leaves plain "Mic", and
// an abonent with neither title nor id gives an empty text, not "Red: ". The lambda turns the
// row's name into the test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, AbonentTitleTest,
    ::testing::Values(
        AbonentTitleRow{"Titled", "Mic", "a1", "", false, std::nullopt, "Mic", "Mic", "Mic"},
        AbonentTitleRow{"EmptyTitleShowsId", "", "a1", "", false, std::nullopt, "a1", "a1", "a1"},
        AbonentTitleRow{"AliasShown", "Mic", "a1", "Host", true, std::nullopt, "Mic", "Host", "Mic"},
        AbonentTitleRow{"AliasNotShown", "Mic", "a1", "Host", false, std::nullopt, "Mic", "Mic", "Mic"},
        AbonentTitleRow{"EmptyAliasShown", "", "a1", "", true, std::nullopt, "a1", "a1", "a1"},
        AbonentTitleRow{"InGroup", "Mic", "a1", "", false, QString("Red"), "Mic", "Mic", "Red: Mic"},
        AbonentTitleRow{"GroupIdFallBack", "", "a1", "", false, QString("Red"), "a1", "a1", "Red: a1"},
        AbonentTitleRow{"GroupWithoutName", "Mic", "a1", "", false, QString(""), "Mic", "Mic", "Mic"},
        AbonentTitleRow{"NothingToShow", "", "", "", false, QString("Red"), "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryTitles, DeadGroupLinkGivesNoGroupName)
{
    auto device = NewTitledDevice("D", DeviceType::Virtual);
    AbonentEntry& abonent = AddTitled(*device, "a1", "Mic");
    MatrixGroupData data;
    // The group gets a name so that the empty result below can come only from the dead link, not
    // from a nameless group.
    data.name = "Red";
    auto group = std::make_unique<MatrixGroupEntry>(data, 0);
    group->AddMember(abonent);
    // A link that is still set but whose group is gone reads as no group.
    auto cell = group->GetSelfRef();
    group.reset();
    // Setting the link again makes sure it is not null, whatever the group's destruction did to
    // it. The getter therefore has to look through the cell and not just test the pointer.
    abonent.matrixGroup = cell;
    EXPECT_EQ(abonent.GetMatrixGroupName(), "");
    EXPECT_EQ(abonent.GetGroupedTitle(), "Mic");
}

TEST(EntryTitles, DeviceTitleOrId)
{
    EXPECT_EQ(NewTitledDevice("d1", DeviceType::Virtual, "Rack")->GetTitleOrId(), "Rack");
    EXPECT_EQ(NewTitledDevice("d1", DeviceType::Virtual)->GetTitleOrId(), "d1");
}

// Expected tree title of a device's first abonent. State 0 shows device and abonent, 1 the device
// alone, 2 the abonent alone, and the unknown value 7 is shown like 2.
struct PanelRow
{
    const char* name;
    DeviceType type;
    QString deviceTitle;
    int abonents;
    int panelState;
    QString tree;
};

class PanelTreeTitleTest : public ::testing::TestWithParam<PanelRow>
{
};

// The state counts only for a panel with a single abonent. With a second one, state 0 gives "Mic"
// instead of "Desk : Mic", since the device title no longer points to one abonent.
TEST_P(PanelTreeTitleTest, PanelStateChoosesTheShownParts)
{
    const PanelRow& row = GetParam();
    auto device = NewTitledDevice("D1", row.type, row.deviceTitle);
    AbonentEntry& first = AddTitled(*device, "m1", "Mic");
    if (row.abonents > 1)
        AddTitled(*device, "m2", "");
    first.panelState = row.panelState;
    EXPECT_EQ(first.GetTreeTitle(), row.tree);
    if (row.abonents > 1)
    {
        // The second abonent has no title, so its id must appear, again without the device's
        // title.
        EXPECT_EQ(device->abonents[1].GetTreeTitle(), "m2");
    }
}

// In the row with an empty device title the device part falls back to its id, giving "D1 : Mic".
// The Desktop row repeats the first row's input with another type, so the missing device part is
// due to the type alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelTreeTitleTest,
    ::testing::Values(PanelRow{"DeviceAndAbonent", DeviceType::VX612, "Desk", 1, 0, "Desk : Mic"},
                      PanelRow{"DeviceOnly", DeviceType::VX612, "Desk", 1, 1, "Desk"},
                      PanelRow{"AbonentOnly", DeviceType::VX612, "Desk", 1, 2, "Mic"},
                      PanelRow{"UnknownState", DeviceType::VX612, "Desk", 1, 7, "Mic"},
                      PanelRow{"DeviceIdFallBack", DeviceType::VX601, "", 1, 0, "D1 : Mic"},
                      PanelRow{"TwoAbonents", DeviceType::VX612, "Desk", 2, 0, "Mic"},
                      PanelRow{"NotAPanel", DeviceType::Desktop, "Desk", 1, 0, "Mic"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PanelModeRow
{
    const char* name;
    DeviceType type;
    // In the rows that expect a change, the starting state differs from the result, so a call that
    // did nothing would fail them.
    int before;
    bool showDevice, showAbonent;
    int after;
};

class PanelTitleModeTest : public ::testing::TestWithParam<PanelModeRow>
{
};

TEST_P(PanelTitleModeTest, FlagsSetTheState)
{
    const PanelModeRow& row = GetParam();
    auto device = NewTitledDevice("D1", row.type);
    AbonentEntry& abonent = AddAbonent(*device, "m1");
    abonent.panelState = row.before;
    abonent.SetPanelTitleMode(row.showDevice, row.showAbonent);
    EXPECT_EQ(abonent.panelState, row.after);
}

// Both flags give 0, the device alone 1, the abonent alone 2. With neither flag there would be
// nothing to show, so the old state 1 stays. On a Desktop the call has no effect: the flags ask
// for 2, yet the state remains 0.
INSTANTIATE_TEST_SUITE_P(Rows, PanelTitleModeTest,
                         ::testing::Values(PanelModeRow{"Both", DeviceType::VX612, 2, true, true, 0},
                                           PanelModeRow{"DeviceOnly", DeviceType::VX612, 0, true, false, 1},
                                           PanelModeRow{"AbonentOnly", DeviceType::VX612, 0, false, true, 2},
                                           PanelModeRow{"NeitherKeepsTheMode", DeviceType::VX612, 1, false, false, 1},
                                           PanelModeRow{"NotAPanel", DeviceType::Desktop, 0, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three things must hold together: the device type is Trunk, the role is Master and the mode is
// Proxy. Each negative case breaks one of them or leaves the trunk block out.
TEST(EntryTitles, MasterProxyTrunkNeedsMasterRoleAndProxyMode)
{
    using UiEnums::TrunkOperationMode;
    using UiEnums::TrunkRole;
    auto master = NewMasterProxyTrunk("T", TrunkRole::Master, TrunkOperationMode::Proxy);
    // Asked through the abonent, which has to take the answer from the device that owns it.
    EXPECT_TRUE(AddAbonent(*master, "t1").IsMasterProxyTrunkAbonent());
    EXPECT_FALSE(NewMasterProxyTrunk("T", TrunkRole::Partner, TrunkOperationMode::Proxy)->IsMasterProxyTrunk());
    EXPECT_FALSE(NewMasterProxyTrunk("T", TrunkRole::Master, TrunkOperationMode::Conference)->IsMasterProxyTrunk());
    // A trunk without its block, and another type with a trunk block.
    EXPECT_FALSE(NewTitledDevice("T", DeviceType::Trunk)->IsMasterProxyTrunk());
    DeviceData other = MakeDevice("S", DeviceType::SipProxy);
    // The block alone would qualify, so this case fails if the check reads `specific` without
    // looking at the device type.
    other.specific = TrunkDeviceData{TrunkRole::Master, TrunkOperationMode::Proxy};
    EXPECT_FALSE(DeviceEntry(other, DeviceStateData{}, 0).IsMasterProxyTrunk());
}

// ---------------------------------------------------------------------------
// Slot prefixes

struct PrefixRow
{
    const char* name;
    DeviceType type;
    // Total number of slot pages wanted, counting the one the abonent starts with.
    int pages;
    // Zero-based index over the slots of all pages in sequence, not the key number within a page.
    std::uint64_t slot;
    QString pageTitle; // set on the slot, then the prefix is rebuilt
    QString prefix;
};

class SlotPrefixTest : public ::testing::TestWithParam<PrefixRow>
{
};

TEST_P(SlotPrefixTest, PageAndKeyOfTheSlot)
{
    const PrefixRow& row = GetParam();
    // A Desktop comes from its own builder, and its row needs at least five channel slots. The
    // assertion on the slot count below guards that.
    auto device = row.type == DeviceType::Desktop ? std::make_unique<DeviceEntry>(MakeDesktop("D", 3, 2),
                                                                                  DeviceStateData{}, 0)
                                                  : NewTitledDevice("D", row.type);
    AbonentEntry& abonent = AddAbonent(*device, "a");
    // Counting starts at 1 because a new abonent already has its first page; a row with one page
    // adds none.
    for (int page = 1; page < row.pages; ++page)
        abonent.AddChannelSlotsPage();
    // An ASSERT, not an EXPECT: it ends the test before an index past the end is used.
    ASSERT_LT(row.slot, abonent.channelSlots.size());
    SlotEntry& slot = abonent.channelSlots[row.slot];
    if (!row.pageTitle.isEmpty())
    {
        slot.groupDescription = row.pageTitle;
        // The prefix is a stored text, so it has to be rebuilt after the page title is changed by
        // hand.
        slot.UpdatePrefix();
    }
    EXPECT_EQ(slot.prefix, row.prefix);
}

// Page and key come from the flat index. On a VX612 slot 13 is page 13 / 12 + 1 = 2 and key 13 %
// 12 + 1 = 2, so "2/2". On a VX624 slot 12 would be key 13 but moves on to 14, and slot 25 becomes
// 27, while slot 26 opens page 2 with key 1. A page title replaces the page number after trimming,
// so " Studio " gives "Studio/2" and a blank title leaves the number.
INSTANTIATE_TEST_SUITE_P(
    Rows, SlotPrefixTest,
    ::testing::Values(
        // 12 slots per page, no reserved key within a page.
        PrefixRow{"FirstKey", DeviceType::VX612, 1, 0, "", "1/1"},
        PrefixRow{"SecondPage", DeviceType::VX612, 2, 13, "", "2/2"},
        PrefixRow{"PageTitle", DeviceType::VX612, 2, 13, " Studio ", "Studio/2"},
        PrefixRow{"BlankPageTitle", DeviceType::VX612, 2, 13, "  ", "2/2"},
        // 26 slots per page; keys from the thirteenth on sit past the
        // reserved key.
        PrefixRow{"BeforeReservedKey", DeviceType::VX624, 1, 11, "", "1/12"},
        PrefixRow{"PastReservedKey", DeviceType::VX624, 1, 12, "", "1/14"},
        PrefixRow{"LastKeyOfPage", DeviceType::VX624, 2, 25, "", "1/27"},
        PrefixRow{"NextPageStartsAgain", DeviceType::VX624, 2, 26, "", "2/1"},
        PrefixRow{"SelectorPanel", DeviceType::VX616S, 2, 12, "", "2/1"},
        // No pages: the number counts from 1.
        PrefixRow{"DesktopWithoutPages", DeviceType::Desktop, 1, 4, "", "5"},
        PrefixRow{"DesktopIgnoresPageTitle", DeviceType::Desktop, 1, 4, "Studio", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryTitles, FreeSlotPrefixIsAStarWhateverItsNumber)
{
    auto device = NewTitledDevice("D", DeviceType::VX612);
    AbonentEntry& abonent = AddAbonent(*device, "a");
    // Three free slots, so that a number derived from the position would show up as a difference
    // between them.
    for (int n = 0; n < 3; ++n)
        AddFreeSlot(abonent);
    for (auto& slot : abonent.freeSlots)
    {
        slot.groupDescription = "Studio";
        slot.UpdatePrefix();
        EXPECT_EQ(slot.prefix, "*");
    }
}

TEST(EntryTitles, PageTitlesOfThePanelNameItsSlots)
{
    DeviceData data = MakeDevice("D", DeviceType::VX612);
    Vx612Data panel;
    // The key is the zero-based page, so 1 names the second page. The block must be in the data
    // before the device is built: nothing here calls UpdatePrefix, and the title has to reach the
    // slots when the page is added.
    panel.pagesInfo = {{1, L" Studio "}};
    data.specific = panel;
    DeviceEntry device(std::move(data), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "a");
    abonent.AddChannelSlotsPage();
    EXPECT_EQ(abonent.channelSlots[11].prefix, "1/12");
    // Slot 12 is the first of the second page, so the key starts again at 1; slot 23 is its last,
    // 23 - 12 + 1 = 12.
    EXPECT_EQ(abonent.channelSlots[12].prefix, "Studio/1");
    EXPECT_EQ(abonent.channelSlots[23].prefix, "Studio/12");
}

// ---------------------------------------------------------------------------
// Connections: nodes, places and members

// Panel P (VX-612 "Desk") with abonent M ("Mic"); device E with abonents B
// ("Bee"), C (no title) and Q ("Quinn"); trunk T, master of a proxy, with
// abonent X ("Ex").
class ConnectionTitlesTest : public ::testing::Test
{
protected:
    // The pointers are taken while more abonents are still being added to the same device, so they
    // hold only because growth at the end leaves earlier abonents in place. `c` stays untitled on
    // purpose, to bring out the fall-back to the id.
    ConnectionTitlesTest()
    {
        p = NewTitledDevice("P", DeviceType::VX612, "Desk");
        e = NewTitledDevice("E", DeviceType::Virtual);
        t = NewMasterProxyTrunk("T", UiEnums::TrunkRole::Master, UiEnums::TrunkOperationMode::Proxy);
        m = &AddTitled(*p, "m", "Mic");
        b = &AddTitled(*e, "b", "Bee");
        c = &AddTitled(*e, "c", "");
        q = &AddTitled(*e, "q", "Quinn");
        x = &AddTitled(*t, "x", "Ex");
    }

    // The connections are held by pointer, so the returned reference stays good when the vector
    // grows. A test ends a connection by resetting its pointer or clearing the vector.
    IcomConnectionEntry& NewConnection(const QString& id, IntercomConnectionType type, const QString& name = {})
    {
        IcomConnectionData data = MakeConnection(id, type);
        data.name = name;
        return *connections.emplace_back(std::make_unique<IcomConnectionEntry>(data));
    }

    // A partner connection of `one` and `other`; `one` on `node`, the other
    // on a free slot of its own.
    IcomAbonentEntry& Pair(SlotIoNodeEntry& node, AbonentEntry& one, AbonentEntry& other, const QString& id)
    {
        IcomConnectionEntry& connection = NewConnection(id, IntercomConnectionType::PartnerConnection);
        IcomAbonentEntry& mine = AddMember(connection, one);
        IcomAbonentEntry& theirs = AddMember(connection, other);
        Place(node, mine);
        // Each call gives `other` one more free slot, so the far end has a real place without
        // touching the channel slots under test.
        Place(AddFreeSlot(other).ioNode, theirs);
        return mine;
    }

    // Members are destroyed in reverse order, so the connections go first, while the devices and
    // their abonents still exist.
    std::unique_ptr<DeviceEntry> p, e, t;
    // Not owned: they point into the devices above and are dead once their abonent is erased.
    AbonentEntry *m, *b, *c, *q, *x;
    std::vector<std::unique_ptr<IcomConnectionEntry>> connections;
};

// The main node of a slot is the one whose title carries the slot's prefix. It is the node that
// holds the connection, or the I/O node if none does. Each case uses a fresh slot, so an earlier
// connection cannot decide which node is main.
TEST_F(ConnectionTitlesTest, MainNodeWithOneConnectionShowsPrefixAndDirection)
{
    SlotEntry& slot = m->channelSlots[0];
    Pair(slot.inNode, *m, *b, "p1");
    EXPECT_EQ(slot.inNode.GetTitle(), "1/1 (Talk)");
    // The other nodes are not the main node: the direction alone.
    EXPECT_EQ(slot.outNode.GetTitle(), "Listen");
    EXPECT_EQ(slot.ioNode.GetTitle(), "Dialog");

    SlotEntry& other = m->channelSlots[1];
    Pair(other.outNode, *m, *b, "p2");
    EXPECT_EQ(other.outNode.GetTitle(), "1/2 (Listen)");

    SlotEntry& io = m->channelSlots[2];
    Pair(io.ioNode, *m, *b, "p3");
    EXPECT_EQ(io.ioNode.GetTitle(), "1/3");
    // Without connections the main node is the I/O node here.
    EXPECT_EQ(m->channelSlots[3].ioNode.GetTitle(), "1/4");
}

TEST_F(ConnectionTitlesTest, NodeWithSeveralConnectionsListsThem)
{
    SlotEntry& slot = m->channelSlots[0];
    Pair(slot.ioNode, *m, *b, "p1");
    Pair(slot.ioNode, *m, *c, "p2");
    EXPECT_EQ(slot.ioNode.GetConnectionsDescription(), "Bee; c");
    // With several connections the title lists them after the prefix. With a single one, as in the
    // test before, the title stays at the bare prefix.
    EXPECT_EQ(slot.ioNode.GetTitle(), "1/1 Bee; c");
    EXPECT_EQ(slot.UpdateName(), "Bee; c");
    EXPECT_EQ(slot.GetName(), "Bee; c");

    // The first member gone: its part stays empty, the separator stays.
    connections[0].reset();
    EXPECT_EQ(slot.ioNode.GetConnectionsDescription(), "; c");
    // The places outlive their connections, so the node still counts two of them and joins two
    // empty parts.
    connections[1].reset();
    EXPECT_EQ(slot.ioNode.GetConnectionsDescription(), "; ");
}

TEST_F(ConnectionTitlesTest, SlotNameJoinsItsNodesInOrder)
{
    SlotEntry& slot = m->channelSlots[0];
    EXPECT_EQ(slot.UpdateName(), "");
    // A comparison with "" would also accept an empty string, so isNull is what tells "no name"
    // from a name without text.
    EXPECT_TRUE(slot.GetName().isNull()) << "no connection, no name";
    // The nodes are filled in the order I/O, in, out, while the name must read in, out, I/O. The
    // order of the connections' creation therefore cannot produce the expected text.
    Pair(slot.ioNode, *m, *q, "p1");
    Pair(slot.inNode, *m, *b, "p2");
    Pair(slot.outNode, *m, *c, "p3");
    EXPECT_EQ(slot.UpdateName(), "Bee; c; Quinn");
    // A group connection is named by the group.
    IcomConnectionEntry& group = NewConnection("g1", IntercomConnectionType::GroupConnection, "Crew");
    Place(slot.inNode, AddMember(group, *m));
    // Within one node the order of placing counts: "Crew" follows "Bee" on the in node and comes
    // before the out node's "c".
    EXPECT_EQ(slot.UpdateName(), "Bee; Crew; c; Quinn");
    EXPECT_EQ(slot.GetName(), "Bee; Crew; c; Quinn");
    // Without its places the slot has no name again.
    for (SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        node->slotsInConnection.clear();
    EXPECT_EQ(slot.UpdateName(), "");
    EXPECT_TRUE(slot.GetName().isNull());
}

// One member can sit on several slots. The suffix of each place lists the prefixes of the others
// and leaves out its own, channel slots before free ones. A free slot appears as "*" in the
// others' lists but gets no suffix itself.
TEST_F(ConnectionTitlesTest, CopySuffixNamesTheOtherSlotsOfTheMember)
{
    IcomConnectionEntry& connection = NewConnection("p1", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& mine = AddMember(connection, *m);
    Place(AddFreeSlot(*b).ioNode, AddMember(connection, *b));
    SlotInConnectionEntry& first = Place(m->channelSlots[0].ioNode, mine);
    EXPECT_EQ(first.GetSuffix(), "") << "one slot only";
    SlotInConnectionEntry& second = Place(m->channelSlots[1].ioNode, mine);
    SlotInConnectionEntry& third = Place(m->channelSlots[2].ioNode, mine);
    SlotInConnectionEntry& free = Place(AddFreeSlot(*m).ioNode, mine);
    EXPECT_EQ(first.GetSuffix(), " (copy of 1/2, 1/3, *)");
    EXPECT_EQ(third.GetSuffix(), " (copy of 1/1, 1/2, *)");
    EXPECT_EQ(free.GetSuffix(), "") << "a free slot is never a copy";
    // The tree title is built from the node's title, the name of the other end and the suffix, in
    // that order.
    EXPECT_EQ(first.GetTreeTitle(), "1/1 Bee (copy of 1/2, 1/3, *)");

    // Dead places are left out; with no other live place, no suffix.
    m->channelSlots[1].ioNode.slotsInConnection.clear();
    EXPECT_EQ(first.GetSuffix(), " (copy of 1/3, *)");
    // Clearing a node destroys its place, so `third`, and `free` after the next line, must not be
    // read any more; `first` lies on another node and stays good.
    m->channelSlots[2].ioNode.slotsInConnection.clear();
    m->freeSlots[0].ioNode.slotsInConnection.clear();
    EXPECT_EQ(first.GetSuffix(), "");
    (void)second;
}

struct PlaceTitleRow
{
    const char* name;
    QString partnerTitle; // partner is abonent Q, re-titled
    // Adds a second pair on the same node, which takes the node's title out of the place's title.
    bool twoPlacesOnNode;
    QString title, treeTitle;
};

class PlaceTitleTest : public ConnectionTitlesTest, public ::testing::WithParamInterface<PlaceTitleRow>
{
};

TEST_P(PlaceTitleTest, NodeTitleThenTheOtherEnd)
{
    const PlaceTitleRow& row = GetParam();
    q->data.title = row.partnerTitle;
    SlotEntry& slot = m->channelSlots[0];
    Pair(slot.inNode, *m, *q, "p1");
    if (row.twoPlacesOnNode)
        Pair(slot.inNode, *m, *b, "p2");
    // Taken after the last pair is added, so the reference does not depend on how the node's list
    // grows.
    const SlotInConnectionEntry& place = slot.inNode.slotsInConnection[0];
    EXPECT_EQ(place.GetTitle(), row.title);
    EXPECT_EQ(place.GetTreeTitle(), row.treeTitle);
}

// The two titles differ when the partner has no title: GetTitle leaves that part empty and keeps
// the blank, giving "1/1 (Talk) ", while GetTreeTitle falls back to the id "q". On a shared node
// both drop the prefix and direction and show just the partner.
INSTANTIATE_TEST_SUITE_P(Rows, PlaceTitleTest,
                         ::testing::Values(PlaceTitleRow{"Titled", "Quinn", false, "1/1 (Talk) Quinn", "1/1 (Talk) Quinn"},
                                           PlaceTitleRow{"Untitled", "", false, "1/1 (Talk) ", "1/1 (Talk) q"},
                                           PlaceTitleRow{"SharedNode", "Quinn", true, "Quinn", "Quinn"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTitlesTest, GroupPlacesAreNamedByTheGroup)
{
    // The name starts out empty to show the split: GetTitle leaves the name blank, while the tree
    // title uses the connection's id.
    IcomConnectionEntry& group = NewConnection("g1", IntercomConnectionType::GroupConnection, "");
    SlotEntry& slot = m->channelSlots[0];
    SlotInConnectionEntry& place = Place(slot.ioNode, AddMember(group, *m));
    Place(AddFreeSlot(*b).ioNode, AddMember(group, *b));
    EXPECT_EQ(place.GetTitle(), "1/1 ");
    EXPECT_EQ(place.GetTreeTitle(), "1/1 g1");
    // Changed after the place exists, with no update call: the titles are read from the connection
    // each time.
    group.data.name = "Crew";
    EXPECT_EQ(place.GetTitle(), "1/1 Crew");
    EXPECT_EQ(place.GetTreeTitle(), "1/1 Crew");
    // The group does have a second member, but there is no single other end, so the id stays
    // empty.
    EXPECT_EQ(group.members[0].GetOppositeAbonentId(), "");
}

TEST_F(ConnectionTitlesTest, DeadMemberGivesEmptyPlaceTexts)
{
    SlotEntry& slot = m->channelSlots[0];
    Pair(slot.ioNode, *m, *b, "p1");
    const SlotInConnectionEntry& place = slot.ioNode.slotsInConnection[0];
    connections.clear();
    // The place is still in the slot's list, so the reference is valid and only its link to the
    // member is dead. Even the slot's prefix is dropped, although the slot itself is alive.
    EXPECT_EQ(place.GetTitle(), "");
    EXPECT_EQ(place.GetTreeTitle(), "");
    EXPECT_EQ(place.GetSuffix(), "");
    EXPECT_EQ(place.GetPartnerTypeText(), "");
}

// On a trunk that is master of a proxy, a place is named after its own member instead of the
// partner. A place showing "Bee" would mean the usual rule was applied.
TEST_F(ConnectionTitlesTest, MasterProxyTrunkPlacesNameTheirOwnMember)
{
    IcomConnectionEntry& proxy = NewConnection("x1", IntercomConnectionType::PartnerConnection);
    proxy.data.subtype = IntercomConnectionSubtype::Proxy;
    // The map is keyed by the abonent's id and gives the name and the kind to show for that
    // member.
    proxy.data.subtypeAbonents = IcomSubtypeAbonents{{"x", {"Far end", UiEnums::AbonentType::Group}}};
    SlotEntry& slot = AddFreeSlot(*x);
    SlotInConnectionEntry& place = Place(slot.ioNode, AddMember(proxy, *x));
    Place(AddFreeSlot(*b).ioNode, AddMember(proxy, *b));
    // Free slot: its prefix, then the member's own proxy name.
    EXPECT_EQ(place.GetTitle(), "* Far end");
    EXPECT_EQ(place.GetTreeTitle(), "* Far end");
    EXPECT_EQ(slot.ioNode.GetConnectionsDescription(), "Far end");
    EXPECT_EQ(place.GetPartnerTypeText(), "Trunk Group");
    // The partner's side names the trunk's member by its proxy name too.
    EXPECT_EQ(proxy.members[1].GetOppositeTitleOrId(), "Far end");
    // Without a proxy name the member's abonent names it.
    proxy.data.subtypeAbonents->clear();
    EXPECT_EQ(place.GetTreeTitle(), "* Ex");
    EXPECT_EQ(place.GetPartnerTypeText(), "Abonent");
}

struct PartnerTypeRow
{
    const char* name;
    IntercomConnectionType type;
    IntercomConnectionSubtype subtype;
    // No value means the connection has no map at all, which is a different input from a map
    // without entries; the rows cover both.
    std::optional<IcomSubtypeAbonents> proxyAbonents;
    bool withPartner;
    // Kind stored in the partner's own record. It is not used when the row has no partner.
    UiEnums::AbonentType partnerType;
    QString text;
};

class PartnerTypeTextTest : public ConnectionTitlesTest, public ::testing::WithParamInterface<PartnerTypeRow>
{
};

TEST_P(PartnerTypeTextTest, KindOfTheOtherEnd)
{
    const PartnerTypeRow& row = GetParam();
    IcomConnectionEntry& connection = NewConnection("c1", row.type);
    connection.data.subtype = row.subtype;
    connection.data.subtypeAbonents = row.proxyAbonents;
    SlotInConnectionEntry& place = Place(m->channelSlots[0].ioNode, AddMember(connection, *m));
    if (row.withPartner)
    {
        IcomAbonentEntry& partner = AddMember(connection, *b);
        partner.data.abonentType = row.partnerType;
        Place(AddFreeSlot(*b).ioNode, partner);
    }
    EXPECT_EQ(place.GetPartnerTypeText(), row.text);
}

// The first map holds the id of the partner `b`, the second an id that belongs to no abonent of
// the fixture.
const IcomSubtypeAbonents kProxyB{{"b", {"Bee far", UiEnums::AbonentType::Group}}};
const IcomSubtypeAbonents kProxyOther{{"z", {"Zed", UiEnums::AbonentType::Group}}};

// A group connection shows its subtype, or "Group" without one, and ignores the partner's kind. A
// partner connection without a partner shows nothing, even if the map lists "b". With the Proxy
// subtype and the partner's id in the map, the map's kind wins and gets "Trunk " in front: the
// record says Abonent, the map Group, so the text is "Trunk Group". In the remaining cases the
// partner's own kind is shown.
INSTANTIATE_TEST_SUITE_P(
    Rows, PartnerTypeTextTest,
    ::testing::Values(
        PartnerTypeRow{"GroupWithoutSubtype", IntercomConnectionType::GroupConnection, IntercomConnectionSubtype::None,
                       std::nullopt, true, UiEnums::AbonentType::Abonent, "Group"},
        PartnerTypeRow{"GroupWithSubtype", IntercomConnectionType::GroupConnection,
                       IntercomConnectionSubtype::Selector, std::nullopt, true, UiEnums::AbonentType::Abonent,
                       "Selector"},
        PartnerTypeRow{"Partner", IntercomConnectionType::PartnerConnection, IntercomConnectionSubtype::None,
                       std::nullopt, true, UiEnums::AbonentType::Abonent, "Abonent"},
        PartnerTypeRow{"PartnerGroup", IntercomConnectionType::PartnerConnection, IntercomConnectionSubtype::None,
                       std::nullopt, true, UiEnums::AbonentType::Group, "Group"},
        PartnerTypeRow{"NoPartner", IntercomConnectionType::PartnerConnection, IntercomConnectionSubtype::None,
                       std::nullopt, false, UiEnums::AbonentType::Abonent, ""},
        PartnerTypeRow{"ProxyListsPartner", IntercomConnectionType::PartnerConnection,
                       IntercomConnectionSubtype::Proxy, kProxyB, true, UiEnums::AbonentType::Abonent, "Trunk Group"},
        PartnerTypeRow{"ProxyWithoutPartnerKey", IntercomConnectionType::PartnerConnection,
                       IntercomConnectionSubtype::Proxy, kProxyOther, true, UiEnums::AbonentType::Abonent, "Abonent"},
        PartnerTypeRow{"ProxyWithoutPartner", IntercomConnectionType::PartnerConnection,
                       IntercomConnectionSubtype::Proxy, kProxyB, false, UiEnums::AbonentType::Abonent, ""},
        PartnerTypeRow{"ProxyMapEmpty", IntercomConnectionType::PartnerConnection, IntercomConnectionSubtype::Proxy,
                       IcomSubtypeAbonents{}, true, UiEnums::AbonentType::Group, "Group"},
        PartnerTypeRow{"MapWithoutProxySubtype", IntercomConnectionType::PartnerConnection,
                       IntercomConnectionSubtype::None, kProxyB, true, UiEnums::AbonentType::Abonent, "Abonent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTitlesTest, MemberTitlesAndTheirFallBacks)
{
    IcomConnectionEntry& connection = NewConnection("p1", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& mine = AddMember(connection, *m);
    EXPECT_EQ(mine.GetOppositeTitle(), "") << "no partner yet";
    EXPECT_EQ(mine.GetOppositeTitleOrId(), "");
    EXPECT_EQ(mine.GetOppositeAbonentId(), "");
    // The partner is the untitled abonent, so GetOppositeTitle stays empty even with a partner
    // present, and only the variant with the id shows "c".
    IcomAbonentEntry& theirs = AddMember(connection, *c);
    EXPECT_EQ(mine.GetDisplayTitle(), "Mic");
    EXPECT_EQ(mine.GetOppositeAbonentId(), "c");
    EXPECT_EQ(mine.GetOppositeTitle(), "");
    EXPECT_EQ(mine.GetOppositeTitleOrId(), "c");
    EXPECT_EQ(theirs.GetOppositeTitle(), "Mic");

    // Proxy names win over the abonent, but only under the member's own id.
    connection.data.subtype = IntercomConnectionSubtype::Proxy;
    connection.data.subtypeAbonents = IcomSubtypeAbonents{{"c", {"Far", UiEnums::AbonentType::Abonent}}};
    EXPECT_EQ(theirs.GetProxyName(), "Far");
    EXPECT_EQ(mine.GetProxyName(), "");
    EXPECT_EQ(mine.GetOppositeTitle(), "Far");
    connection.data.subtype = IntercomConnectionSubtype::Multiabonent;
    EXPECT_EQ(theirs.GetProxyName(), "") << "a map of another subtype is not read";

    // The abonent gone: nothing to show.
    auto cell = c->GetSelfRef();
    // Index 1 is `c`, since the fixture adds b, c and q in that order. Erasing may shift the
    // abonents behind it, so `c` and `q` must not be used afterwards.
    e->abonents.erase(e->abonents.begin() + 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, nullptr);
    // The subtype is no longer Proxy at this point, so the name "Far" cannot stand in for the lost
    // abonent.
    EXPECT_EQ(theirs.GetDisplayTitle(), "");
    EXPECT_EQ(theirs.GetDisplayTitleOrId(), "");
    EXPECT_EQ(mine.GetOppositeTitleOrId(), "");
    EXPECT_EQ(mine.GetOppositeAbonentId(), "c") << "the member's own record still names it";
}

TEST_F(ConnectionTitlesTest, AutomationNamesInSetOrder)
{
    IcomConnectionEntry& connection = NewConnection("p1", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& member = AddMember(connection, *m);
    EXPECT_EQ(member.GetAutomationNamesText(), "");
    // Given out of order on purpose: the text has to come out sorted, not in the order written
    // here.
    member.automationNames = {"night", "day", "alarm"};
    EXPECT_EQ(member.GetAutomationNamesText(), "alarm; day; night");
}

TEST_F(ConnectionTitlesTest, ReplicationMasterAndAdminId)
{
    IcomConnectionEntry& connection = NewConnection("g1", IntercomConnectionType::GroupConnection);
    AddMember(connection, *m);
    EXPECT_EQ(connection.GetReplicationMasterAbonentId(), "");
    EXPECT_EQ(connection.GetReplicationMasterName(), "");
    AddMember(connection, *c).data.role = UiEnums::IntercomRole::ReplicationMaster;
    // Two members hold the role, and the one added first is taken. It has no title, so its name is
    // the id "c" as well.
    AddMember(connection, *b).data.role = UiEnums::IntercomRole::ReplicationMaster;
    EXPECT_EQ(connection.GetReplicationMasterAbonentId(), "c");
    EXPECT_EQ(connection.GetReplicationMasterName(), "c");

    EXPECT_EQ(connection.GetAdminConnectionId(), "");
    connection.data.commutationType = UiEnums::IntercomCommutationType::Admin;
    EXPECT_EQ(connection.GetAdminConnectionId(), "g1");
}

TEST_F(ConnectionTitlesTest, SelectorLayoutShowsItsMemberOrItsText)
{
    SlotEntry& slot = m->channelSlots[0];
    // The stored text differs from the titles of all live abonents, so it is clear from the result
    // whether the text or a linked member was used.
    slot.selectorLayout = std::make_unique<SelectorLayoutEntry>(slot, "Bee (gone)", "p1");
    EXPECT_EQ(slot.selectorLayout->GetTitle(), "1/1 Bee (gone)");
    // The pair is seen from b's side, so `member` stands for b, and the connection is made under
    // the id given to the layout.
    IcomAbonentEntry& member = Pair(AddFreeSlot(*b).ioNode, *b, *m, "p1");
    slot.selectorLayout->link = member.GetSelfRef();
    // Without its title the abonent shows as "b", which neither the stored text nor the old title
    // could give. This proves that the linked member is read at the time of the call.
    b->data.title.clear();
    EXPECT_EQ(slot.selectorLayout->GetTitle(), "1/1 b");
    // Destroying the connection kills the member behind the link, and the layout goes back to its
    // stored text.
    connections.clear();
    EXPECT_EQ(slot.selectorLayout->GetTitle(), "1/1 Bee (gone)");
}
} // namespace
