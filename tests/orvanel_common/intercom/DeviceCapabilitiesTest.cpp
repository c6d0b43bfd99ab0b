/*
 * Pins the per-type capability tables by comparing each lookup with one expected row per device
 * type, including numbers that name no device. The first test sends each row through all the
 * per-type functions, using screen 0 where a screen is needed. The other tests cover what a single
 * row cannot hold: service slots that depend on the screen, the index shift around the service
 * slot, and the slot counts of boards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "intercom/DeviceCapabilities.h"

using namespace OrvanelCommon;

namespace
{
// A serviceSlot of -2 means that the type has no service channel slot on the screen asked for;
// unknown types give zero counts, but this field still gives -2.
struct Expected
{
    std::int32_t type;
    std::uint32_t keys, slots, columns, rows, controlScreen;
    std::int32_t serviceSlot;
    std::uint32_t gpi, gpo, rtpMs;
    bool vx6xx, vx612Like, headset;
};

// Every device type, and numbers outside the table, through every function.
TEST(DeviceCapabilities, EveryDeviceTypeThroughEveryFunction)
{
    // The columns are tied together for types 12 and 14 to 21, where columns times rows equals
    // keys: type 18 has 2 * 14 = 28. Types 12 and 14 to 20 have two slots fewer than keys, while
    // type 21 has 40 of both. Type 16 keeps that gap of two although its serviceSlot is -2.
    const Expected rows[] = {
        {0, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {1, 0, 0, 0, 0, 0, -2, 4, 4, 1, false, false, false},
        {2, 0, 0, 0, 0, 0, -2, 4, 4, 1, false, false, false},
        {3, 20, 20, 0, 0, 0, -2, 0, 0, 10, false, false, false},
        {4, 2, 2, 2, 1, 0, -2, 4, 4, 2, true, false, false},
        {5, 2, 2, 0, 0, 0, -2, 0, 0, 2, true, true, false},
        {6, 0, 0, 2, 0, 0, -2, 5, 4, 2, true, false, false},
        {7, 4, 4, 4, 1, 0, -2, 0, 0, 2, true, true, true},
        {8, 2, 2, 2, 1, 0, -2, 4, 4, 2, true, false, false},
        {9, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {10, 4, 4, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {11, 4, 4, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {12, 10, 8, 2, 5, 4, 8, 4, 4, 2, true, true, true},
        {13, 0, 0, 1, 1, 0, -2, 1, 1, 2, true, true, false},
        {14, 14, 12, 2, 7, 6, 12, 4, 4, 2, true, true, true},
        {15, 16, 14, 4, 4, 3, 14, 4, 4, 2, true, true, true},
        {16, 16, 14, 4, 4, 3, -2, 4, 4, 2, true, true, true},
        {17, 20, 18, 4, 5, 4, 18, 4, 4, 2, true, true, true},
        {18, 28, 26, 2, 14, 6, 12, 0, 0, 2, true, true, true},
        {19, 40, 38, 4, 10, 4, 18, 4, 4, 2, true, true, true},
        {20, 40, 38, 4, 10, 4, 18, 4, 4, 2, true, true, true},
        {21, 40, 40, 4, 10, 4, -2, 4, 4, 2, true, true, false},
        {22, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {23, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {24, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {25, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {26, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {27, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {28, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {-1, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
        {1000, 0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},
    };
    for (const Expected& e : rows)
    {
        SCOPED_TRACE(e.type);
        EXPECT_EQ(GetDeviceKeysPerPage(e.type), e.keys);
        EXPECT_EQ(GetDeviceSlotsPerPage(e.type), e.slots);
        EXPECT_EQ(GetDeviceKeyColumns(e.type), e.columns);
        EXPECT_EQ(GetDeviceKeyRows(e.type), e.rows);
        EXPECT_EQ(GetControlScreenIndexByType(e.type), e.controlScreen);
        // Only screen 0 is asked for here. Type 21 answers differently on other screens, which the
        // next test checks.
        EXPECT_EQ(GetServiceChannelSlot(e.type, 0), e.type == 21 ? -2 : e.serviceSlot);
        EXPECT_EQ(GetDeviceGpiCount(e.type), e.gpi);
        EXPECT_EQ(GetDeviceGpoCount(e.type), e.gpo);
        EXPECT_EQ(GetDefaultRtpAudioDataLength(e.type), e.rtpMs);
        EXPECT_EQ(IsDeviceTypeVx6xx(e.type), e.vx6xx);
        // Type 3 is the one type that this wider check adds to the Vx6xx set.
        EXPECT_EQ(IsDeviceTypeVx6xxOrDesktop(e.type), e.vx6xx || e.type == 3);
        EXPECT_EQ(IsDeviceTypeVx612Like(e.type), e.vx612Like);
        EXPECT_EQ(IsDeviceTypeWithHeadset(e.type), e.headset);
        EXPECT_EQ(IsDeviceTypeVx616S(e.type), e.type == 16);
        EXPECT_EQ(IsGatewayDevice(e.type), e.type == 1 || e.type == 2);
        EXPECT_EQ(IsDeviceTypeVirtualOrDect(e.type), e.type == 25 || e.type == 26);
        EXPECT_EQ(GetVx616SAbonentSlotsPerPage(e.type), e.type == 16 ? 12u : 0u);
        // An empty list is the answer for types without a fixed choice of counts, unknown numbers
        // included.
        const std::vector<std::uint32_t> counts = GetDeviceAvailableIoCounts(e.type);
        if (e.type == 3)
            EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 2}));
        else if (e.type == 22)
            EXPECT_EQ(counts, (std::vector<std::uint32_t>{16}));
        else if (e.type == 24 || e.type == 25)
            EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 2, 4, 6, 8, 16, 17, 24, 32}));
        else
            EXPECT_TRUE(counts.empty());
        // Service numbers 0 to 2 belong to type 27 alone; 3 and 10 show that it does not accept
        // every number.
        for (const std::int32_t service : {0, 1, 2, 3, 10})
            EXPECT_EQ(IsServiceDevice(e.type, service), e.type == 27 && service <= 2) << service;
    }
}

TEST(DeviceCapabilities, ServiceChannelAndSlotShifts)
{
    // The VX632 has its service channel on screens 4 and 9 only.
    for (std::int32_t screen = 0; screen < 12; ++screen)
        EXPECT_EQ(GetServiceChannelSlot(21, screen), screen == 4 || screen == 9 ? 12 : -2) << screen;
    // Type 16 has no service slot on any of these screens although it has a control screen, and
    // type 14 has slot 12 on all of them.
    for (std::int32_t screen = 0; screen < 12; ++screen)
    {
        EXPECT_EQ(GetServiceChannelSlot(16, screen), -2);
        EXPECT_EQ(GetServiceChannelSlot(14, screen), 12);
    }

    // Threshold per type with a control screen: (screen + 1) * columns - 2.
    const struct
    {
        std::int32_t type;
        std::int32_t threshold;
    } shifted[] = {{12, 8}, {14, 12}, {15, 14}, {16, 14}, {17, 18}, {18, 12}, {19, 18}, {20, 18}, {21, 18}};
    // An index below the threshold is kept and the threshold itself moves up by one, which leaves
    // a gap at the service slot. Type 12 has (4 + 1) * 2 - 2 = 8, so 7 stays 7 and 8 becomes 9.
    // Type 16 shifts at 14 in the same way, even though it reports no service slot.
    for (const auto& s : shifted)
    {
        EXPECT_EQ(ShiftPastServiceChannelSlot(s.type, s.threshold - 1), s.threshold - 1) << s.type;
        EXPECT_EQ(ShiftPastServiceChannelSlot(s.type, s.threshold), s.threshold + 1) << s.type;
        EXPECT_EQ(ShiftPastServiceChannelSlot(s.type, 0), 0) << s.type;
    }
    // These types have a control screen index of 0 in the table above, and their indexes come back
    // unchanged. Type 4 shows that having key columns is not enough to cause a shift.
    for (const std::int32_t type : {0, 3, 4, 13, 22, 99})
    {
        for (const std::int32_t index : {0, 11, 12, 40})
            EXPECT_EQ(ShiftPastServiceChannelSlot(type, index), index) << type;
    }
}

TEST(DeviceCapabilities, Vx604BoardSlots)
{
    // The position in the array is the board number, so the loop bound must follow the array's
    // length.
    const std::uint32_t expected[] = {4, 4, 4, 8, 8, 4, 8};
    for (std::int32_t board = 0; board < 7; ++board)
        EXPECT_EQ(GetVx604BoardSlotsNum(board), expected[board]) << board;
    // Numbers just outside 0 to 6 fall back to 4 slots, not to 0.
    EXPECT_EQ(GetVx604BoardSlotsNum(7), 4u);
    EXPECT_EQ(GetVx604BoardSlotsNum(-1), 4u);
}
} // namespace
