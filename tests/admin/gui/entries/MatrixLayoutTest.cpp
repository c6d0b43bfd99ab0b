// Matrix layouts and their buttons: the layout as the server keeps it and
// written back, assigning and clearing abonents (the slot a button picks, the
// abonent's list of buttons, the rows reported), copies of edited layouts,
// and dead links when either side dies first.

#include "MatrixFixture.h"

#include "entries/EntryCasts.h"
#include "rest_api/Layout.h"
#include "uirecords/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <variant>

namespace
{
using namespace entrytest;
using UiEnums::EFreeChannelSlotType;

// The grid has 3 by 2 places but three buttons, so the button count is not taken from the grid.
// The buttons cover a numbered channel slot, a Temporary and a Permanent free slot, the last
// without an abonent. The empty id between "A" and "B" has to keep its place when the layout is
// written back.
const wchar_t* const kLayout = LR"({"Info":{"Id":"lay-1","Title":"Desk"},
    "BtnFieldColumns":3,"BtnFieldRows":2,"VuFieldColumns":4,"VuFieldRows":1,"VuFieldTotal":4,
    "EnableButtonField":false,"EnableControlField":true,"CanControlEdit":false,
    "ControlFieldMode":"Extended","ControlFieldName":"Ctl","VuAbonentIds":["A","","B"],
    "Buttons":[{"AbonentId":"A","Slot":{"SlotType":"Slot","Slots":[1]}},
               {"AbonentId":"B","Slot":{"SlotType":"Temporary","Slots":[]}},
               {"AbonentId":"","Slot":{"SlotType":"Permanent","Slots":[]}}]})";

TEST(MatrixLayoutEntryTest, AnEmptyLayoutHasItsFieldsEnabledAndNoSize)
{
    // The first argument is the owner that hears of changed rows. These tests pass null, so a
    // layout must work without one.
    const MatrixLayoutEntry layout(nullptr);
    EXPECT_EQ(layout.type, EntryType::MatrixLayout);
    EXPECT_TRUE(layout.enableButtonField);
    EXPECT_TRUE(layout.enableControlField);
    EXPECT_TRUE(layout.canControlEdit);
    EXPECT_EQ(layout.btnFieldColumns, 0u);
    EXPECT_EQ(layout.btnFieldRows, 0u);
    EXPECT_EQ(layout.controlFieldMode, 0);
    EXPECT_TRUE(layout.buttons.empty());
    EXPECT_TRUE(layout.vuAbonentIds.empty());
}

TEST(MatrixLayoutEntryTest, TheServerLayoutIsWrittenBackAsItCame)
{
    const auto input = uirecordtest::ReadRecord<RestApi::Layout>(kLayout);
    MatrixLayoutEntry layout(nullptr, input, 4);
    EXPECT_EQ(layout.index, 4u);
    EXPECT_EQ(layout.id, "lay-1");
    EXPECT_EQ(layout.title, "Desk");
    EXPECT_EQ(layout.btnFieldColumns, 3u);
    EXPECT_EQ(layout.vuFieldTotal, 4u);
    EXPECT_FALSE(layout.enableButtonField);
    // "Extended" in the text reads as mode 1; a layout built without server data has mode 0.
    EXPECT_EQ(layout.controlFieldMode, 1);
    EXPECT_TRUE(layout.buttons.empty()) << "the loader adds the buttons";
    // The size is read before the button is added, so the indexes run 0, 1, 2. No abonent entries
    // exist in this test: the ids written back below can come from the buttons' data alone, not
    // from links.
    for (const RestApi::LayoutButton& button : input.Buttons)
        layout.buttons.emplace_back(layout, MatrixButtonData(button), layout.buttons.size());

    RestApi::Layout written;
    layout.FillRestLayout(written);
    EXPECT_EQ(written, input);

    // A request that already holds lists gets them replaced, not extended.
    RestApi::Layout reused = input;
    // The request now holds four level meter ids and three buttons. Filling that appended would
    // leave seven ids and six buttons.
    reused.VuAbonentIds.push_back(L"stale");
    layout.FillRestLayout(reused);
    EXPECT_EQ(reused, input);
}

TEST(MatrixLayoutEntryTest, NegativeSizesFromTheServerReadAsNoSize)
{
    auto input = uirecordtest::ReadRecord<RestApi::Layout>(kLayout);
    // The record's sizes are signed and the entry's are not. Converted directly, -3 would become a
    // huge column count instead of 0. The valid row count beside it must still come through as 2.
    input.BtnFieldColumns = -3;
    input.VuFieldRows = -1;
    const MatrixLayoutEntry layout(nullptr, input, 0);
    EXPECT_EQ(layout.btnFieldColumns, 0u);
    EXPECT_EQ(layout.vuFieldRows, 0u);
    EXPECT_EQ(layout.btnFieldRows, 2u);
}

// ---------------------------------------------------------------- the slot a button picks

struct SlotPick
{
    const char* name;
    // Holds either a channel slot number or a free-slot type. The number may lie outside the
    // abonent's slots, which two of the rows below use.
    MatrixButtonData::Slot slot;
    // The slot the button addresses afterwards: a channel slot number, a free
    // slot number, or none.
    std::optional<std::size_t> channel;
    // At most one of the two optionals is set in a row. With both empty the button is expected to
    // have a null slot link.
    std::optional<std::size_t> free;
    // The rows reported by the assignment, in order: the channel slot's row, if there is one,
    // comes before the abonent's.
    QStringList rows;
};

// A new fixture is built for each parameter, so the report list starts empty and the test can
// compare it as a whole.
class MatrixButtonSlotTest : public ::testing::TestWithParam<SlotPick>, protected MatrixFixture
{
};

TEST_P(MatrixButtonSlotTest, AssigningPicksTheSlotAndReportsTheRows)
{
    const SlotPick& pick = GetParam();
    MatrixButtonEntry& button = AddButton(pick.slot);
    button.AssignAbonent(*a);

    EXPECT_EQ(LinkedEntry(button.abonent), a);
    // These are addresses inside A's own slot lists. The check is therefore for that very slot,
    // not for one with equal values.
    const SlotEntry* expected = pick.channel ? &a->channelSlots[*pick.channel]
                                : pick.free  ? &a->freeSlots[*pick.free]
                                             : nullptr;
    EXPECT_EQ(LinkedEntry(button.channelSlot), expected);
    EXPECT_EQ(reports.rows, pick.rows);
}

// A has channel slots 0 to 3, so 9 and -1 both miss and the free slots are searched instead. Slots
// 0, 2 and 3 are Permanent, 2 belongs to "icom", and 3 is the later of the remaining two. Slot 0
// without a connection still has its row reported although the button links to nothing. The names
// become parts of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatrixButtonSlotTest,
    ::testing::Values(
        SlotPick{"ChannelSlotInAConnection", 1, 1, std::nullopt, {"slot A.Chan.1", "abonent A"}},
        SlotPick{"ChannelSlotWithoutConnectionAddressesNothing", 0, std::nullopt, std::nullopt,
                 {"slot A.Chan.0", "abonent A"}},
        // The last Permanent free slot of an operator connection wins; the
        // Permanent one of the intercom connection does not count.
        SlotPick{"NumberBeyondTheChannelSlotsFallsBackToAPermanentFreeSlot", 9, std::nullopt, 3, {"abonent A"}},
        SlotPick{"NegativeNumberIsNoChannelSlot", -1, std::nullopt, 3, {"abonent A"}},
        SlotPick{"FreePermanent", EFreeChannelSlotType::Permanent, std::nullopt, 3, {"abonent A"}},
        SlotPick{"FreeTemporary", EFreeChannelSlotType::Temporary, std::nullopt, 1, {"abonent A"}},
        SlotPick{"FreeInvisibleHasNoSuchSlot", EFreeChannelSlotType::Invisible, std::nullopt, std::nullopt,
                 {"abonent A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixButtonSlotEdgeTest, AnAbonentWithoutFreeSlotsInOperatorConnectionsGetsNoSlot)
{
    // B's one free slot is used by "icom", an intercom connection, so the search for an operator
    // slot ends with nothing. The link is then null, not set to a dead slot.
    MatrixFixture f;
    MatrixButtonEntry& button = f.AddButton(EFreeChannelSlotType::Permanent);
    button.AssignAbonent(*f.b);
    EXPECT_EQ(LinkedEntry(button.abonent), f.b);
    EXPECT_EQ(button.channelSlot, nullptr);
}

// ---------------------------------------------------------------- the abonent's list of buttons

class MatrixButtonAssignTest : public ::testing::Test, protected MatrixFixture
{
};

TEST_F(MatrixButtonAssignTest, TwoButtonsOfOneLayoutAreBothListedAndClearedOneByOne)
{
    MatrixButtonEntry& first = AddButton(1);
    // The reference to the first button is used again after this second one is added, so the test
    // relies on the list not moving its buttons.
    MatrixButtonEntry& second = AddButton(EFreeChannelSlotType::Temporary);
    first.AssignAbonent(*a);
    second.AssignAbonent(*a);
    ASSERT_EQ(a->matrixButtons.at(L"L").size(), 2u);

    reports.rows.clear();
    first.ClearAbonent();
    // The rows name what the button has just left, although both of its links are null once the
    // call returns.
    EXPECT_EQ(reports.rows, QStringList({"slot A.Chan.1", "abonent A"}));
    EXPECT_EQ(first.abonent, nullptr);
    EXPECT_EQ(first.channelSlot, nullptr);
    ASSERT_EQ(a->matrixButtons.at(L"L").size(), 1u);
    // The button that stays is recognised by its address. Both buttons are filed under the same
    // layout id, so the id could not tell which one to remove.
    EXPECT_EQ(LinkedEntry(a->matrixButtons.at(L"L")[0]), &second);

    reports.rows.clear();
    second.ClearAbonent();
    EXPECT_EQ(reports.rows, QStringList({"abonent A"})) << "a free-slot button addresses no channel slot row";
    EXPECT_FALSE(a->matrixButtons.contains(L"L")) << "the layout's key goes with its last button";

    reports.rows.clear();
    second.ClearAbonent();
    EXPECT_TRUE(reports.rows.isEmpty()) << "a free button has nothing to report";
}

TEST_F(MatrixButtonAssignTest, AssigningAnotherAbonentLeavesTheFirst)
{
    MatrixButtonEntry& button = AddButton(1);
    button.AssignAbonent(*a);
    reports.rows.clear();
    // Assigning over a live abonent first does what clearing does. A's two rows therefore come
    // before B's, and "L" disappears from A's map since this was its last button there.
    button.AssignAbonent(*b);
    EXPECT_FALSE(a->matrixButtons.contains(L"L"));
    EXPECT_EQ(b->matrixButtons.at(L"L").size(), 1u);
    EXPECT_EQ(button.channelSlot, nullptr) << "B has no channel slot 1 and no operator free slot";
    EXPECT_EQ(reports.rows, QStringList({"slot A.Chan.1", "abonent A", "abonent B"}));
}

TEST_F(MatrixButtonAssignTest, AButtonOutsideALayoutReportsNothing)
{
    // This button gets a layout id but no layout, so there is no owner to report to. It is still
    // filed in A's map, under the id it was given.
    MatrixButtonEntry loose(L"X", MatrixButtonData({}, 1));
    loose.AssignAbonent(*a);
    EXPECT_EQ(LinkedEntry(loose.channelSlot), &a->channelSlots[1]);
    EXPECT_EQ(a->matrixButtons.at(L"X").size(), 1u);
    loose.ClearAbonent();
    EXPECT_TRUE(reports.rows.isEmpty());
}

TEST_F(MatrixButtonAssignTest, ACopiedLayoutFilesItsButtonsUnderItsOwnId)
{
    AddButton(1).AssignAbonent(*a);
    // The middle button stays free, so the copy also has to deal with a button that has no links.
    AddButton(EFreeChannelSlotType::Temporary);
    AddButton(EFreeChannelSlotType::Permanent).AssignAbonent(*b);

    auto copy = std::make_unique<MatrixLayoutEntry>(&reports, *layout, 7);
    EXPECT_EQ(copy->index, 7u);
    EXPECT_EQ(copy->id, "L");
    ASSERT_EQ(copy->buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(copy->buttons[i].index, i);
        EXPECT_EQ(copy->buttons[i].layout, copy.get());
        EXPECT_EQ(copy->buttons[i].data, layout->buttons[i].data);
        EXPECT_EQ(copy->buttons[i].abonent, layout->buttons[i].abonent);
        EXPECT_EQ(copy->buttons[i].channelSlot, layout->buttons[i].channelSlot);
    }
    // A and B each had one button in the original and now have one more from the copy. Both
    // layouts have the id "L", so their buttons share one list.
    EXPECT_EQ(a->matrixButtons.at(L"L").size(), 2u);
    EXPECT_EQ(b->matrixButtons.at(L"L").size(), 2u);

    // The dying copy must take out its own buttons and nothing else. Removing the whole "L" key
    // would also lose the original's button, which the next lines look for.
    copy.reset();
    ASSERT_EQ(a->matrixButtons.at(L"L").size(), 1u);
    EXPECT_EQ(LinkedEntry(a->matrixButtons.at(L"L")[0]), &layout->buttons[0]);
}

// ---------------------------------------------------------------- dead links

TEST_F(MatrixButtonAssignTest, ADyingAbonentLeavesItsButtonsUnassigned)
{
    MatrixButtonEntry& button = AddButton(1);
    button.AssignAbonent(*a);
    // The device takes A and its slots with it. The two links end differently: the abonent link
    // becomes null, while the slot link stays set and reaches nothing.
    devA.reset();
    EXPECT_EQ(button.abonent, nullptr);
    EXPECT_TRUE(IsSetButDead(button.channelSlot)) << "the slot died with its abonent";
    reports.rows.clear();
    // With no live abonent there is nothing to report, yet the dead slot link still has to be
    // reset to null.
    button.ClearAbonent();
    EXPECT_TRUE(reports.rows.isEmpty());
    EXPECT_EQ(button.channelSlot, nullptr);
    // Assigning again after that works on the live abonent only.
    button.AssignAbonent(*b);
    EXPECT_EQ(b->matrixButtons.at(L"L").size(), 1u);
}

TEST_F(MatrixButtonAssignTest, ADyingLayoutLeavesNoLinksInTheAbonents)
{
    AddButton(1).AssignAbonent(*a);
    AddButton(EFreeChannelSlotType::Permanent).AssignAbonent(*a);
    AddButton(EFreeChannelSlotType::Permanent).AssignAbonent(*b);
    // The address is kept as a number and looked up again after the layout is gone. The lookup
    // must then give null, not a pointer to the destroyed button.
    const std::uint64_t address = EntryAddress(&layout->buttons[0]);
    ASSERT_EQ(ToMatrixButtonEntry(EntryFromAddress(address)), &layout->buttons[0]);
    reports.rows.clear();
    layout.reset();
    EXPECT_TRUE(a->matrixButtons.empty());
    EXPECT_TRUE(b->matrixButtons.empty());
    EXPECT_EQ(EntryFromAddress(address), nullptr);
    // The rows come in button order. The first button is on channel slot 1 and gives two rows; the
    // two free-slot buttons give one each, for A and for B.
    EXPECT_EQ(reports.rows, QStringList({"slot A.Chan.1", "abonent A", "abonent A", "abonent B"}));
}

TEST_F(MatrixButtonAssignTest, AButtonDyingAfterItsAbonentAndSlotReadsNothing)
{
    MatrixButtonEntry& button = AddButton(EFreeChannelSlotType::Temporary);
    button.AssignAbonent(*a);
    ASSERT_EQ(LinkedEntry(button.channelSlot), &a->freeSlots[1]);
    // The connection goes before the device, so the member and then the slot vanish while the
    // button still links to the slot. Finding the member must cope with that and give null.
    adm.reset();
    devA.reset();
    EXPECT_EQ(button.abonent, nullptr);
    EXPECT_TRUE(IsSetButDead(button.channelSlot));
    EXPECT_EQ(button.GetMember(), nullptr);
    reports.rows.clear();
    // Destroying the button clears it as well, here with a null abonent and a dead slot link, and
    // it must not report a row for either.
    layout->buttons.pop_back();
    EXPECT_TRUE(reports.rows.isEmpty());
}
} // namespace
