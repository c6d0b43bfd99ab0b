/*
 * Checks the tables that translate enum values to text and back. ExpectRowsBothWays runs each
 * listed row in both directions, and the code around it tests what happens to values and texts
 * that have no row. The tables differ in that fallback: device types give the text "None", the
 * other tables give an empty text, and a text without a row gives either no value or the enum's
 * value 0, depending on the function.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intercom/DeviceType.h"
#include "intercom/PartnerTypes.h"
#include "intercom/TestMode.h"

using namespace OrvanelCommon;

namespace
{
// The value is a plain number rather than an enumerator, so a renumbered enum fails the test
// instead of changing the expectation with it.
struct Row
{
    std::int32_t value;
    const wchar_t* text;
};

// Every row both ways through the given lookups.
template <class E, class ToStr, class FromStr>
void ExpectRowsBothWays(const std::vector<Row>& rows, ToStr toStr, FromStr fromStr)
{
    // E appears in no parameter and must be named by the caller. Lookups that return a bare enum
    // are wrapped in std::optional by the caller so that one comparison serves both kinds. The
    // first check needs toStr to return a string class, since two plain pointers would be compared
    // by address.
    for (const Row& row : rows)
    {
        EXPECT_EQ(toStr(static_cast<E>(row.value)), row.text) << row.value;
        EXPECT_EQ(fromStr(row.text), std::optional<E>(static_cast<E>(row.value))) << row.value;
    }
}

TEST(DeviceTables, DeviceTypeEveryRowBothWays)
{
    // The values run from 0 to 27 without a gap, which makes 28 the first value without a row in
    // the fallback test.
    const std::vector<Row> rows = {
        {0, L"None"},     {1, L"VX604"},    {2, L"VX607"},     {3, L"Desktop"},   {4, L"VX601"},  {5, L"VX602"},
        {6, L"VX603"},    {7, L"VX603BP"},  {8, L"VX605"},     {9, L"VX606"},     {10, L"VX606M"}, {11, L"VX606M2"},
        {12, L"VX608"},   {13, L"VX610"},   {14, L"VX612"},    {15, L"VX616"},    {16, L"VX616S"}, {17, L"VX620"},
        {18, L"VX624"},   {19, L"VX640"},   {20, L"VX640T"},   {21, L"VX632"},    {22, L"SipProxy"}, {23, L"Trunk"},
        {24, L"Ingest"},  {25, L"Virtual"}, {26, L"DECT"},     {27, L"MERIVO"},
    };
    ExpectRowsBothWays<DeviceType>(rows, DeviceTypeToStr,
                                   [](const wchar_t* text) { return std::optional(StrToDeviceType(text)); });
    // This lookup already returns an optional, so it is not wrapped. That makes row 0 meaningful:
    // "None" must be found as a value, whereas the other two functions return None for a missing
    // text as well.
    ExpectRowsBothWays<DeviceType>(rows, DeviceTypeToStr,
                                   [](const wchar_t* text) { return DeviceTypeFromOptStr(std::wstring(text)); });
    ExpectRowsBothWays<DeviceType>(rows, DeviceTypeToStr,
                                   [](const wchar_t* text) { return std::optional(OptStrToDeviceType(text)); });
}

TEST(DeviceTables, DeviceTypeFallbacks)
{
    // A value without a row reads as the default text, not the empty one.
    for (const std::int32_t value : {28, -1, 1000})
        EXPECT_EQ(DeviceTypeToStr(static_cast<DeviceType>(value)), L"None") << value;

    // The texts are near misses: wrong case, a trailing space and an embedded null. The explicit
    // length of 5 keeps that null in the string; built from the pointer alone it would end at
    // "DECT" and match a row. The "None" row separates a text that names None from one that is not
    // found, which only the optional result can tell apart.
    const struct
    {
        std::optional<std::wstring> text;
        DeviceType plain;                    // StrToDeviceType (present texts only)
        std::optional<DeviceType> optional;  // DeviceTypeFromOptStr
        DeviceType absentAsNone;             // OptStrToDeviceType
    } cases[] = {
        {std::nullopt, DeviceType::None, std::nullopt, DeviceType::None},
        {L"", DeviceType::None, std::nullopt, DeviceType::None},
        {L"VX999", DeviceType::None, std::nullopt, DeviceType::None},
        {L"vx632", DeviceType::None, std::nullopt, DeviceType::None},
        {L"VX632 ", DeviceType::None, std::nullopt, DeviceType::None},
        {std::wstring(L"DECT\0", 5), DeviceType::None, std::nullopt, DeviceType::None},
        {L"None", DeviceType::None, DeviceType::None, DeviceType::None},
        {L"VX632", DeviceType::VX632, DeviceType::VX632, DeviceType::VX632},
    };
    for (const auto& c : cases)
    {
        const std::wstring shown = c.text.value_or(L"<absent>");
        // StrToDeviceType is given only texts that exist, so the plain column of the absent case
        // is not checked.
        if (c.text)
        {
            EXPECT_EQ(StrToDeviceType(*c.text), c.plain) << shown;
        }
        EXPECT_EQ(DeviceTypeFromOptStr(c.text), c.optional) << shown;
        EXPECT_EQ(OptStrToDeviceType(c.text), c.absentAsNone) << shown;
    }
}

TEST(DeviceTables, GroupVisualRepresentationType)
{
    ExpectRowsBothWays<GroupVisualRepresentationType>(
        {{0, L"None"},
         {1, L"Group"},
         {2, L"MultiabonentReferenced"},
         {3, L"HasReplicationMaster"},
         {4, L"SelfReplicationMaster"}},
        GroupVisualRepresentationTypeToStr, GroupVisualRepresentationTypeFromStr);
    // Unlike the device types, a value without a row gives an empty text here, so it cannot be
    // taken for the row "None".
    for (const std::int32_t value : {5, -1})
        EXPECT_EQ(GroupVisualRepresentationTypeToStr(static_cast<GroupVisualRepresentationType>(value)), L"");
    for (const wchar_t* text : {L"", L"group", L"Group "})
        EXPECT_EQ(GroupVisualRepresentationTypeFromStr(text), std::nullopt) << text;
}

// The partner-record tables fall back to their value 0 for a text without a
// row, which is also the value of their first text.
TEST(DeviceTables, PartnerRecordTables)
{
    // Shared by the three tables below. The lower-case "linux" shows that case matters: it must
    // give Undefined (0) and not Linux (2). "regular" and "withcontrol" give value 0 in each
    // table, the same value as their properly cased forms in their own tables.
    const auto fallbackCases = {L"", L"Unknown", L"regular", L"withcontrol", L"linux"};

    ExpectRowsBothWays<AbonentCellType>({{0, L"Regular"}, {1, L"Enforced"}, {2, L"PreAssigned"}},
                                        AbonentCellTypeToStr,
                                        [](const wchar_t* text) { return std::optional(StrToAbonentCellType(text)); });
    // 3 is the first value after the last row; the checks with 2 and 7 below do the same for their
    // tables.
    EXPECT_EQ(AbonentCellTypeToStr(static_cast<AbonentCellType>(3)), L"");
    for (const wchar_t* text : fallbackCases)
        EXPECT_EQ(StrToAbonentCellType(text), AbonentCellType::Regular) << text;

    ExpectRowsBothWays<IntercomPartnerCaps>(
        {{0, L"WithControl"}, {1, L"WithoutControl"}}, IntercomPartnerCapsToStr,
        [](const wchar_t* text) { return std::optional(StrToIntercomPartnerCaps(text)); });
    EXPECT_EQ(IntercomPartnerCapsToStr(static_cast<IntercomPartnerCaps>(2)), L"");
    for (const wchar_t* text : fallbackCases)
        EXPECT_EQ(StrToIntercomPartnerCaps(text), IntercomPartnerCaps::WithControl) << text;

    ExpectRowsBothWays<SystemName>(
        {{0, L"Undefined"}, {1, L"Windows"}, {2, L"Linux"}, {3, L"FreeBSD"}, {4, L"macOS"}, {5, L"iOS"}, {6, L"Android"}},
        SystemNameToStr, [](const wchar_t* text) { return std::optional(StrToSystemName(text)); });
    EXPECT_EQ(SystemNameToStr(static_cast<SystemName>(7)), L"");
    EXPECT_EQ(SystemNameToStr(static_cast<SystemName>(-1)), L"");
    for (const wchar_t* text : fallbackCases)
        EXPECT_EQ(StrToSystemName(text), SystemName::Undefined) << text;
}

TEST(DeviceTables, TestMode)
{
    // The values are not consecutive: 11 is left out and the last row jumps from 12 to 255. A
    // table indexed by position would therefore give wrong texts from PlayAudioFile on.
    ExpectRowsBothWays<ETestMode>({{0, L"Off"},
                                   {1, L"Tone"},
                                   {2, L"Loop"},
                                   {3, L"LoopAndTone"},
                                   {4, L"LoopBack"},
                                   {5, L"Tone2"},
                                   {6, L"LoopAndTone2"},
                                   {7, L"ToneServer"},
                                   {8, L"Tone2Server"},
                                   {9, L"ToneAll"},
                                   {10, L"Tone2All"},
                                   {12, L"PlayAudioFile"},
                                   {255, L"NotSet"}},
                                  TestModeToStr, TestModeFromStr);
    // 11 is the user-interface twin's "MuteIn" and has no row here; "NotSet"
    // is 255, not -1.
    for (const std::int32_t value : {11, 13, -1, 256})
        EXPECT_EQ(TestModeToStr(static_cast<ETestMode>(value)), L"") << value;
    // Here a text without a row gives no value at all, so it stays distinct from both "Off" (0)
    // and "NotSet" (255), which are real rows.
    for (const wchar_t* text : {L"MuteIn", L"", L"off", L"NotSet "})
        EXPECT_EQ(TestModeFromStr(text), std::nullopt) << text;
}
} // namespace
