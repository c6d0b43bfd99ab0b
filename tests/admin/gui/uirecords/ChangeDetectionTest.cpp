#include "RecordTestSupport.h"

#include "rest_api/Abonent.h"
#include "rest_api/Device.h"
#include "uirecords/AbonentData.h"
#include "uirecords/DeviceData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using namespace OrvanelCommon::Ui;

// One edge case: a record, the same record changed, and whether the two
// still compare equal (the inequality must say the opposite).
struct Case
{
    std::string name;
    std::function<std::pair<bool, bool>()> compare;
    bool equal;
};

template <class Record>
Case Changed(std::string name, const Record& record, std::function<void(Record&)> change, bool equal)
{
    return {std::move(name),
            [record, change]
            {
                Record changed = record;
                change(changed);
                return std::pair(changed == record, changed != record);
            },
            equal};
}

AbonentData SipAbonent()
{
    const auto record = uirecordtest::ReadRecord<RestApi::Abonent>(
        L"{\"Id\":\"a1\",\"DeviceId\":\"d1\",\"InGain\":1.5,\"Title\":\"t\",\"DynamicPartners\":[\"p1\",\"p2\"],"
        L"\"SinDetectorConfig\":{\"Active\":true},\"SipProxySpecific\":{\"ProxiesList\":[\"a\",\"b\"]}}");
    return AbonentData(record, DeviceType::SipProxy);
}

DeviceData Vx612Device()
{
    const auto record =
        uirecordtest::ReadRecord<RestApi::Device>(L"{\"Id\":\"d1\",\"Type\":\"VX612\",\"Vx612Specific\":{}}");
    return DeviceData(record, 0);
}

Vx612Data& Vx612Of(DeviceData& device)
{
    return std::get<kDeviceVx612>(device.specific);
}

std::vector<Case> Cases()
{
    using A = AbonentData;
    using D = DeviceData;
    const A abonent = SipAbonent();
    const D device = Vx612Device();
    std::vector<Case> cases = {
        // Abonents: the run-time state never makes two records differ.
        Changed<A>("abonent pfl type", abonent, [](A& d) { d.pflType = PflType::Dialog; }, true),
        Changed<A>("abonent vu levels and icon", abonent,
                   [](A& d)
                   {
                       d.inVu = -3.0f;
                       d.outVu = -4.0f;
                       d.inVuStereoSecond = -5.0f;
                       d.outVuStereoSecond = 0.0f;
                       d.vuIcon = VuIconValue::Muted;
                   },
                   true),
        Changed<A>("abonent availability", abonent, [](A& d) { d.available = !d.available; }, true),
        Changed<A>("abonent work error", abonent,
                   [](A& d)
                   {
                       d.workError = true;
                       d.workErrorDesc = QStringLiteral("broken");
                   },
                   true),
        Changed<A>("abonent control and specific icon", abonent,
                   [](A& d)
                   {
                       d.controlled = true;
                       d.specificIcon = SpecificIcon::SipOnline;
                   },
                   true),
        Changed<A>("abonent identity and audio io", abonent,
                   [](A& d)
                   {
                       d.abonentId = QStringLiteral("x");
                       d.deviceId = QStringLiteral("y");
                       d.audioIoMode = AudioIoMode::MonoIn;
                       d.audioIoNum = 5;
                   },
                   true),
        Changed<A>("abonent sine detector", abonent, [](A& d) { d.sinDetectorConfig.reset(); }, true),
        Changed<A>("abonent gain by 1e-10", abonent, [](A& d) { d.inGain = static_cast<float>(d.inGain + 1e-10); }, true),
        Changed<A>("abonent gain by 0.01", abonent, [](A& d) { d.inGain += 0.01f; }, false),
        Changed<A>("abonent out gain NaN", abonent, [](A& d) { d.outGain = std::numeric_limits<float>::quiet_NaN(); },
                   false),
        Changed<A>("abonent matrix other than IFB", abonent,
                   [](A& d) { d.matrices[L"M2"] = RestApi::AbonentMatrixRole{true, true}; }, true),
        Changed<A>("abonent IFB source", abonent,
                   [](A& d) { d.matrices[L"IFB"] = RestApi::AbonentMatrixRole{true, false}; }, false),
        Changed<A>("abonent IFB destination", abonent,
                   [](A& d) { d.matrices[L"IFB"] = RestApi::AbonentMatrixRole{false, true}; }, false),
        Changed<A>("abonent IFB entry with both flags off", abonent,
                   [](A& d) { d.matrices[L"IFB"] = RestApi::AbonentMatrixRole{}; }, true),
        Changed<A>("abonent dynamic partners swapped", abonent,
                   [](A& d) { d.dynamicPartners = {QStringLiteral("p2"), QStringLiteral("p1")}; }, true),
        Changed<A>("abonent dynamic partner added", abonent,
                   [](A& d) { d.dynamicPartners.insert(QStringLiteral("p3")); }, false),
        Changed<A>("abonent sip proxies swapped", abonent,
                   [](A& d)
                   {
                       std::get<kAbonentSipProxySpecific>(d.specific).sipProxies = {QStringLiteral("b"),
                                                                                    QStringLiteral("a")};
                   },
                   false),
        Changed<A>("abonent sip number checked", abonent,
                   [](A& d)
                   {
                       std::get<kAbonentSipProxySpecific>(d.specific).sipNumbers = {
                           SipNumberData(QStringLiteral("1"), true)};
                   },
                   false),
        Changed<A>("abonent title", abonent, [](A& d) { d.title = QStringLiteral("u"); }, false),
        Changed<A>("abonent auto-mute level", abonent, [](A& d) { d.globalAutoMuteLevelDb = -21.0f; }, false),
        Changed<A>("abonent noise gate delay", abonent, [](A& d) { d.noiseGateDelayMs = 10.0f; }, false),
        Changed<A>("abonent vox count", abonent, [](A& d) { d.signalDeactivationCount = 1; }, false),
        Changed<A>("abonent database logging", abonent, [](A& d) { d.enableDBLogging = false; }, false),
        Changed<A>("abonent specific alternative", abonent,
                   [](A& d) { d.specific.emplace<kAbonentMappedAbonentId>(); }, false),
        Changed<A>("abonent block where there was none", A{},
                   [](A& d) { d.specific.emplace<kAbonentMappedAbonentId>(); }, false),

        // Devices: the run-time state and the uptime text never make two
        // records differ.
        Changed<D>("device diagnostic state", device,
                   [](D& d) { d.diagnosticState = Diagnostic::EDeviceDiagnosticState::InProcessAnother; }, true),
        Changed<D>("device uptime text", device, [](D& d) { d.deviceUptime = QStringLiteral("1sec. "); }, true),
        Changed<D>("device derived part", device,
                   [](D& d)
                   {
                       d.vuIcon = VuIconValue::Muted;
                       d.workError = true;
                       d.workErrorDesc = QStringLiteral("e");
                       d.controlled = true;
                       d.vx6xxRemoteControlled = true;
                       d.testModeAboAggregated = ETestMode::Tone;
                       d.pflTypeAboAggregated = PflType::Listen;
                       d.audioIoCount = 4;
                       d.buildVersion = QStringLiteral("2");
                       d.deviceId = QStringLiteral("other");
                   },
                   true),
        Changed<D>("device current free-channel abonent", device,
                   [](D& d) { Vx612Of(d).currentFreeChannelAbonentId = QStringLiteral("a"); }, true),
        Changed<D>("device headset microphone range", device, [](D& d) { Vx612Of(d).headsetMicGainRange.max = 6.0f; },
                   false),
        Changed<D>("device menu item", device, [](D& d) { Vx612Of(d).systemMenuItem = false; }, false),
        Changed<D>("device panel page", device, [](D& d) { Vx612Of(d).currentPage = 1; }, false),
        Changed<D>("device stretch buffer arguments", device,
                   [](D& d) { d.rtpQueueParams.stretchBufferParams.args = L"x"; }, false),
        Changed<D>("device connection time", device, [](D& d) { d.deviceConnectionTime = 1; }, false),
        Changed<D>("device board revision", device, [](D& d) { d.vx6xxBoardRevision = 2; }, false),
        Changed<D>("device codec parameters", device, [](D& d) { d.codecParameters.emplace<2>(); }, false),
        Changed<D>("device error text", device, [](D& d) { d.errorMsg = QStringLiteral("e"); }, false),
        Changed<D>("device vox level", device, [](D& d) { d.signalActivationLevel = -1.0f; }, false),
    };

    // Specific blocks and parts on their own.
    const std::vector<SipTransportInfoData> one{SipTransportInfoData{}};
    cases.push_back(Changed<DeviceSpecificData>(
        "sip transport list with a prefix", DeviceSpecificData(std::in_place_index<kDeviceSipProxySpecific>, one),
        [](DeviceSpecificData& d) { std::get<kDeviceSipProxySpecific>(d).emplace_back(); }, false));
    cases.push_back(Changed<DeviceSpecificData>(
        "sip transport port", DeviceSpecificData(std::in_place_index<kDeviceSipProxySpecific>, one),
        [](DeviceSpecificData& d) { std::get<kDeviceSipProxySpecific>(d)[0].port = 5070; }, false));
    cases.push_back(Changed<Vx601Data>("vx601 amplifier by 1e-10", Vx601Data{},
                                       [](Vx601Data& d) { d.programModeAmplifier = 1e-10f; }, true));
    cases.push_back(Changed<Vx601Data>("vx601 amplifier by 0.01", Vx601Data{},
                                       [](Vx601Data& d) { d.programModeAmplifier = 0.01f; }, false));
    cases.push_back(Changed<Vx616SData>("vx616s layouts", Vx616SData{},
                                        [](Vx616SData& d) { d.layouts[QStringLiteral("L")]; }, false));
    cases.push_back(Changed<Vx632Data>("vx632 occupied slots", Vx632Data{},
                                       [](Vx632Data& d) { d.occupiedSlots[L"k"].slotNumbers.insert(3); }, false));
    cases.push_back(Changed<Vx632Data>("vx632 row states", Vx632Data{},
                                       [](Vx632Data& d) { d.abonentsRowStates.emplace_back(); }, false));
    cases.push_back(Changed<Vx632Data>("vx632 current free-channel abonent", Vx632Data{},
                                       [](Vx632Data& d) { d.currentFreeChannelAbonentId = QStringLiteral("a"); }, true));
    cases.push_back(Changed<DeviceBoardInfo>("board info presence", DeviceBoardInfo{},
                                             [](DeviceBoardInfo& d) { d.presence = true; }, false));
    cases.push_back(Changed<DeviceBoardInfo>("board info registration mode", DeviceBoardInfo{},
                                             [](DeviceBoardInfo& d) { d.dectRegMode = DectRegistrationMode::Direct; },
                                             false));
    cases.push_back(Changed<AbonentVx604SpecificData>(
        "vx604 microphone block present", AbonentVx604SpecificData{},
        [](AbonentVx604SpecificData& d) { d.micBoard.emplace(); }, false));
    cases.push_back(Changed<AbonentDectSpecificData>(
        "dect isolated channel mode", AbonentDectSpecificData{},
        [](AbonentDectSpecificData& d) { d.isolatedChannelModeEnabled = true; }, false));
    cases.push_back(Changed<OpusCodecParamsData>(
        "opus channel mapping byte", OpusCodecParamsData{},
        [](OpusCodecParamsData& d) { d.channelMapping = {1}; }, false));
    cases.push_back(Changed<CompressedPcmCodecParamsData>(
        "compressed pcm threshold NaN", CompressedPcmCodecParamsData{},
        [](CompressedPcmCodecParamsData& d) { d.thresholdDb = std::numeric_limits<float>::quiet_NaN(); }, false));
    cases.push_back(Changed<CompressedPcmCodecParamsData>(
        "compressed pcm maximum length", CompressedPcmCodecParamsData{},
        [](CompressedPcmCodecParamsData& d) { d.maxEncodedLength = 1; }, false));
    return cases;
}

TEST(UiRecordChangeDetection, EdgeCases)
{
    for (const Case& c : Cases())
    {
        const auto [equal, unequal] = c.compare();
        EXPECT_EQ(equal, c.equal) << c.name;
        EXPECT_EQ(unequal, !c.equal) << c.name;
    }
}
} // namespace
