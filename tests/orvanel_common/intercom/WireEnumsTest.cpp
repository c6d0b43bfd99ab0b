#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/DeviceConnectionState.h"
#include "intercom/DeviceType.h"
#include "intercom/PartnerTypes.h"
#include "intercom/RtpStreamWire.h"
#include "intercom/TestMode.h"

using namespace OrvanelCommon;

namespace
{
TEST(WireEnums, ConnectionStateRequiredAndOptionalReadings)
{
    const struct
    {
        std::wstring text;
        DeviceConnectionState required;
        std::optional<DeviceConnectionState> optional;
    } cases[] = {
        {L"Connected", DeviceConnectionState::Connected, DeviceConnectionState::Connected},
        {L"Disconnected", DeviceConnectionState::Disconnected, DeviceConnectionState::Disconnected},
        {L"NotConfigured", DeviceConnectionState::NotConfigured, std::nullopt},
        {L"Connected ", DeviceConnectionState::NotConfigured, std::nullopt},
        {L"connected", DeviceConnectionState::NotConfigured, std::nullopt},
        {L"", DeviceConnectionState::NotConfigured, std::nullopt},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StrToDeviceConnectionState(c.text), c.required) << testing::PrintToString(c.text);
        EXPECT_EQ(DeviceConnectionStateFromOptStr(c.text), c.optional) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(DeviceConnectionStateFromOptStr(std::nullopt), std::nullopt);
    EXPECT_EQ(DeviceConnectionStateToStr(static_cast<DeviceConnectionState>(7)), L"NotConfigured");
}

TEST(WireEnums, DeviceTypeOptionalReadings)
{
    EXPECT_EQ(OptDeviceTypeFromStr(L"VX616S"), DeviceType::VX616S);
    EXPECT_EQ(OptDeviceTypeFromStr(L"None"), DeviceType::None);
    EXPECT_EQ(OptDeviceTypeFromStr(L"vx604"), std::nullopt);
    EXPECT_EQ(OptDeviceTypeFromOptStr(std::nullopt), std::nullopt);
    EXPECT_EQ(OptDeviceTypeFromOptStr(L"MERIVO"), DeviceType::MERIVO);
    EXPECT_EQ(OptDeviceTypeFromOptStr(L"Merivo"), std::nullopt);
    EXPECT_EQ(DeviceTypeToStr(static_cast<DeviceType>(99)), L"None");
    EXPECT_EQ(StrToDeviceType(L"vx604"), DeviceType::None);
}

TEST(WireEnums, OsTestModeStretchBufferAndTransportTexts)
{
    const wchar_t* os[] = {L"Undefined", L"Windows", L"Linux", L"FreeBSD", L"macOS", L"iOS", L"Android"};
    for (std::int32_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(OsTypeToStr(static_cast<OsType>(i)), os[i]);
        EXPECT_EQ(StrToOsType(os[i]), static_cast<OsType>(i));
    }
    EXPECT_EQ(OsTypeToStr(static_cast<OsType>(7)), L"");
    EXPECT_EQ(StrToOsType(L"linux"), OsType::Undefined);

    EXPECT_EQ(TestModeFromOptStr(L"PlayAudioFile"), ETestMode::PlayAudioFile);
    EXPECT_EQ(TestModeFromOptStr(L"NotSet"), ETestMode::NotSet);
    EXPECT_EQ(TestModeFromOptStr(L"MuteIn"), std::nullopt);
    EXPECT_EQ(TestModeFromOptStr(std::nullopt), std::nullopt);
    EXPECT_EQ(TestModeToStr(static_cast<ETestMode>(11)), L"");

    EXPECT_EQ(OrvanelCommon::StretchBufferTypeToStr(StretchBufferType::Channels), L"Channels");
    EXPECT_EQ(OrvanelCommon::StretchBufferTypeToStr(static_cast<StretchBufferType>(5)), L"");
    EXPECT_EQ(OrvanelCommon::StrToStretchBufferType(L"Soxr"), StretchBufferType::Soxr);
    EXPECT_EQ(OrvanelCommon::StrToStretchBufferType(L"soxr"), StretchBufferType::Default);
    EXPECT_EQ(StretchBufferTypeFromOptStr(L"Bypass"), StretchBufferType::Bypass);
    EXPECT_EQ(StretchBufferTypeFromOptStr(L"bypass"), std::nullopt);
    EXPECT_EQ(StretchBufferTypeFromOptStr(std::nullopt), std::nullopt);

    EXPECT_EQ(OrvanelCommon::StreamingProtocolToStr(StreamingProtocol::RtpOverTcp), L"RtpOverTcp");
    EXPECT_EQ(OrvanelCommon::StreamingProtocolToStr(static_cast<StreamingProtocol>(2)), L"");
    EXPECT_EQ(StreamingProtocolFromOptStr(L"RtpOverUdp"), StreamingProtocol::RtpOverUdp);
    EXPECT_EQ(StreamingProtocolFromOptStr(L"Udp"), std::nullopt);
    EXPECT_EQ(StreamingProtocolFromOptStr(std::nullopt), std::nullopt);
}

// Scheme numbers: 0 NoSync, 1 Channels, 2 PtpOff, 6 PtpOn, 10 PtpOff_VX6XX.
TEST(WireEnums, DefaultRtpIoSyncOfEveryDeviceType)
{
    const RtpIoSyncParams gateway{2, 5};
    const RtpIoSyncParams panel{10, 5};
    const RtpIoSyncParams none{0, -1};
    const RtpIoSyncParams expected[] = {
        none,  gateway, gateway, gateway, panel, panel, gateway, panel, panel,   none,    none,    none, panel, panel,
        panel, panel,   panel,   panel,   panel, panel, panel,   panel, {1, -1}, gateway, gateway, none, none,  none,
    };
    for (std::int32_t type = 0; type < 28; ++type)
        EXPECT_EQ(DefaultRtpIoSyncForDeviceType(type), expected[type]) << type;
    for (const std::int32_t type : {-1, 28, 99})
        EXPECT_EQ(DefaultRtpIoSyncForDeviceType(type), none) << type;
}

TEST(WireEnums, RtpIoSyncOfADeviceFromItsSettings)
{
    const struct
    {
        std::int32_t type;
        bool ptpEnabled;
        bool ptpOn;
        std::int32_t resampler;
        std::int32_t service;
        RtpIoSyncParams expected;
    } cases[] = {
        {23, true, true, -1, 0, {6, 5}},  // Trunk with PTP on: the resampler defaults to Bez6
        {23, true, false, 3, 0, {2, 3}},  // PTP off keeps the chosen resampler
        {23, false, true, 3, 0, {0, -1}}, // without PTP no synchronisation
        {22, true, true, 3, 0, {1, -1}},  // SipProxy always by channels
        {27, true, true, 3, 1, {0, -1}},  // a logging service device
        {27, true, true, 3, 3, {6, 3}},   // an RTP proxy service synchronises
        {6, false, false, -1, 0, {2, 5}}, // VX603
        {12, true, true, 3, 0, {10, 5}},  // other panels ignore PTP
        {3, true, false, 7, 0, {2, 7}},   // Desktop
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtpIoSyncForDevice(c.type, c.ptpEnabled, c.ptpOn, c.resampler, c.service), c.expected) << c.type;
}

TEST(WireEnums, NormalizeAndPredicates)
{
    EXPECT_EQ(NormalizeRtpIoSync({0, 3}), (RtpIoSyncParams{0, 5}));
    EXPECT_EQ(NormalizeRtpIoSync({6, -1}), (RtpIoSyncParams{6, 5}));
    EXPECT_EQ(NormalizeRtpIoSync({2, 3}), (RtpIoSyncParams{2, 3}));
    EXPECT_EQ(NormalizeRtpIoSync({1, 3}), (RtpIoSyncParams{1, 5}));

    for (std::int32_t type = -1; type < 30; ++type)
    {
        const bool pages = type == 12 || type == 14 || type == 15 || (type >= 17 && type <= 20);
        EXPECT_EQ(CanSetPageNames(type), pages) << type;
    }
    for (const bool flag : {false, true})
    {
        EXPECT_EQ(IsSyncApplicable(1, flag), !flag);
        EXPECT_EQ(IsSyncApplicable(2, flag), flag);
        EXPECT_TRUE(IsSyncApplicable(3, flag));
        EXPECT_EQ(IsReverseSyncApplicable(1, flag), flag);
        EXPECT_EQ(IsReverseSyncApplicable(2, flag), !flag);
        EXPECT_TRUE(IsReverseSyncApplicable(0, flag));
    }
}
} // namespace
