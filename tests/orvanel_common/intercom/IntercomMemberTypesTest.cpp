#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intercom/IntercomMemberTypes.h"

using namespace OrvanelCommon;

namespace
{
// Checks a table both ways: every row's text reads back as its value, and
// the listed values without a row write the empty text.
template <class E, class ToStr, class FromStr>
void CheckTable(const std::vector<std::pair<std::int64_t, const wchar_t*>>& rows,
                const std::vector<std::int64_t>& withoutRow, ToStr toStr, FromStr fromStr, const char* name)
{
    for (const auto& [value, text] : rows)
    {
        EXPECT_EQ(toStr(static_cast<E>(value)), text) << name << ' ' << value;
        EXPECT_EQ(fromStr(text), std::optional<E>(static_cast<E>(value))) << name << ' ' << value;
    }
    for (std::int64_t value : withoutRow)
        EXPECT_EQ(toStr(static_cast<E>(value)), L"") << name << ' ' << value;
}

TEST(IntercomMemberTypes, TablesBothWays)
{
    CheckTable<IntercomConnectionState>(
        {{0, L"Off"}, {1, L"Listen"}, {2, L"Speak"}, {3, L"Dialog"}, {4, L"Tap"}, {240, L"Disabled"}}, {5, 208},
        IntercomConnectionStateToStr, IntercomConnectionStateFromStr, "connection state");
    CheckTable<IntercomIoMode>({{0, L"Io"}, {1, L"In"}, {2, L"Out"}}, {3, -1}, IntercomIoModeToStr,
                               IntercomIoModeFromStr, "io mode");
    CheckTable<IntercomOperationMode>(
        {{0, L"Any"},
         {1, L"Vox"},
         {2, L"ListenTap"},
         {3, L"ListenDialog"},
         {4, L"ListenTapDialog"},
         {5, L"OffListenDialog"},
         {6, L"OffTapDialog"},
         {7, L"OffListen"},
         {8, L"OffSpeak"},
         {9, L"OffDialog"},
         {10, L"OffTap"},
         {11, L"ForcedOff"},
         {12, L"ForcedListen"},
         {13, L"ForcedTap"},
         {14, L"ForcedSpeak"},
         {15, L"ForcedDialog"},
         {16, L"IndependentDialog"},
         {17, L"IndependentTapDialog"}},
        {18, -1}, [](IntercomOperationMode m) { return IntercomOperationModeToStr(m); }, IntercomOperationModeFromStr,
        "operation mode");
    CheckTable<IntercomVoxMode>({{512, L"OffSpeak"},
                                 {513, L"ListenSpeak"},
                                 {516, L"TapSpeak"},
                                 {768, L"OffDialog"},
                                 {769, L"ListenDialog"},
                                 {772, L"TapDialog"}},
                                {514, 0}, IntercomVoxModeToStr, IntercomVoxModeFromStr, "vox mode");
    CheckTable<IntercomTapMode>(
        {{1, L"TapIn"}, {2, L"TapOut"}, {3, L"TapAbonent"}, {5, L"TapDeviceIn"}, {7, L"TapDevice"}}, {0, 4, 6},
        IntercomTapModeToStr, IntercomTapModeFromStr, "tap mode");
    CheckTable<IntercomRole>({{0, L"Default"},
                              {1, L"Master"},
                              {2, L"Program"},
                              {3, L"ReplicationMaster"},
                              {4, L"TelephoneHybridAir"},
                              {5, L"Assistant"},
                              {6, L"Reporter"},
                              {7, L"InGroupSource"},
                              {8, L"InGroupDestination"},
                              {9, L"InGroupExternal"},
                              {10, L"InGroupOut"},
                              {11, L"InGroupMaster"}},
                             {12}, IntercomRoleToStr, IntercomRoleFromStr, "role");
    CheckTable<IntercomSpeakControlMode>({{0, L"Auto"}, {1, L"Click"}, {2, L"Hold"}, {3, L"Unavailable"}}, {4},
                                         IntercomSpeakControlModeToStr, IntercomSpeakControlModeFromStr,
                                         "speak control");
    CheckTable<IntercomStateControlMode>({{0, L"Classic"}, {1, L"Cycle"}}, {2}, IntercomStateControlModeToStr,
                                         IntercomStateControlModeFromStr, "state control");
    CheckTable<EConnectionSpecialAbility>({{0, L""},
                                           {1, L"EditInGain"},
                                           {2, L"EditOutGain"},
                                           {3, L"CallPreDefinedNumber"},
                                           {4, L"OnAir"},
                                           {5, L"OffAir"},
                                           {6, L"HangUp"},
                                           {7, L"CallAnyNumber"},
                                           {8, L"AllowingOffPartner"},
                                           {9, L"DialAdditionalNumber"},
                                           {10, L"SetSpeakControlMode"}},
                                          {11}, ConnectionSpecialAbilityToStr, ConnectionSpecialAbilityFromStr,
                                          "special ability");
}

TEST(IntercomMemberTypes, SecondNamesAreReadButNotWritten)
{
    const std::vector<std::pair<const wchar_t*, IntercomOperationMode>> aliases = {
        {L"AlwaysListen", IntercomOperationMode::ListenDialog},
        {L"Dialog", IntercomOperationMode::OffListenDialog},
        {L"OnlyListen", IntercomOperationMode::OffListen},
        {L"OnlySpeak", IntercomOperationMode::OffSpeak},
        {L"Mute", IntercomOperationMode::ForcedOff},
    };
    for (const auto& [text, mode] : aliases)
    {
        EXPECT_EQ(IntercomOperationModeFromStr(text), mode) << testing::PrintToString(std::wstring(text));
        EXPECT_NE(IntercomOperationModeToStr(mode), text);
    }
    EXPECT_EQ(IntercomRoleFromStr(L"InGroupReturn"), IntercomRole::InGroupExternal);
    EXPECT_EQ(IntercomRoleToStr(IntercomRole::InGroupExternal), L"InGroupExternal");
}

TEST(IntercomMemberTypes, TextsWithoutARowAreNotFound)
{
    // Lookups are exact: case, spaces and empty texts give nothing (except
    // the special ability, whose empty text is a row of its own).
    for (const wchar_t* text : {L"", L"mute", L"ForcedOff ", L" Off", L"OFF", L"ingroupreturn"})
    {
        const std::wstring t(text);
        EXPECT_EQ(IntercomOperationModeFromStr(t), std::nullopt) << testing::PrintToString(t);
        EXPECT_EQ(IntercomConnectionStateFromStr(t), std::nullopt) << testing::PrintToString(t);
        EXPECT_EQ(IntercomRoleFromStr(t), std::nullopt) << testing::PrintToString(t);
        EXPECT_EQ(IntercomVoxModeFromStr(t), std::nullopt) << testing::PrintToString(t);
        EXPECT_EQ(IntercomTapModeFromStr(t), std::nullopt) << testing::PrintToString(t);
    }
    EXPECT_EQ(ConnectionSpecialAbilityFromStr(L""), EConnectionSpecialAbility::None);
    EXPECT_EQ(ConnectionSpecialAbilityFromStr(L"onair"), std::nullopt);
}
} // namespace
