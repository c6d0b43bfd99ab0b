/*
 * Checks that device types and states convert to their exact names. Types are converted both ways,
 * states only to text; an unknown code gives an empty string, and an unknown type name falls back
 * to VX922 instead of failing.
 */
#include <gtest/gtest.h>

#include "audiodevs/VantlinkTypes.h"

namespace
{
using Vantlink::DeviceState;
using Vantlink::DeviceType;

TEST(VantlinkTypes, DeviceTypeNamesBothWays)
{
    const struct
    {
        DeviceType type;
        const wchar_t* name;
    } rows[] = {{DeviceType::VX922, L"VX922"}, {DeviceType::VX305, L"VX305"}, {DeviceType::VX3, L"VX3"}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(Vantlink::DeviceTypeToString(row.type), row.name);
        EXPECT_EQ(Vantlink::DeviceTypeFromString(row.name), row.type) << row.name;
    }
}

TEST(VantlinkTypes, UnknownNamesAndCodesFallBack)
{
    EXPECT_EQ(Vantlink::DeviceTypeToString(static_cast<DeviceType>(3)), L"");
    EXPECT_EQ(Vantlink::DeviceTypeToString(static_cast<DeviceType>(-1)), L"");
    // Exact, case-sensitive names; anything else reads as code 0.
    for (const wchar_t* name : {L"vx305", L"VX305 ", L"VX", L""})
        EXPECT_EQ(Vantlink::DeviceTypeFromString(name), DeviceType::VX922) << name;
    // The explicit length 4 keeps the trailing NUL in the string, so a lookup that stopped at the
    // first NUL would take it for VX3 and fail here.
    EXPECT_EQ(Vantlink::DeviceTypeFromString(std::wstring(L"VX3\0", 4)), DeviceType::VX922);
}

TEST(VantlinkTypes, DeviceStateNames)
{
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::Disconnected), L"Disconnected");
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::Connected), L"Connected");
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::RtpActive), L"RtpActive");
    EXPECT_EQ(Vantlink::DeviceStateToString(static_cast<DeviceState>(3)), L"");
}
} // namespace
