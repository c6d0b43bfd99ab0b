// The common library's texts: validation levels, the server redundancy texts
// with their fallbacks, the audio-interface unit models and link states, the
// crash report's exception names and the network address and interface
// tables.

#include "EnumRows.h"

#include "audiodevs/VantlinkTypes.h"
#include "brain/Redundancy.h"
#include "metrics/ValidationState.h"
#include "net/NetAddress.h"
#include "net/NetInterface.h"
#include "os/ExceptionNameTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;

TEST(CommonLibraryTables, ValidationLevels)
{
    const auto fromText = [](std::wstring_view text) { return metrics::ValidationStateFromText(std::wstring(text)); };
    ExpectEnumRows<std::int32_t>({{0, L"Ok"}, {1, L"Warning"}, {2, L"Error"}}, metrics::ValidationStateToText, fromText);
    EXPECT_EQ(metrics::ValidationStateToText(3), L"");
    ExpectTextsRead<std::int32_t>({L"ok", L"", L"Warning "}, fromText, 0);
}

TEST(CommonLibraryTables, RedundancyTextsAndTheirFallbacks)
{
    using namespace Redundancy;
    ExpectEnumRows<ServerRole>({{ServerRole::A, L"A"}, {ServerRole::B, L"B"}}, ServerRoleToString,
                               ServerRoleFromString);
    EXPECT_EQ(ServerRoleToString(static_cast<ServerRole>(2)), L"A");
    ExpectTextsRead<ServerRole>({L"b", L"", L"C"}, ServerRoleFromString, 0);
    ExpectTextsRead<ServerRole>({L"b", L"", L"C"}, ServerRoleFromOptString, std::nullopt);
    EXPECT_EQ(ServerRoleFromOptString(L"A"), ServerRole::A);

    using M = OperationMode;
    ExpectEnumRows<M>({{static_cast<M>(0), L"Offline"}, {static_cast<M>(1), L"Standalone"},
                       {static_cast<M>(2), L"Redundancy"}},
                      OperationModeToString, OperationModeFromString);
    EXPECT_EQ(OperationModeToString(static_cast<M>(3)), L"Invalid");
    ExpectTextsRead<M>({L"Invalid", L"", L"offline"}, OperationModeFromString, 0);

    using S = OperationState;
    ExpectEnumRows<S>({{static_cast<S>(0), L"Inactive"}, {static_cast<S>(1), L"Standby"},
                       {static_cast<S>(2), L"Active"}},
                      OperationStateToString, OperationStateFromString);
    EXPECT_EQ(OperationStateToString(static_cast<S>(-1)), L"Invalid");
    ExpectTextsRead<S>({L"Invalid", L"", L"active"}, OperationStateFromString, 0);

    using C = ConnectionState;
    ExpectEnumRows<C>({{static_cast<C>(0), L"StateDisconnected"},
                       {static_cast<C>(1), L"StateConnectSent"},
                       {static_cast<C>(2), L"WaitConnect"},
                       {static_cast<C>(3), L"StateConnected"}},
                      ConnectionStateToString, ConnectionStateFromString);
    ExpectTextsRead<C>({L"Connected", L""}, ConnectionStateFromString, 0);

    using R = RunningState;
    ExpectEnumRows<R>({{static_cast<R>(0), L"Stopped"},
                       {static_cast<R>(1), L"Selection"},
                       {static_cast<R>(2), L"Standby"},
                       {static_cast<R>(3), L"Active"},
                       {static_cast<R>(4), L"Failure"}},
                      RunningStateToString, RunningStateFromString);
    EXPECT_EQ(RunningStateToString(static_cast<R>(5)), L"Invalid");
    ExpectTextsRead<R>({L"Invalid", L"", L"stopped"}, RunningStateFromString, 4);
}

TEST(CommonLibraryTables, UnitModelsAndLinkStates)
{
    using Vantlink::DeviceType;
    const auto fromText = [](std::wstring_view text) { return Vantlink::DeviceTypeFromString(std::wstring(text)); };
    ExpectEnumRows<DeviceType>({{DeviceType::VX922, L"VX922"}, {DeviceType::VX305, L"VX305"}, {DeviceType::VX3, L"VX3"}},
                               Vantlink::DeviceTypeToString, fromText);
    EXPECT_EQ(Vantlink::DeviceTypeToString(static_cast<DeviceType>(3)), L"");
    ExpectTextsRead<DeviceType>({L"vx3", L"", L"VX30"}, fromText, 0);

    using Vantlink::DeviceState;
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::Disconnected), L"Disconnected");
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::Connected), L"Connected");
    EXPECT_EQ(Vantlink::DeviceStateToString(DeviceState::RtpActive), L"RtpActive");
}

TEST(CommonLibraryTables, ExceptionNames)
{
    const std::map<std::uint32_t, std::string> names = {
        {0x40000005, "SEGMENT_NOTIFICATION"},    {0x80000001, "GUARD_PAGE_VIOLATION"},
        {0x80000002, "DATATYPE_MISALIGNMENT"},   {0xC0000005, "ACCESS_VIOLATION"},
        {0xC0000006, "IN_PAGE_ERROR"},           {0xC0000017, "NO_MEMORY"},
        {0xC000001D, "ILLEGAL_INSTRUCTION"},     {0xC0000026, "INVALID_DISPOSITION"},
        {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},   {0xC000008D, "FLOAT_DENORMAL_OPERAND"},
        {0xC000008E, "FLOAT_DIVIDE_BY_ZERO"},    {0xC000008F, "FLOAT_INEXACT_RESULT"},
        {0xC0000090, "FLOAT_INVALID_OPERATION"}, {0xC0000091, "FLOAT_OVERFLOW"},
        {0xC0000092, "FLOAT_STACK_CHECK"},       {0xC0000093, "FLOAT_UNDERFLOW  "}, // two blanks kept
        {0xC0000094, "INTEGER_DIVIDE_BY_ZERO"},  {0xC0000095, "INTEGER_OVERFLOW"},
        {0xC0000096, "PRIVILEGED_INSTRUCTION"},  {0xC00000FD, "STACK_OVERFLOW"},
        {0xC000013A, "CONTROL_C_EXIT"},
    };
    EXPECT_EQ(os::ExceptionNameTable, names);
    for (const auto& [code, name] : names)
    {
        EXPECT_STREQ(os::GetExceptionName(code), name.c_str()) << std::hex << code;
    }
    EXPECT_STREQ(os::GetExceptionName(0xE06D7363), "UNKNOWN");
    EXPECT_STREQ(os::GetExceptionName(0), "UNKNOWN");
}

TEST(CommonLibraryTables, NetworkAddressAndInterfaceTables)
{
    const auto rows = [](const EnumStringMap<std::int32_t>& table) {
        return std::pair([&table](std::int32_t value) { return table.ToStr(value); },
                         [&table](std::wstring_view text) { return table.FindEnum(text); });
    };
    const auto [familyText, familyValue] = rows(Network::AddressFamilyNames());
    ExpectEnumRows<std::int32_t>({{0, L"Unspecified"}, {1, L"V4"}}, familyText, familyValue);
    const auto [scopeText, scopeValue] = rows(Network::AddressScopeNames());
    ExpectEnumRows<std::int32_t>({{0, L"Abonent"}, {1, L"Host"}, {2, L"Link"}, {3, L"Global"}}, scopeText,
                                 scopeValue);
    const auto [stateText, stateValue] = rows(Network::InterfaceStateNames());
    ExpectEnumRows<std::int32_t>(
        {{-1, L"Undefined"}, {0, L"Down"}, {1, L"NoCarrier"}, {2, L"Dormant"}, {3, L"Running"}}, stateText,
        stateValue);
    const auto [typeText, typeValue] = rows(Network::InterfaceTypeNames());
    ExpectEnumRows<std::int32_t>({{-1, L"Undefined"}, {0, L"Loopback"}, {1, L"Ethernet"}}, typeText, typeValue);
    ExpectTextsRead<std::int32_t>({L"ethernet", L""}, typeValue, std::nullopt);
}
} // namespace
