#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "intercom/BoardTypes.h"
#include "intercom/MediaServiceType.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/TrunkTypes.h"

using namespace OrvanelCommon;

namespace
{
TEST(IntercomEnumTexts, TrunkRoleAndOperationMode)
{
    struct RoleCase
    {
        std::int32_t value;
        const wchar_t* text;
    };
    const RoleCase roles[] = {{0, L"Master"}, {1, L"Partner"}, {2, L"Unknown"}, {3, L""}, {-1, L""}};
    for (const RoleCase& c : roles)
        EXPECT_EQ(TrunkRoleToStr(static_cast<TrunkRole>(c.value)), c.text) << c.value;
    const RoleCase modes[] = {{0, L"Conference"}, {1, L"Proxy"}, {2, L""}};
    for (const RoleCase& c : modes)
        EXPECT_EQ(TrunkOperationModeToStr(static_cast<TrunkOperationMode>(c.value)), c.text) << c.value;

    EXPECT_EQ(TrunkRoleFromOptStr(std::wstring(L"Unknown")), TrunkRole::Unknown);
    EXPECT_EQ(TrunkRoleFromOptStr(std::wstring(L"master")), std::nullopt);
    EXPECT_EQ(TrunkRoleFromOptStr(std::nullopt), std::nullopt);
    EXPECT_EQ(TrunkOperationModeFromOptStr(std::wstring(L"Proxy")), TrunkOperationMode::Proxy);
    EXPECT_EQ(TrunkOperationModeFromOptStr(std::wstring(L"")), std::nullopt);
}

TEST(IntercomEnumTexts, MediaServiceType)
{
    struct Case
    {
        std::int32_t value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"Undefined"}, {1, L"Logging"},  {2, L"Generator"}, {3, L"RtpProxy"},     {4, L"SharedMem"},
        {5, L"Aes67"},     {6, L"SysAudio"}, {7, L"Orvanel"},   {8, L"HttpStreamer"}, {9, L"VoiceRecognition"},
        {10, L"Meter"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MediaServiceTypeToStr(static_cast<MediaServiceType>(c.value)), c.text);
        EXPECT_EQ(StrToMediaServiceType(c.text), static_cast<MediaServiceType>(c.value));
    }
    EXPECT_EQ(MediaServiceTypeToStr(static_cast<MediaServiceType>(11)), L"");
    EXPECT_EQ(StrToMediaServiceType(L"meter"), MediaServiceType::Undefined);
}

TEST(IntercomEnumTexts, PanelSettings)
{
    EXPECT_EQ(IncomingConnectionIndicationToStr(EIncomingConnectionIndication::FlashingIcon), L"FlashingIcon");
    EXPECT_EQ(IncomingConnectionIndicationFromStr(L"Off"), EIncomingConnectionIndication::Off);
    EXPECT_EQ(PageSwitchingModeToStr(EPageSwitchingMode::Combined), L"Combined");
    EXPECT_EQ(PageSwitchingModeFromStr(L"Shift"), EPageSwitchingMode::Shift);
    EXPECT_EQ(IsolatedPageModeToStr(EVx6xxIsolatedPageMode::SwitchSelfConnectionStateToDefault),
              L"SwitchSelfConnectionStateToDefault");
    EXPECT_EQ(IsolatedPageModeFromStr(L"SwitchPartnerIgnoringStateInConnections"),
              EVx6xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections);
    EXPECT_EQ(TapControlModeToStr(TapControlMode::Click), L"Click");
    EXPECT_EQ(TapControlModeFromStr(L"Auto"), TapControlMode::Auto);
    EXPECT_EQ(SelectorSlotTypeToStr(SelectorSlotType::Destination), L"Destination");
    EXPECT_EQ(DeviceClassToStr(DeviceClass::Emulator), L"Emulator");

    EXPECT_EQ(IncomingConnectionIndicationToStr(static_cast<EIncomingConnectionIndication>(3)), L"");
    EXPECT_EQ(TapControlModeFromStr(L"hold"), std::nullopt);
    EXPECT_EQ(DeviceClassFromStr(L""), std::nullopt);
}

TEST(IntercomEnumTexts, BoardTypesAndDectRegistrationMode)
{
    EXPECT_EQ(Vx604BoardTypeToStr(Vx604BoardType::Dante_Ex), L"Dante_Ex");
    EXPECT_EQ(Vx604BoardTypeToStr(static_cast<Vx604BoardType>(7)), L"");
    EXPECT_EQ(Vx604BoardTypeFromStr(L"DECT"), Vx604BoardType::DECT);
    EXPECT_EQ(Vx604BoardTypeFromStr(L"Mic"), Vx604BoardType::None);

    EXPECT_EQ(DectRegistrationModeToStr(DectRegistrationMode::Unknown), L"Unknown");
    EXPECT_EQ(StrToDectRegistrationMode(L"Direct"), DectRegistrationMode::Direct);
    EXPECT_EQ(StrToDectRegistrationMode(L"Other"), DectRegistrationMode::Roaming);
    EXPECT_EQ(DectRegistrationModeFromOptStr(std::wstring(L"Other")), std::nullopt);
    EXPECT_EQ(DectRegistrationModeFromOptStr(std::wstring(L"Unknown")), DectRegistrationMode::Unknown);
}
} // namespace
