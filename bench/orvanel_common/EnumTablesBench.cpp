// The start-up enumeration tables against the plainest structures holding
// the same texts: value to text against indexing an array, text to value
// against a std::map find of the same keys, and the one-time cost of
// building every table. Run alone (--benchmark_filter=EnumTables) so that the
// start-up figure is taken before any other benchmark has built the tables.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "audiodevs/VantlinkTypes.h"
#include "brain/Redundancy.h"
#include "core/EnumStringMap.h"
#include "intercom/AudioIoMode.h"
#include "intercom/AuditActionType.h"
#include "intercom/BoardTypes.h"
#include "intercom/ConnectStateRules.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DectTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/SipTypes.h"
#include "intercom/SlotAssignment.h"
#include "intercom/TrunkTypes.h"
#include "metrics/ValidationState.h"
#include "net/NetAddress.h"
#include "net/NetInterface.h"
#include "rest_api/AutomationTypes.h"
#include "rest_api/ConnectionKinds.h"
#include "rest_api/DiagnosticTestTypes.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/GpioData.h"
#include "rest_api/Layout.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/UiLanguage.h"
#include "intercom/UserRoleTexts.h"
#include "rest_client/RequestType.h"

namespace
{
using namespace OrvanelCommon;
using Mode = IntercomOperationMode;

// The loops cast 0 to 17 to a mode and 0 to 35 to a permission, so they need those values to be
// consecutive from zero. A count must follow its enumeration when that changes.
constexpr std::size_t kModes = 18;
constexpr std::size_t kPermissions = 36;

// Touches every table of the client library and the common library once
// (the first touch builds it).
std::size_t TouchEveryTable()
{
    // The summed lengths have no meaning of their own; returning them gives the caller a value
    // that depends on each lookup, so the compiler cannot drop the calls.
    std::size_t sum = 0;
    const auto add = [&sum](const std::wstring& text) { sum += text.size(); };
    // Which enumerator is asked for does not matter, as one lookup is enough to build the whole
    // table. A table left out of this list is missing from the start-up figure.
    add(IntercomConnectionStateToStr(IntercomConnectionState::Off));
    add(IntercomIoModeToStr(IntercomIoMode::Io));
    add(IntercomOperationModeToStr(Mode::Any));
    add(IntercomVoxModeToStr(IntercomVoxMode::OffSpeak));
    add(IntercomTapModeToStr(IntercomTapMode::TapIn));
    add(IntercomRoleToStr(IntercomRole::Default));
    add(IntercomSpeakControlModeToStr(IntercomSpeakControlMode::Auto));
    add(IntercomStateControlModeToStr(IntercomStateControlMode::Classic));
    add(ConnectionSpecialAbilityToStr(EConnectionSpecialAbility::OnAir));
    add(AbonentTypeToStr(AbonentType::Abonent));
    add(NetworkStatusToStr(NetworkStatus::NetConnected));
    add(SipCallStateToStr(SipCallState::NONE));
    add(CallStateToStr(CallState::Initial));
    add(TelHybridStateToStr(TelHybridState::OnAir));
    add(DialogModeToStr(DialogMode::ListeningDialog));
    add(OffOnToStr(OffOn::On));
    add(ManualAutoToStr(ManualAuto::Auto));
    add(IntercomCommutationTypeToStr(IntercomCommutationType::Admin));
    add(PflTypeToStr(PflType::Off));
    add(IntercomConnectionTypeToStr(IntercomConnectionType::GroupConnection));
    add(ConnectionSubtypeToStr(ConnectionSubtype::None));
    add(AudioIoModeToStr(AudioIoMode::MonoIo));
    add(Vx604BoardTypeToStr(Vx604BoardType::AES));
    add(GainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate));
    add(DectRegistrationModeToStr(DectRegistrationMode::Direct));
    add(DectCtrlTypeToStr(DectCtrlType::VX606));
    add(DectAbonentTypeToStr(DectAbonentType::Unit));
    add(IncomingConnectionIndicationToStr(EIncomingConnectionIndication::Off));
    add(PageSwitchingModeToStr(EPageSwitchingMode::Cycle));
    add(IsolatedPageModeToStr(EVx6xxIsolatedPageMode::None));
    add(TapControlModeToStr(TapControlMode::Auto));
    add(SelectorSlotTypeToStr(SelectorSlotType::Source));
    add(DeviceClassToStr(DeviceClass::Hardware));
    add(SipStatusToStr(SipStatus::Online));
    add(CallActionOnBusyToStr(CallActionOnBusyAbonent::Join));
    add(SipTransportTypeToStr(SipTransportType::UDP));
    add(SlotAssignmentKindToStr(SlotAssignmentKind::Slot));
    add(FreeChannelSlotTypeToStr(FreeChannelSlotType::Temporary));
    add(TrunkRoleToStr(TrunkRole::Master));
    add(TrunkOperationModeToStr(TrunkOperationMode::Proxy));
    add(IcomEventLogging::AuditActionTypeToStr(IcomEventLogging::AuditActionType::Logout));
    add(AutomatonTypeToStr(AutomatonType::Full));
    add(AutomationParamTypeToStr(AutomationParamType::DeviceId));
    add(SwitchOperationToStr(SwitchOperation::On));
    add(DirectionToStr(Direction::In));
    add(ConnectionAutoTypeToStr(ConnectionAutoType::Matrix));
    add(SourceTransmissionModeToStr(SourceTransmissionMode::ToAll));
    add(RestApi::DiagnosticTestStateToStr(RestApi::DiagnosticTestState::Passed));
    add(RestApi::DiagnosticTestTypeToStr(RestApi::DiagnosticTestType::Vx601Gpio));
    // Here the accessor returns the table object itself, and the lookup is a separate call on it.
    add(RestApi::ErrorSeverityTexts().ToStr(RestApi::ErrorSeverity::Info));
    add(UserValueToStr(UserValue::True));
    add(ControlFieldModeToStr(ControlFieldMode::Simple));
    add(MonitoredStateToStr(MonitoredState::Monitored));
    add(RestApi::LevelIndicatorTypeTexts().ToStr(RestApi::LevelIndicatorType::Squares));
    add(UiLanguageToStr(UiLanguage::Ru));
    add(UserRoleToStr(UserRole::Admin));
    add(UiPermissionToStr(UiPermission::Servers));
    add(metrics::ValidationStateToText(1));
    add(Redundancy::ServerRoleToString(Redundancy::ServerRole::B));
    add(Redundancy::OperationModeToString(Redundancy::OperationMode::Standalone));
    add(Redundancy::OperationStateToString(Redundancy::OperationState::Active));
    add(Redundancy::ConnectionStateToString(Redundancy::ConnectionState::StateDisconnected));
    add(Redundancy::RunningStateToString(Redundancy::RunningState::Active));
    add(Vantlink::DeviceTypeToString(Vantlink::DeviceType::VX3));
    add(Vantlink::DeviceStateToString(Vantlink::DeviceState::Connected));
    add(Network::AddressFamilyNames().ToStr(1));
    add(Network::AddressScopeNames().ToStr(1));
    add(Network::InterfaceStateNames().ToStr(1));
    add(Network::InterfaceTypeNames().ToStr(1));
    add(RestApi::RequestTypeToStr(1));
    // The request names are looked up from text as well as from value; a name that is not found
    // adds 0 to the sum.
    sum += RestApi::RequestTypeFromStr(L"Login").value_or(0);
    // This map is touched through its size, as it is not asked for a text.
    sum += RestApi::NotifyFactoryMap().size();
    return sum;
}

// One pass over every table while none is built yet: the start-up cost.
void EnumTablesStartup(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of iterations.
    // The static keeps the measurement of the very first call; a plain local would be taken again
    // with the tables already built and replace the start-up cost with that of mere lookups.
    static const double firstTouchUs = [] {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(TouchEveryTable());
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }();
    // By now the tables exist, so the benchmark's own time is that of one lookup pass, and the
    // start-up cost is found in the first_touch_us counter.
    for (auto _ : state)
        benchmark::DoNotOptimize(TouchEveryTable());
    state.counters["first_touch_us"] = firstTouchUs;
}
// Benchmarks run in the order they are registered, so this one must stay ahead of the others here:
// each of them looks up texts and would build tables before the first touch is timed.
BENCHMARK(EnumTablesStartup);

// Copies the texts out of the mode table, so the array and the rebuilt table below hold exactly
// what the accessor returns, at the same index as the value.
std::array<std::wstring, kModes> ModeTexts()
{
    std::array<std::wstring, kModes> texts;
    for (std::size_t i = 0; i < kModes; ++i)
        texts[i] = IntercomOperationModeToStr(static_cast<Mode>(i));
    return texts;
}

void EnumTablesValueToTextTable(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::wstring& text = IntercomOperationModeToStr(static_cast<Mode>(i));
        // The address is handed over, not the string, so no copy of the text enters the time.
        benchmark::DoNotOptimize(&text);
        // Steps through the values and wraps by comparison, which avoids a division in the timed
        // loop: after 17, 17 + 1 equals kModes and i returns to 0. The benchmarks compared with
        // each other step the same way, so this cost is alike on both sides.
        i = i + 1 == kModes ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesValueToTextTable);

// The table object itself, without the accessor's call and its first-use
// check.
void EnumTablesValueToTextTableObject(benchmark::State& state)
{
    const std::array<std::wstring, kModes> texts = ModeTexts();
    std::map<Mode, std::wstring> rows;
    for (std::size_t i = 0; i < kModes; ++i)
        rows.emplace(static_cast<Mode>(i), texts[i]);
    // Built once before the loop from rows that are then given up by the move. Being a local
    // object, it is reached directly, so the difference from EnumTablesValueToTextTable is the
    // price of going through the accessor.
    const EnumStringMap<Mode> table(std::move(rows));
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::wstring& text = table.ToStr(static_cast<Mode>(i));
        benchmark::DoNotOptimize(&text);
        i = i + 1 == kModes ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesValueToTextTableObject);

// The lower bound for value to text: an index into an array, with no test of the value.
void EnumTablesValueToTextArray(benchmark::State& state)
{
    // Static, so repeated calls of the benchmark reuse the copies; they are made before the loop
    // starts and are not timed.
    static const std::array<std::wstring, kModes> texts = ModeTexts();
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::wstring& text = texts[i];
        benchmark::DoNotOptimize(&text);
        i = i + 1 == kModes ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesValueToTextArray);

// The same measurement over 36 values instead of 18, which shows whether the lookup time depends
// on the size of the table.
void EnumTablesValueToTextPermissionsTable(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::wstring& text = UiPermissionToStr(static_cast<UiPermission>(i));
        benchmark::DoNotOptimize(&text);
        i = i + 1 == kPermissions ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesValueToTextPermissionsTable);

void EnumTablesValueToTextPermissionsArray(benchmark::State& state)
{
    // Filled in value order from 0, so the index of a text is its permission's value, as the loop
    // below assumes.
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> all;
        for (std::size_t i = 0; i < kPermissions; ++i)
            all.push_back(UiPermissionToStr(static_cast<UiPermission>(i)));
        return all;
    }();
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::wstring& text = texts[i];
        benchmark::DoNotOptimize(&text);
        i = i + 1 == kPermissions ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesValueToTextPermissionsArray);

// The texts looked up, names and second names of the operation modes alike.
const std::vector<std::wstring>& LookedUpTexts()
{
    // 18 names followed by 5 second names, 23 texts in all. Both text to value benchmarks walk
    // this one list, so they look up the same keys in the same order.
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> all;
        for (std::size_t i = 0; i < kModes; ++i)
            all.push_back(IntercomOperationModeToStr(static_cast<Mode>(i)));
        for (const wchar_t* alias : {L"AlwaysListen", L"Dialog", L"OnlyListen", L"OnlySpeak", L"Mute"})
            all.emplace_back(alias);
        return all;
    }();
    return texts;
}

// The time is an average over the 23 texts, short and long, names and second names together.
void EnumTablesTextToValueTable(benchmark::State& state)
{
    const std::vector<std::wstring>& texts = LookedUpTexts();
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(IntercomOperationModeFromStr(texts[i]));
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesTextToValueTable);

void EnumTablesTextToValueStdMap(benchmark::State& state)
{
    const std::vector<std::wstring>& texts = LookedUpTexts();
    std::map<std::wstring, Mode, std::less<>> map;
    // The map takes its values from the table under test, so both give the same answers. The
    // result is dereferenced without a test, so each text in the list must be one the table knows.
    for (const std::wstring& text : texts)
        map.emplace(text, *IntercomOperationModeFromStr(text));
    std::size_t i = 0;
    for (auto _ : state)
    {
        const auto found = map.find(texts[i]);
        // Each text looked up was put into the map above, so the fallback is not reached; the test
        // stays in the time as part of using a find.
        benchmark::DoNotOptimize(found == map.end() ? Mode::ForcedOff : found->second);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesTextToValueStdMap);

const std::vector<std::wstring>& RequestNames()
{
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> all;
        // Both ends are included. A number without a name is skipped, so positions in the list
        // need not match the request types.
        for (int type = RestApi::kFirstRequestType; type <= RestApi::kLastRequestType; ++type)
            if (auto name = RestApi::FindRequestTypeName(type))
                all.push_back(*name);
        return all;
    }();
    return names;
}

void EnumTablesRequestNameToTypeTable(benchmark::State& state)
{
    // Fetched before the loop, so collecting the names on a first call is not timed.
    const std::vector<std::wstring>& names = RequestNames();
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(RestApi::RequestTypeFromStr(names[i]));
        i = i + 1 == names.size() ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesRequestNameToTypeTable);

void EnumTablesRequestNameToTypeStdMap(benchmark::State& state)
{
    const std::vector<std::wstring>& names = RequestNames();
    // Filled before the loop with the names the table benchmark looks up. Each name was itself
    // read from the request types and must translate back to one, as the result is dereferenced
    // untested.
    std::map<std::wstring, int, std::less<>> map;
    for (const std::wstring& name : names)
        map.emplace(name, *RestApi::RequestTypeFromStr(name));
    std::size_t i = 0;
    for (auto _ : state)
    {
        const auto found = map.find(names[i]);
        // The 0 stands for a name that is not found, which cannot happen here because the map was
        // filled from the same list.
        benchmark::DoNotOptimize(found == map.end() ? 0 : found->second);
        i = i + 1 == names.size() ? 0 : i + 1;
    }
}
BENCHMARK(EnumTablesRequestNameToTypeStdMap);
} // namespace
