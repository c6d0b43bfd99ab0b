// The conversions between the system's enumerations and the interface's
// twins: every pair both ways, the pairs dropped as duplicates, and the
// defaults of values without a pair.

#include "qtsupport/UiEnumTables.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;
using Pairs = std::vector<std::pair<long long, long long>>;
using Values = std::vector<long long>;

// Widens a table value to long long so that each table can be checked against plain integers. An
// enumeration goes through its underlying type, which keeps the sign: -1 in a signed 32-bit
// enumeration stays -1, while the same bits in an unsigned one read as 4294967295. A value that is
// already a plain number takes the other branch.
template <class E> long long Number(const E& value)
{
    // The test has to be constexpr: std::underlying_type_t does not compile for a type that is no
    // enumeration, and only if constexpr leaves the unchosen branch uninstantiated.
    if constexpr (std::is_enum_v<E>)
        return static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    else
        return static_cast<long long>(value);
}

// `pairs` are the table's pairs after duplicates were dropped; values in
// `noPairFirst` / `noPairSecond` convert to the defaults.
template <class A, class B>
void ExpectTable(const char* name, const EnumTable<A, B>& table, const Pairs& pairs, long long defaultFirst,
                 long long defaultSecond, const Values& noPairFirst, const Values& noPairSecond)
{
    // Every table fails on the same few lines below, so the trace is what names the table in a
    // failure message.
    SCOPED_TRACE(name);
    // The loops look up only the listed values, so a pair that the table holds beyond the list
    // shows up here as a wrong size.
    EXPECT_EQ(table.Size(), pairs.size());
    // Each pair is looked up from both sides: for {3, 2} in the device types Convert(3) must give
    // 2 and Find(2) must give 3. A value listed twice with different partners could not pass.
    for (const auto& [first, second] : pairs)
    {
        EXPECT_EQ(Number(table.Convert(static_cast<A>(first))), second) << "first " << first;
        EXPECT_EQ(Number(table.Find(static_cast<B>(second))), first) << "second " << second;
    }
    // Convert falls back to the default second value, Find in the next loop to the default first
    // one. The two arguments are easy to swap: DECT registration passes 0 and 2, so Convert(3)
    // gives 2 and Find(3) gives 0.
    for (const long long first : noPairFirst)
    {
        EXPECT_EQ(Number(table.Convert(static_cast<A>(first))), defaultSecond) << "unpaired first " << first;
    }
    for (const long long second : noPairSecond)
    {
        EXPECT_EQ(Number(table.Find(static_cast<B>(second))), defaultFirst) << "unpaired second " << second;
    }
    // An absent optional has to end in the same default as an unpaired first value.
    EXPECT_EQ(Number(table.ConvertOpt(std::nullopt)), defaultSecond);
}

// Pairs each value with itself, for tables whose two sides share the numbering. The order of the
// values does not matter, because ExpectTable looks up each pair on its own.
Pairs Same(std::initializer_list<long long> values)
{
    Pairs pairs;
    for (const long long value : values)
        pairs.emplace_back(value, value);
    return pairs;
}

// Both ends are included: SameRange(0, 6) gives seven pairs. With last below first the result is
// empty.
Pairs SameRange(long long first, long long last)
{
    Pairs pairs;
    for (long long value = first; value <= last; ++value)
        pairs.emplace_back(value, value);
    return pairs;
}

TEST(UiEnumTables, DevicesAndTheirSettings)
{
    // The two numberings drift apart, so a plain cast would be wrong: 2 pairs with 23 and 21 with
    // 15. First values 9, 10, 11 and 28 have no pair, and 25 lies one past the last second value.
    ExpectTable("device type", DeviceTypeTable(),
                {{0, 0},   {1, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 6},   {8, 7},   {12, 8},
                 {13, 9},  {14, 10}, {15, 11}, {16, 12}, {17, 13}, {18, 14}, {21, 15}, {19, 16}, {20, 17},
                 {22, 18}, {23, 19}, {24, 20}, {25, 21}, {26, 22}, {2, 23},  {27, 24}},
                0, 0, {9, 10, 11, 28}, {25});
    // The states are rotated, and the two defaults are not each other's twins: Convert(3) gives 0,
    // the twin of 2, while Find(3) gives 0, the twin of 1.
    ExpectTable("device connection state", DeviceConnectionStateTable(), {{0, 1}, {1, 2}, {2, 0}}, 0, 0, {3, -1},
                {3});
    ExpectTable("RTP stream state", RtpStreamStateTable(), Same({-1, 0, 1, 2}), 0, 0, {3, -2}, {3});
    ExpectTable("codec", AudioCodecTypeTable(), Same({3, 7, 11, 15, 27, 28}), 0, 0, {1, 26, 29}, {0, 4});
    ExpectTable("resampler", AudioResamplerTypeTable(), Same({-1, 0, 1, 2, 3, 4, 5, 6, 7}), 0, 0, {8, -2}, {8});
    ExpectTable("payload protocol version", RtpPayloadProtocolVersionTable(), Same({0, 1, 2, 3, 4, 5}), 0, 0, {6},
                {6});
    ExpectTable("streaming protocol", StreamingProtocolTable(), Same({0, 1}), 0, 0, {2}, {2});
    // 1 has no partner on either side and falls back to 0 both ways, while 2, 3 and 4 change
    // places.
    ExpectTable("stretch buffer", StretchBufferTypeTable(), {{0, 0}, {4, 2}, {2, 3}, {3, 4}}, 0, 0, {1, 5}, {1, 5});
    // The default 0 belongs to no pair here, so an unpaired value comes out as a number outside
    // the table: Convert(2050) gives 0, not one of 2048, 2049 or 2051.
    ExpectTable("Opus application", OpusAppTypeTable(), Same({2048, 2049, 2051}), 0, 0, {2050, 0}, {2050});
    ExpectTable("Opus bandwidth", OpusBandwidthTable(), Same({1101, 1102, 1103, 1104, 1105}), 0, 0, {1100, -1000},
                {1106});
    ExpectTable("Opus frame size", OpusFrameSizeTable(),
                {{5001, 0}, {5002, 1}, {5003, 2}, {5004, 3}, {5005, 4}, {5006, 5}, {5007, 6}, {5008, 7}, {5009, 8},
                 {5000, 9}},
                0, 0, {4999, 5010}, {10});
    ExpectTable("media service", MerivoServiceTypeTable(), Same({0, 1, 2, 10, 3, 4, 6, 5, 8, 9}), 0, 0, {7, 11},
                {7});
    ExpectTable("VX-604 board", Vx604BoardTypeTable(), SameRange(0, 6), 0, 0, {7}, {7});
    ExpectTable("microphone gain mode", Vx604MicBoardGainAdjustingModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    // "Unknown" shows as Undefined; Undefined goes back as Roaming.
    ExpectTable("DECT registration", DectRegistrationModeTable(), Same({0, 1}), 0, 2, {2, 3}, {2, 3});
    ExpectTable("DECT controller", DectCtrlTypeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("DECT abonent", DectAbonentTypeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("VX-601 mode", Vx601ModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("trunk operation mode", TrunkOperationModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    // The fallback is 2 in both directions, not 0: an unpaired role such as 5 must not turn into
    // 0, which is a paired role of its own.
    ExpectTable("trunk role", TrunkRoleTable(), Same({0, 1, 2}), 2, 2, {5, -1}, {3});
    ExpectTable("incoming indication", IncomingConnectionIndicationTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("device class", DeviceClassTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("page switching", PageSwitchingModeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("isolated page", IsolatedPageModeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("tap control", TapControlModeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
}

TEST(UiEnumTables, Abonents)
{
    ExpectTable("audio io mode", AudioIoModeTable(), {{0, 0}, {7, 1}, {5, 2}, {6, 3}, {11, 4}, {9, 5}, {10, 6}}, 0, 0,
                {1, 3, 8}, {7});
    ExpectTable("noise reduction", NoiseReductionLevelTable(), Same({0, 1, 2, 3}), 0, 0, {4}, {4});
    ExpectTable("service tap", ServiceTapModeTable(), {{1, 1}, {2, 2}, {3, 3}, {7, 4}}, 0, 0, {5, 0}, {0, 5});
    ExpectTable("test mode", TestModeTable(), SameRange(0, 12), 0, 0, {13}, {13});
    // The numbers are shifted by one, which leaves 0 on the second side unpaired. It does not
    // survive a round trip: Find(0) gives the default 0, and Convert(0) gives 1.
    ExpectTable("SIP status", SipStatusTable(), {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 0, 0, {5}, {0, 6});
    ExpectTable("busy action", CallActionOnBusyAbonentTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("free channel slot", FreeChannelSlotTypeTable(), {{0, 1}, {1, 0}, {2, 2}}, 0, 0, {3}, {3});
}

TEST(UiEnumTables, ConnectionsAndTheirAbonents)
{
    ExpectTable("connection type", IntercomConnectionTypeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("commutation type", IntercomCommutationTypeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("connection subtype", IntercomConnectionSubtypeTable(), SameRange(0, 4), 0, 0, {5}, {5});
    ExpectTable("source transmission", SourceTransmissionModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("conference mode", TelHybridConferenceModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("automatic hang-up", TelephoneHybridCallAutoHangupTable(), Same({0, 1}), 0, 0, {2}, {2});
    // The shift by one breaks at 5 and 6: 5 goes to 7 and 6 stays 6. From 7 on it holds again, so
    // the loop appends 7 to 8 up to 17 to 18, which makes 18 pairs in all.
    Pairs modes = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 6}, {5, 7}};
    for (long long mode = 7; mode <= 17; ++mode)
        modes.emplace_back(mode, mode + 1);
    ExpectTable("operation mode", IntercomOperationModeTable(), modes, 0, 0, {18, -1}, {0, 19});
    ExpectTable("abonent type", AbonentTypeTable(), Same({0, 1}), 0, 0, {2}, {2});
    // Disabled has no twin: it shows as Undefined, and Undefined goes back as
    // Disabled.
    ExpectTable("connection state", IntercomConnectionStateTable(), {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 240, 0,
                {240, 5}, {0, 6});
    ExpectTable("io mode", IntercomIoModeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("role", IntercomRoleTable(), SameRange(0, 11), 0, 0, {12}, {12});
    ExpectTable("speak control", IntercomSpeakControlModeTable(), Same({0, 1, 2, 3}), 3, 3, {4}, {4});
    ExpectTable("state control", IntercomStateControlModeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("tap mode", IntercomTapModeTable(), {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {7, 4}}, 0, 0, {0, 4, 6}, {5});
    ExpectTable("VOX mode", IntercomVoxModeTable(), {{512, 0}, {768, 1}, {513, 2}, {769, 3}, {516, 4}, {772, 5}}, 0, 0,
                {514, 0}, {6});
    ExpectTable("special ability", ConnectionSpecialAbilityTable(),
                {{0, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}}, 0, 0, {1, 2, 11}, {9});
    ExpectTable("PFL", PflTypeTable(), SameRange(0, 9), 0, 0, {10}, {10});
}

TEST(UiEnumTables, UsersAutomationLogsAndDiagnostics)
{
    ExpectTable("user role", UserRoleTable(), Same({0, 1, 3, 2}), 0, 0, {4}, {4});
    ExpectTable("language", UiLanguageTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("user value", UserValueTable(), {{-1, 0}, {0, 1}, {1, 2}}, 0, 0, {2, -2}, {3});
    Pairs parameters = SameRange(0, 10);
    parameters.emplace_back(11, 12);
    // The interface's UiDeviceId has no twin and goes back as Undefined.
    ExpectTable("automation parameter", AutomationParameterTypeTable(), parameters, 0, 0, {12}, {11, 13});
    ExpectTable("automaton", AutomatonTypeTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("audit action", AuditActionTypeTable(), SameRange(0, 10), 0, 0, {11}, {11});
    ExpectTable("spectrum window", AudioSpectrumAnalyzerWindowTypeTable(), SameRange(0, 10), 0, 0, {11}, {11});
    ExpectTable("diagnostic test", DiagnosticTestTypeTable(), SameRange(0, 22), 0, 0, {23}, {23});
    ExpectTable("diagnostic state", DiagnosticTestStateTable(), SameRange(0, 5), 0, 0, {6, -1}, {6, -1});
    ExpectTable("sine detector", SinusDetectorCheckStateTable(), SameRange(0, 5), 0, 0, {6}, {6});
}

TEST(UiEnumTables, ServersTheApplicationAndTheInterface)
{
    ExpectTable("server role", ServerRedundancyRoleTable(), Same({0, 1}), 0, 0, {2}, {2});
    ExpectTable("server state", ServerRedundancyStateTable(), Same({0, 1, 2}), 0, 0, {3, -1}, {3});
    ExpectTable("running mode", ServerRunningModeTable(), Same({0, 1, 2}), 0, 0, {3}, {3});
    ExpectTable("redundancy link", RedundancyConnectionStateTable(), Same({0, 1, 2, 3}), 0, 0, {4}, {4});
    ExpectTable("graphics", QtQuickBackendTable(), {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {8, 4}}, 0, 0, {2, 5, 6}, {5});

    // A saved Direct3D choice cannot run here: the platform's default instead.
    EXPECT_EQ(GraphicsApiForBackend(QtQuickBackend::Default), 0);
    EXPECT_EQ(GraphicsApiForBackend(QtQuickBackend::Software), 1);
    EXPECT_EQ(GraphicsApiForBackend(QtQuickBackend::OpenGL), 3);
    // The table pairs the Direct3D backends with 4 and 8, but this function gives 0 for both, so a
    // Find on the table cannot replace it.
    EXPECT_EQ(GraphicsApiForBackend(QtQuickBackend::Direct3D11), 0);
    EXPECT_EQ(GraphicsApiForBackend(QtQuickBackend::Direct3D12), 0);
    EXPECT_EQ(GraphicsApiForBackend(static_cast<QtQuickBackend>(9)), 0);

    // One side of this table is text, which ExpectTable's integer casts cannot handle, so its
    // pairs are checked by hand. The match is case-sensitive: "out" finds no pair and yields the
    // default Io, not Out.
    const auto& io = IntercomIoModeTextTable();
    EXPECT_EQ(io.Convert(QStringLiteral("Io")), IntercomIoMode::Io);
    EXPECT_EQ(io.Convert(QStringLiteral("In")), IntercomIoMode::In);
    EXPECT_EQ(io.Convert(QStringLiteral("Out")), IntercomIoMode::Out);
    EXPECT_EQ(io.Convert(QStringLiteral("out")), IntercomIoMode::Io);
    EXPECT_EQ(io.Find(IntercomIoMode::Out), QStringLiteral("Out"));
    EXPECT_EQ(io.Find(static_cast<IntercomIoMode>(3)), QString());
}

// With so few pairs the defaults carry these tables. For the metrics 0 is unpaired on both sides
// and still converts to 0, which is why the expected size is 2 and not 3.
TEST(UiEnumTables, AdministratorViews)
{
    // Ok, and levels without a pair, show as Ok; the caller shows None for a
    // metric without a verdict.
    ExpectTable("metrics validation", MetricsValidationTable(), {{1, 1}, {2, 2}}, 0, 0, {0, 3, -1}, {0, 3});
    // Only Auto passes; 2 or -1 from a record shows Manual.
    ExpectTable("air switch", AirSwitchModeTable(), {{1, 1}}, 0, 0, {0, 2, -1}, {0, 2});
}
} // namespace
