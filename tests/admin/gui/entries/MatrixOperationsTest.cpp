// Matrix layout, button and group operations: a new layout's values,
// growing the button field, same-group runs, layout equality, the values a
// button shows, and leaving a matrix group.

#include "MatrixFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <variant>

namespace
{
using namespace entrytest;
using UiEnums::EFreeChannelSlotType;

// ---------------------------------------------------------------- new layouts and growing

TEST(MatrixLayoutDefaultsTest, ANewLayoutIs17By6WithTenLevelMeters)
{
    MatrixLayoutEntry layout(nullptr);
    // These values differ from what a fresh layout has, so the checks at the end show that the
    // defaults are really written and not merely left in place.
    layout.enableButtonField = false;
    layout.canControlEdit = false;
    layout.controlFieldMode = 1;
    layout.SetDefaults();
    EXPECT_EQ(layout.btnFieldColumns, 17u);
    EXPECT_EQ(layout.btnFieldRows, 6u);
    // 17 columns by 6 rows make 102 buttons.
    ASSERT_EQ(layout.buttons.size(), 102u);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i)
    {
        const MatrixButtonEntry& button = layout.buttons[i];
        // A failed ASSERT ends the test at the first wrong button, where EXPECT could print a
        // failure for 102 of them.
        ASSERT_EQ(button.index, i);
        ASSERT_EQ(button.layout, &layout);
        ASSERT_EQ(button.abonent, nullptr);
        ASSERT_EQ(button.data, MatrixButtonData()) << "no abonent, a Permanent free slot";
    }
    EXPECT_EQ(layout.vuFieldRows, 1u);
    EXPECT_EQ(layout.vuFieldColumns, 10u);
    EXPECT_EQ(layout.vuFieldTotal, 10u);
    // Ten empty ids, one for each level meter place.
    EXPECT_EQ(layout.vuAbonentIds, std::vector<std::wstring>(10));
    EXPECT_TRUE(layout.enableButtonField);
    EXPECT_TRUE(layout.enableControlField);
    EXPECT_TRUE(layout.canControlEdit);
    EXPECT_EQ(layout.controlFieldMode, 0);
}

TEST(MatrixLayoutDefaultsTest, ButtonsAndLevelMeterIdsAlreadyThereAreKeptOrCut)
{
    MatrixLayoutEntry layout(nullptr);
    // More buttons than the 102 of the default grid. The defaults set the grid to 17 by 6 but must
    // not drop the 18 buttons beyond it, so the last one is marked and looked for afterwards.
    layout.EnsureButtons(120);
    layout.buttons[119].data.abonentId = "kept";
    // Unlike the buttons, the level meter ids are cut: twelve go in and the first ten remain, in
    // order.
    for (int n = 0; n < 12; ++n)
        layout.vuAbonentIds.push_back(std::to_wstring(n));
    layout.SetDefaults();
    EXPECT_EQ(layout.buttons.size(), 120u);
    EXPECT_EQ(layout.buttons[119].data.abonentId, "kept");
    EXPECT_EQ(layout.btnFieldColumns, 17u);
    EXPECT_EQ(layout.btnFieldRows, 6u);
    const std::vector<std::wstring> first10{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
    EXPECT_EQ(layout.vuAbonentIds, first10);

    // The other direction: three ids stay in front and seven empty ones are added to make ten.
    layout.vuAbonentIds = {L"a", L"b", L"c"};
    layout.SetDefaults();
    EXPECT_EQ(layout.vuAbonentIds, std::vector<std::wstring>({L"a", L"b", L"c", L"", L"", L"", L"", L"", L"", L""}));
}

TEST(MatrixLayoutDefaultsTest, EnsureButtonsOnlyGrows)
{
    MatrixLayoutEntry layout(nullptr);
    layout.EnsureButtons(0);
    EXPECT_TRUE(layout.buttons.empty());
    layout.EnsureButtons(3);
    // A smaller number than the list already has changes nothing. Cutting here would destroy
    // buttons that may be assigned.
    layout.EnsureButtons(2);
    ASSERT_EQ(layout.buttons.size(), 3u);
    EXPECT_EQ(layout.buttons[2].index, 2u);
}

// ---------------------------------------------------------------- same-group runs

struct GroupRun
{
    const char* name;
    // With zero columns or zero rows there is no grid, and the test expects the counts to stay
    // untouched.
    std::uint64_t columns;
    std::uint64_t rows;
    // Per button: the group of its abonent, as "id" or "id:name" (the name
    // is the id when not given); "" for a button without abonent, "-" for an
    // abonent without group.
    std::vector<const char*> groups;
    // For each button, how many buttons directly to its right in the same row continue its group.
    // Left empty in the rows without a grid, where it is not read.
    std::vector<int> counts;
};

class RightAdjacentCountsTest : public ::testing::TestWithParam<GroupRun>
{
};

TEST_P(RightAdjacentCountsTest, CountsTheRunToTheRightWithinTheRow)
{
    const GroupRun& run = GetParam();
    DeviceEntry device(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    // Keyed by the id alone, so that equal tokens share one group and "1:Desk" and "2:Desk" make
    // two groups with the same name.
    std::map<QString, std::unique_ptr<MatrixGroupEntry>> groups;
    MatrixLayoutEntry layout(nullptr);
    layout.id = "L";
    layout.btnFieldColumns = run.columns;
    layout.btnFieldRows = run.rows;
    for (const char* token : run.groups)
    {
        MatrixButtonEntry& button = layout.buttons.emplace_back(layout, layout.buttons.size());
        // The button has already been added at this point, so an empty token still takes up a
        // place in the grid.
        if (*token == '\0')
            continue;
        // Each button gets an abonent of its own, with the ids "0", "1" and so on. Neighbours are
        // thus joined by their group and not by a shared abonent.
        AbonentEntry& abonent = AddAbonent(device, QString::number(device.abonents.size()));
        button.AssignAbonent(abonent);
        const QString text = QString::fromUtf8(token);
        if (text == "-")
            continue;
        // "1:Desk" gives the id "1" and the name "Desk"; "G" has no colon and serves as both.
        const QString id = text.section(QLatin1Char(':'), 0, 0);
        // Looking up a new id inserts an empty pointer, which the next lines fill. The reference
        // stays valid because the map does not move its elements.
        auto& group = groups[id];
        if (!group)
        {
            MatrixGroupData data;
            data.id = id;
            data.name = text.contains(QLatin1Char(':')) ? text.section(QLatin1Char(':'), 1) : id;
            // The map already contains the new key here, so the first group gets index 1 and not
            // 0. None of the checks below depend on it.
            group = std::make_unique<MatrixGroupEntry>(data, groups.size());
        }
        group->AddMember(abonent);
    }
    // None of the rows expects 99. A button that the update skips therefore stands out, and an
    // update that should do nothing can be seen to have done nothing.
    for (MatrixButtonEntry& button : layout.buttons)
        button.rightAdjacentSameGroupCount = 99;
    layout.UpdateRightAdjacentCounts();

    std::vector<int> counts;
    for (const MatrixButtonEntry& button : layout.buttons)
        counts.push_back(button.rightAdjacentSameGroupCount);
    // No grid means that not one count may change, so the expected list is 99 for as many buttons
    // as there are.
    if (run.columns == 0 || run.rows == 0)
        EXPECT_EQ(counts, std::vector<int>(counts.size(), 99)) << "a layout without a grid is left alone";
    else
        EXPECT_EQ(counts, run.counts);

    // A copy of the layout computes the same counts at once.
    const MatrixLayoutEntry copy(nullptr, layout, 0);
    counts.clear();
    for (const MatrixButtonEntry& button : copy.buttons)
        counts.push_back(button.rightAdjacentSameGroupCount);
    // The marker 99 was put into the original's buttons, and this test makes no claim about the
    // copy's counts when there is no grid.
    if (run.columns != 0 && run.rows != 0)
    {
        EXPECT_EQ(counts, run.counts);
    }
}

// In the "EmptyKeysFormOneGroup" row the three A give 2, 1, 0 and B gives 0. The button without
// abonent then counts 1, because its neighbour without group has the same empty key. In
// "ARowEndStopsTheRun" buttons 2 and 3 are both A but lie in different rows, so button 2 counts 0
// and button 3 starts again with 1. With three buttons in a row of four, the last one has no
// neighbour and counts 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, RightAdjacentCountsTest,
    ::testing::Values(
        GroupRun{"SameGroupRunsThenBreaks", 4, 1, {"G", "G", "H", "G"}, {1, 0, 0, 0}},
        // Two groups that share a name are still two groups.
        GroupRun{"GroupsOfOneNameAreApart", 5, 1, {"1:Desk", "1:Desk", "2:Desk", "2:Desk", "1:Desk"}, {1, 0, 1, 0, 0}},
        // Without abonent and without group both give the empty key.
        GroupRun{"EmptyKeysFormOneGroup", 6, 1, {"A", "A", "A", "B", "", "-"}, {2, 1, 0, 0, 1, 0}},
        GroupRun{"ARowEndStopsTheRun", 3, 2, {"A", "A", "A", "A", "A", "B"}, {2, 1, 0, 1, 0, 0}},
        GroupRun{"FewerButtonsThanTheGrid", 4, 2, {"A", "A", "A"}, {2, 1, 0}},
        GroupRun{"NoColumnsLeavesTheCounts", 0, 2, {"A", "A"}, {}},
        GroupRun{"NoRowsLeavesTheCounts", 2, 0, {"A", "A"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- equality

class MatrixLayoutEqualityTest : public ::testing::Test, protected MatrixFixture
{
protected:
    MatrixLayoutEqualityTest()
    {
        layout->btnFieldColumns = 2;
        layout->btnFieldRows = 1;
        AddButton(1).AssignAbonent(*a);
        AddButton(EFreeChannelSlotType::Temporary);
        // The id is put into the data so that data and link both name A. This has to happen before
        // the copy is made, or the two layouts would differ from the start.
        layout->buttons[0].data.abonentId = "A";
        // The copy has no owner, so changes made to it are not reported to the fixture.
        other = std::make_unique<MatrixLayoutEntry>(nullptr, *layout, 0);
    }

    std::unique_ptr<MatrixLayoutEntry> other;
};

TEST_F(MatrixLayoutEqualityTest, ACopyIsEqualAndTheTitleLevelAndControlFieldsDoNotCount)
{
    EXPECT_TRUE(*other == *layout);
    other->title = "other";
    other->vuAbonentIds = {L"x"};
    other->vuFieldTotal = 5;
    other->enableControlField = false;
    other->controlFieldName = L"n";
    // The count is worked out from the groups and not part of what makes a layout, so a different
    // value here must not matter either.
    other->buttons[0].rightAdjacentSameGroupCount = 3;
    EXPECT_TRUE(*other == *layout);
}

TEST_F(MatrixLayoutEqualityTest, EachComparedPartMakesADifference)
{
    // One change per entry, each to a part that equality must look at. Growing to three buttons
    // leaves columns and rows alone, so the list itself has to be compared. Button 1 holds a
    // Temporary free slot: setting it to 1 switches to the other kind of slot value, setting it to
    // Invisible stays within the same kind.
    const std::vector<std::pair<const char*, std::function<void(MatrixLayoutEntry&)>>> changes{
        {"id", [](MatrixLayoutEntry& l) { l.id = "M"; }},
        {"columns", [](MatrixLayoutEntry& l) { l.btnFieldColumns = 3; }},
        {"rows", [](MatrixLayoutEntry& l) { l.btnFieldRows = 2; }},
        {"button count", [](MatrixLayoutEntry& l) { l.EnsureButtons(3); }},
        {"abonent id", [](MatrixLayoutEntry& l) { l.buttons[0].data.abonentId = "B"; }},
        {"slot number", [](MatrixLayoutEntry& l) { l.buttons[0].data.slot = 2; }},
        {"slot alternative", [](MatrixLayoutEntry& l) { l.buttons[1].data.slot = 1; }},
        {"free-slot type", [](MatrixLayoutEntry& l) { l.buttons[1].data.slot = EFreeChannelSlotType::Invisible; }},
        {"abonent entry", [this](MatrixLayoutEntry& l) { l.buttons[1].AssignAbonent(*b); }},
        {"cleared abonent", [](MatrixLayoutEntry& l) { l.buttons[0].ClearAbonent(); }},
    };
    for (const auto& [name, change] : changes)
    {
        // Each change gets a new copy, so the differences do not add up and hide one that goes
        // unnoticed. The copy's buttons leave A's list when it dies at the end of the pass.
        MatrixLayoutEntry changed(nullptr, *layout, 0);
        change(changed);
        EXPECT_FALSE(changed == *layout) << name;
        // Compared from both sides, because the result must not depend on which layout stands on
        // the left.
        EXPECT_FALSE(*layout == changed) << name;
    }
}

TEST_F(MatrixLayoutEqualityTest, TwoAbonentEntriesWithOneIdAreDifferentAbonents)
{
    AbonentEntry& twin = AddAbonent(*devB, "A");
    other->buttons[0].AssignAbonent(twin);
    // The data is equal, id included, so what tells the two layouts apart must be the links to
    // different entries.
    EXPECT_EQ(other->buttons[0].data, layout->buttons[0].data);
    EXPECT_FALSE(*other == *layout);
}

// ---------------------------------------------------------------- button values

struct Shown
{
    // The defaults in this struct are what a button without a live abonent shows. A case therefore
    // names just the values that differ from them.
    QString abonentId{};
    QString titleOrId{};
    // The alias appears here when the abonent is set to show it. B has the alias "Bee" without
    // that setting in this test, and its case expects "B".
    QString aliasOrTitleOrId{};
    UiEnums::ETestMode testMode = UiEnums::ETestMode::Off;
    UiEnums::DeviceConnectionState deviceState = UiEnums::DeviceConnectionState::NotConfigured;
    // None stands for having no abonent. An abonent whose icon was never set shows
    // ListeningTalkingIdle instead, as the case with B expects.
    UiEnums::VuIconValue vu = UiEnums::VuIconValue::None;
    // A button with a channel slot number answers Permanent, the same type that the search for a
    // replacement slot uses.
    UiEnums::EFreeChannelSlotType freeSlotType = UiEnums::EFreeChannelSlotType::Permanent;
    // A free-slot button answers -1. A numbered button gives its number back as stored, even when
    // it is -2 or beyond the abonent's slots.
    int channelSlotIdx = -1;
    QString prefix{};
    bool occupied = false;
    QString groupTitle{};
    UiEnums::IntercomConnectionType connectionType = UiEnums::IntercomConnectionType::PartnerConnection;
    UiEnums::IntercomRole role = UiEnums::IntercomRole::Default;
    UiEnums::IntercomOperationMode operationMode = UiEnums::IntercomOperationMode::Undefined;
    UiEnums::IntercomConnectionState state = UiEnums::IntercomConnectionState::Undefined;
    bool blocked = false;
    QString connectionId{};
    // This is about the whole connection, not the button's own member: a button on the Temporary
    // slot of "adm" is expected to show true although the master is on free slot 0.
    bool hasReplicationMaster = false;
};

// EXPECT lets the remaining checks run after a failure, so one run shows everything that is wrong
// with a button.
void ExpectShown(const MatrixButtonEntry& button, const Shown& expected)
{
    EXPECT_EQ(button.GetAbonentId(), expected.abonentId);
    EXPECT_EQ(button.GetAbonentTitleOrId(), expected.titleOrId);
    EXPECT_EQ(button.GetAbonentAliasOrTitleOrId(), expected.aliasOrTitleOrId);
    EXPECT_EQ(button.GetAbonentTestMode(), expected.testMode);
    EXPECT_EQ(button.GetDeviceConnectionState(), expected.deviceState);
    EXPECT_EQ(button.GetVuIndicator(), expected.vu);
    EXPECT_EQ(button.GetFreeSlotType(), expected.freeSlotType);
    EXPECT_EQ(button.GetChannelSlotIdx(), expected.channelSlotIdx);
    EXPECT_EQ(button.GetChannelSlotPrefix(), expected.prefix);
    EXPECT_EQ(button.IsChannelSlotOccupied(), expected.occupied);
    EXPECT_EQ(button.GetMatrixGroupTitle(), expected.groupTitle);
    EXPECT_EQ(button.GetMatrixConnectionType(), expected.connectionType);
    EXPECT_EQ(button.GetMatrixConnectionRole(), expected.role);
    EXPECT_EQ(button.GetMatrixConnectionOperationMode(), expected.operationMode);
    EXPECT_EQ(button.GetMatrixConnectionState(), expected.state);
    EXPECT_EQ(button.IsMatrixConnectionBlocked(), expected.blocked);
    EXPECT_EQ(button.GetMatrixConnectionId(), expected.connectionId);
    EXPECT_EQ(button.MatrixConnectionHasReplicationMaster(), expected.hasReplicationMaster);
}

// A's values: title "Anna", alias "An" (shown), test mode Tone, VU Talking,
// device connected, group "Red"; "adm" has a replication master (A on
// free slot 0);
// channel slots 0 to 2 have the prefixes "K1" to "K3"; "ch" is blocked.
class ButtonValuesFixture : public MatrixFixture
{
public:
    ButtonValuesFixture()
    {
        a->data.title = "Anna";
        a->data.alias = "An";
        a->data.showAlias = true;
        b->data.alias = "Bee";
        a->data.testMode = UiEnums::ETestMode::Tone;
        a->data.vuIcon = UiEnums::VuIconValue::Talking;
        devA->networkState.connectionState = UiEnums::DeviceConnectionState::Connected;
        a->channelSlots[0].prefix = "K1";
        a->channelSlots[1].prefix = "K2";
        a->channelSlots[2].prefix = "K3";
        ch->data.blocked = true;
        // The members stand in the order in which the base fixture added them: 0 is on free slot
        // 0, 1 on free slot 1 and 2 on free slot 3.
        adm->members[0].data.role = UiEnums::IntercomRole::ReplicationMaster;
        // The two Permanent members of "adm" get different roles, so the role a button shows
        // reveals which of them was picked. Program means the last one, on free slot 3.
        adm->members[2].data.role = UiEnums::IntercomRole::Program;
        adm->members[1].channelLink->data.connectState = UiEnums::IntercomConnectionState::Listen;
        MatrixGroupData data;
        data.name = "Red";
        red = std::make_unique<MatrixGroupEntry>(data, 0);
        red->AddMember(*a);
    }

    // Declared in the derived class, so the group is destroyed before the abonents of the base
    // fixture and can still clear their links to it.
    std::unique_ptr<MatrixGroupEntry> red;
};

struct ButtonCase
{
    const char* name;
    // Builds the button in the given fixture and may then destroy parts of that fixture. The
    // returned button lives in the fixture's layout, so that layout must stay.
    std::function<MatrixButtonEntry&(ButtonValuesFixture&)> make;
    Shown shown;
};

// The values of A that do not depend on the button's slot.
Shown OfA(Shown shown)
{
    shown.abonentId = "A";
    shown.titleOrId = "Anna";
    shown.aliasOrTitleOrId = "An";
    shown.testMode = UiEnums::ETestMode::Tone;
    shown.deviceState = UiEnums::DeviceConnectionState::Connected;
    shown.vu = UiEnums::VuIconValue::Talking;
    shown.groupTitle = "Red";
    return shown;
}

MatrixButtonEntry& Assigned(ButtonValuesFixture& f, MatrixButtonData::Slot slot, AbonentEntry* abonent)
{
    // The button is added first and then assigned, so it has its layout, and with it the key for
    // A's map, before it is filed. The abonent must not be null.
    MatrixButtonEntry& button = f.AddButton(slot);
    button.AssignAbonent(*abonent);
    return button;
}

const ButtonCase kButtonCases[] = {
    {"FreeButtonShowsNothing", [](auto& f) -> MatrixButtonEntry& { return f.AddButton(1); },
     Shown{.channelSlotIdx = 1}},
    {"ChannelSlotInAConnection", [](auto& f) -> MatrixButtonEntry& { return Assigned(f, 1, f.a); },
     OfA({.channelSlotIdx = 1,
          .prefix = "K2",
          .occupied = true,
          .role = UiEnums::IntercomRole::Master,
          .operationMode = UiEnums::IntercomOperationMode::ListenDialog,
          .state = UiEnums::IntercomConnectionState::Dialog,
          .blocked = true,
          .connectionId = "ch"})},
    {"ChannelSlotInAnIntercomConnection", [](auto& f) -> MatrixButtonEntry& {
         // This puts A into the intercom connection a second time, now on channel slot 2. The slot
         // counts as occupied, but the connection's id, role and state are expected at their
         // defaults, as intercom connections are not shown on a button.
         IcomAbonentEntry& member = AddMember(*f.icom, *f.a);
         member.data.slotNumbers = {2};
         Place(f.a->channelSlots[2].ioNode, member);
         return Assigned(f, 2, f.a);
     },
     OfA({.channelSlotIdx = 2, .prefix = "K3", .occupied = true})},
    {"ChannelSlotWithoutConnection", [](auto& f) -> MatrixButtonEntry& { return Assigned(f, 0, f.a); },
     OfA({.channelSlotIdx = 0, .prefix = "K1"})},
    // Beyond A's channel slots: no prefix, not occupied, and the member of
    // the Permanent operator free slot (the last one, on "adm").
    {"IndexBeyondTheChannelSlots", [](auto& f) -> MatrixButtonEntry& { return Assigned(f, 4, f.a); },
     OfA({.channelSlotIdx = 4,
          .connectionType = UiEnums::IntercomConnectionType::GroupConnection,
          .role = UiEnums::IntercomRole::Program,
          .connectionId = "adm",
          .hasReplicationMaster = true})},
    {"NegativeIndex", [](auto& f) -> MatrixButtonEntry& { return Assigned(f, -2, f.a); },
     OfA({.channelSlotIdx = -2,
          .connectionType = UiEnums::IntercomConnectionType::GroupConnection,
          .role = UiEnums::IntercomRole::Program,
          .connectionId = "adm",
          .hasReplicationMaster = true})},
    {"FreeSlotButton", [](auto& f) -> MatrixButtonEntry& {
         // Picks free slot 1, whose member was given the state Listen. Its role was not changed
         // and stays at the default.
         return Assigned(f, EFreeChannelSlotType::Temporary, f.a);
     },
     OfA({.freeSlotType = EFreeChannelSlotType::Temporary,
          .connectionType = UiEnums::IntercomConnectionType::GroupConnection,
          .state = UiEnums::IntercomConnectionState::Listen,
          .connectionId = "adm",
          .hasReplicationMaster = true})},
    {"AbonentWithoutGroupOrSlots", [](auto& f) -> MatrixButtonEntry& {
         // B has no Invisible free slot, so the button reaches no member. The type is still shown,
         // as it comes from the button's own data.
         return Assigned(f, EFreeChannelSlotType::Invisible, f.b);
     },
     Shown{.abonentId = "B", .titleOrId = "B", .aliasOrTitleOrId = "B", .vu = UiEnums::VuIconValue::ListeningTalkingIdle,
           .freeSlotType = EFreeChannelSlotType::Invisible}},
    {"DeadAbonent", [](auto& f) -> MatrixButtonEntry& {
         MatrixButtonEntry& button = Assigned(f, 1, f.a);
         // The button outlives its abonent. What remains is the slot number from its data, and the
         // rest goes back to the defaults, the device state included.
         f.devA.reset();
         return button;
     },
     Shown{.channelSlotIdx = 1}},
    {"DeadSlotMember", [](auto& f) -> MatrixButtonEntry& {
         MatrixButtonEntry& button = Assigned(f, 1, f.a);
         // The slot itself lives on with A, so the prefix stays. It no longer counts as occupied,
         // because its member died with the connection.
         f.ch.reset();
         return button;
     },
     OfA({.channelSlotIdx = 1, .prefix = "K2"})},
    {"GroupLeft", [](auto& f) -> MatrixButtonEntry& {
         MatrixButtonEntry& button = Assigned(f, 0, f.a);
         f.a->LeaveMatrixGroup();
         return button;
     },
     [] {
         // OfA writes "Red" over whatever it is given, so the empty title can only be set on its
         // result. The lambda is called on the spot to fit this into the table.
         Shown shown = OfA({.channelSlotIdx = 0, .prefix = "K1"});
         shown.groupTitle.clear();
         return shown;
     }()},
};

class ButtonValuesTest : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(ButtonValuesTest, ShowsTheValuesOfItsAbonentSlotAndMember)
{
    // The fixture is built inside the test and not shared, since some cases destroy a device or a
    // connection.
    ButtonValuesFixture f;
    // The button is finished before it is read through a const reference, so the getters are
    // checked without changing it.
    const MatrixButtonEntry& button = GetParam().make(f);
    ExpectShown(button, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonValuesTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- free-slot buttons of a layout

TEST(FreeSlotButtonsTest, OnlyLiveFreeSlotButtonsOfThatLayoutCount)
{
    MatrixFixture f;
    EXPECT_FALSE(f.a->HasFreeSlotButtonInLayout(L"L"));
    // A button on a numbered channel slot is filed in A's map under "L" as well, so having an
    // entry there is not enough for the answer to be true.
    f.AddButton(1).AssignAbonent(*f.a);
    EXPECT_FALSE(f.a->HasFreeSlotButtonInLayout(L"L"));
    // A has no Invisible free slot, so this button links to no slot at all. It counts all the
    // same, which means that the kind of slot in its data decides and not the link.
    MatrixButtonEntry& free = f.AddButton(EFreeChannelSlotType::Invisible);
    free.AssignAbonent(*f.a);
    EXPECT_TRUE(f.a->HasFreeSlotButtonInLayout(L"L"));
    EXPECT_FALSE(f.a->HasFreeSlotButtonInLayout(L"other"));
    EXPECT_FALSE(f.b->HasFreeSlotButtonInLayout(L"L"));

    free.ClearAbonent();
    // The numbered button is still listed under "L" at this point, so the list is not empty and
    // its buttons have to be looked at.
    EXPECT_FALSE(f.a->HasFreeSlotButtonInLayout(L"L"));
    f.AddButton(EFreeChannelSlotType::Permanent).AssignAbonent(*f.b);
    f.devB.reset();
    EXPECT_FALSE(f.a->HasFreeSlotButtonInLayout(L"L")) << "another abonent's death changes nothing here";
}

// ---------------------------------------------------------------- leaving a group

class LeaveGroupTest : public ::testing::Test, protected MatrixFixture
{
protected:
    LeaveGroupTest()
    {
        group = std::make_unique<MatrixGroupEntry>(MatrixGroupData{}, 0);
        other = std::make_unique<MatrixGroupEntry>(MatrixGroupData{}, 1);
        // Another entry with A's id, on the other device. Removing members by id would hit it too.
        twin = &AddAbonent(*devB, "A");
        // The tests below read members by position, so this order matters: A, B, twin. Adding also
        // sets the abonent's own link to the group.
        group->AddMember(*a);
        group->AddMember(*b);
        group->AddMember(*twin);
    }

    std::unique_ptr<MatrixGroupEntry> group, other;
    AbonentEntry* twin = nullptr;
};

TEST_F(LeaveGroupTest, TheAbonentLeavesAndTheOthersKeepTheirOrder)
{
    a->LeaveMatrixGroup();
    EXPECT_EQ(a->matrixGroup, nullptr);
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_EQ(LinkedEntry(group->members[0]), b);
    EXPECT_EQ(LinkedEntry(group->members[1]), twin) << "the entry with the same id stays";
    EXPECT_EQ(LinkedEntry(twin->matrixGroup), group.get());
    // After the first call A has no group link, and a second call must neither fail nor take out
    // another member.
    a->LeaveMatrixGroup();
    EXPECT_EQ(group->members.size(), 2u) << "nothing without a group";
}

TEST_F(LeaveGroupTest, AnAbonentTheGroupNoLongerListsOnlyLosesItsLink)
{
    // Takes A out of the list directly and leaves A's link to the group in place. Removing A then
    // finds nothing to erase but still has to clear that link, and the two other members must
    // stay.
    std::erase(group->members, a->GetSelfRef());
    group->RemoveMember(*a);
    EXPECT_EQ(a->matrixGroup, nullptr);
    EXPECT_EQ(group->members.size(), 2u);
}

TEST_F(LeaveGroupTest, RemovingFromAnotherGroupKeepsTheAbonentsOwn)
{
    // B belongs to the first group. Clearing its link without checking which group it leads to
    // would leave B listed in a group it no longer points to.
    other->RemoveMember(*b);
    EXPECT_EQ(LinkedEntry(b->matrixGroup), group.get());
    EXPECT_EQ(group->members.size(), 3u);
}

TEST_F(LeaveGroupTest, ADeadGroupIsNoGroupToLeave)
{
    group.reset();
    EXPECT_EQ(a->matrixGroup, nullptr) << "the dying group cleared its members";
    // The link is already null, so this call has nothing to do and must not reach for the
    // destroyed group.
    a->LeaveMatrixGroup();
    // Joining and leaving another group afterwards shows that the dead one left nothing behind in
    // A that gets in the way.
    other->AddMember(*a);
    a->LeaveMatrixGroup();
    EXPECT_TRUE(other->members.empty());
}
} // namespace
