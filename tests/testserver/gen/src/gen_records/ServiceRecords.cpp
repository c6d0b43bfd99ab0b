/*
 * Builds the server-wide records as JSON objects from constants, planned ids and draws from the
 * caller's generator. The builders keep no state between calls; their records agree with each
 * other through the plan, whose ids they refer to, and through the one address table that server
 * configurations and trunks both read. Where an argument selects an entry of the plan, the caller
 * must pass a position that exists there. The order of the draws is part of the result, since each
 * one shifts the values drawn later.
 */
#include "gen_records/ServiceRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/EnumTexts.h"
#include "gen_records/SharedRecords.h"

#include <algorithm>
#include <string>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// Gives a buffer type and an argument text such as "n=7". The braces are evaluated from left to
// right, so the type is always drawn before the number.
json StretchParams(SplitMix64& rng)
{
    return json{{"Type", texts::Pick(rng, texts::kStretchBufferTypes)}, {"Args", "n=" + std::to_string(rng.Between(1, 9))}};
}

} // namespace

// The server number indexes the address table directly, so only 0 and 1 are valid. It affects just
// IpAddrs and RedundancyRole; the other members are constants or draws.
json MakeServerConfig(int server, SplitMix64& rng)
{
    json config = json::object();
    config["IpAddrs"] = json::array({kServerAddresses[server][0], kServerAddresses[server][1]});
    // Only the first ten characters are kept, which is the length of a date written as yyyy-mm-dd
    // without its time.
    config["Version"] = json{{"BuildVersion", VersionText(rng, true)}, {"BuildDate", DateTimeText(rng).substr(0, 10)}};
    config["RtpPortMin"] = 11000;
    config["RtpPortMax"] = 12000;
    config["SessionTimeout"] = 180;
    config["SessionRtpPacketLength"] = 10;
    // Both servers' paths go into each configuration, whichever server it is built for.
    config["LogShareParams"] = json{{"Server1OperationLogPath", "/srv/orvanel/A/operation"},
                                    {"Server2OperationLogPath", "/srv/orvanel/B/operation"},
                                    {"Server1AudioLogPath", "/srv/orvanel/A/audio"},
                                    {"Server2AudioLogPath", "/srv/orvanel/B/audio"}};
    config["LevelIndicatorsConfig"] = json{{"IndicatorType", "Squares"}, {"MaxLevel", 12}, {"MinLevel", -52}};
    // Each key gets a queue of its own with fresh draws, so the seven queues differ. A new key in
    // the middle of the list shifts the draws of the queues after it.
    for (const char* key : {"DeviceRtpQueueParams", "SessionRtpQueueParams", "DesktopRtpQueueParams",
                            "Vx6xxRtpQueueParams", "SipProxyRtpQueueParams", "IngestRtpQueueParams", "TrunkRtpQueueParams"})
    {
        json queue = json::object();
        // The two delay ranges meet at 30, so RecvDelay can't exceed RecvDelayMax: the tightest
        // case is 30 for both.
        queue["RecvDelayMax"] = rng.Between(30, 200);
        queue["RecvDelay"] = rng.Between(5, 30);
        queue["StretchBufferParams"] = StretchParams(rng);
        config[key] = std::move(queue);
    }
    config["StretchBufferBaseParams"] = StretchParams(rng);
    config["DevicesDiagnosticMode"] = false;
    config["DisableAutoGainControl"] = rng.Chance(50);
    // The same four addresses appear in the configurations of both servers. A reader tells which
    // pair is the server's own from RedundancyRole or IpAddrs.
    config["RedundancyIpAddrA0"] = kServerAddresses[0][0];
    config["RedundancyIpAddrA1"] = kServerAddresses[0][1];
    config["RedundancyIpAddrB0"] = kServerAddresses[1][0];
    config["RedundancyIpAddrB1"] = kServerAddresses[1][1];
    config["RedundancyPort"] = 7001;
    config["RedundancySecureTCP"] = true;
    config["RedundancyRole"] = server == 0 ? "A" : "B";
    config["OperationMode"] = "Redundancy";
    config["AsyncPacketsPostProcessing"] = rng.Chance(50);
    // The explicit json::array keeps this a list of Key and Value objects. The inner braces become
    // objects because the library reads a brace list of pairs that start with a string as an
    // object.
    config["Properties"] = json::array({json{{"Key", "Site"}, {"Value", PlaceName(rng)}},
                                        json{{"Key", "Rack"}, {"Value", std::to_string(rng.Between(1, 40))}}});
    return config;
}

// Takes no generator, so the state is the same in every run. The two records mirror each other:
// server 0 is Active with a Standby partner, and any other number gives the reverse. A change to
// one side must be made in both conditionals.
json MakeRedundancyState(int server)
{
    json state = json::object();
    state["ServerState"] = server == 0 ? "Active" : "Standby";
    state["StorageSyncState"] = true;
    state["ErrorDesc"] = "";
    state["PartnerState"] = server == 0 ? "Standby" : "Active";
    state["MainLinkState"] = "StateConnected";
    state["ReserveLinkState"] = "StateConnected";
    return state;
}

json MakeMixerConfig(SplitMix64& rng)
{
    json mixer = json::object();
    // The first sine is fixed in frequency and level; the second varies from one configuration to
    // the next.
    mixer["Sine1Freq"] = 1000;
    mixer["Sine2Freq"] = rng.Between(200, 8000);
    mixer["Sine1dBFS"] = -18;
    mixer["Sine2dBFS"] = rng.Between(-40, -6);
    mixer["ApplyNominalLevel"] = rng.Chance(50);
    mixer["ChannelsCycleStatisticsEnabled"] = rng.Chance(50);
    return mixer;
}

json MakeIntercomConfig(SplitMix64& rng)
{
    json config = json::object();
    config["DefaultAbonentOperationMode"] = texts::Pick(rng, texts::kOperationModes);
    config["ShowOnAirInVx6xxThGroup"] = rng.Chance(50);
    config["ShowReplicationMasterNameInGroup"] = rng.Chance(50);
    config["IncomingConnectionIndication"] = texts::Pick(rng, texts::kIncomingIndications);
    config["DynamicConnectionAliveTimeMin"] = rng.Between(1, 120);
    config["DefaultIgsOperationMode"] = texts::Pick(rng, texts::kOperationModes);
    config["StatisticsRecordsMaxDaysAlive"] = rng.Between(7, 365);
    config["AuditRecordsMaxDaysAlive"] = rng.Between(7, 365);
    // The ranges share only the value 5, so the permissible limit is never above the critical one,
    // though both can be 5.
    config["PermissibleMixingTimeExceededAlarm"] = rng.Between(1, 5);
    config["CriticalMixingTimeExceededAlarm"] = rng.Between(5, 10);
    return config;
}

json MakeEchoCancellerConfig(const RecordPlan& plan, SplitMix64& rng)
{
    json items = json::array();
    // Half the abonents, but at most 20 items: 10 abonents give 5, 100 give 20. With none or one
    // the count is 0, so the loop never asks for an index into an empty list. The explicit size_t
    // is needed because the literal 20 is an int and std::min wants one type.
    const size_t count = std::min<size_t>(plan.abonentIds.size() / 2, 20);
    for (size_t i = 0; i < count; ++i)
    {
        json item = json::object();
        item["Enabled"] = rng.Chance(80);
        // This abonent and the reference abonent are drawn independently, so they can be the same
        // one, and an abonent can occur in several items.
        item["AbonentId"] = plan.abonentIds[rng.Below(plan.abonentIds.size())];
        item["AbonentIn"] = rng.Chance(50);
        item["RefAbonentId"] = plan.abonentIds[rng.Below(plan.abonentIds.size())];
        item["RefAbonentIn"] = rng.Chance(50);
        item["EchoDelayMs"] = rng.Between(0, 200);
        items.push_back(std::move(item));
    }
    // A single pair in braces still becomes an object with one member, so the list is present even
    // when it is empty.
    return json{{"EchoCancellerItems", std::move(items)}};
}

json MakeDectConfig(SplitMix64& rng)
{
    return json{{"RegistrationMode", texts::Pick(rng, texts::kDectRegistrationModes)}};
}

json MakePflParams(const RecordPlan& plan, SplitMix64& rng)
{
    json pfl = json::object();
    // Without abonents the id is an empty text and nothing is drawn for it, so PflType then takes
    // the first draw.
    pfl["AbonentId"] = plan.abonentIds.empty() ? std::string() : plan.abonentIds[rng.Below(plan.abonentIds.size())];
    pfl["PflType"] = texts::Pick(rng, texts::kPflTypes);
    return pfl;
}

json MakeSinusCommonConfig(SplitMix64& rng)
{
    json config = json::object();
    config["SinusDetectorGenFreq"] = rng.Between(300, 3000);
    // Steps of 1/64 are exact in binary, so 16 gives exactly 0.25 and no rounding shows in the
    // output. The range starts at 1, which keeps the threshold above zero.
    config["SinusDetectorThreshold"] = static_cast<double>(rng.Between(1, 64)) / 64.0;
    config["SinusGendBFS"] = GainDb(rng, -40, -6);
    return config;
}

// Here abonent is a position in plan.abonentIds, not an id.
json MakeSinusState(const RecordPlan& plan, size_t abonent, SplitMix64& rng)
{
    json state = json::object();
    state["StartTimeTotalMs"] = rng.Between(0, 100000000);
    state["StateChangedTimeTotalMs"] = rng.Between(0, 100000000);
    state["State"] = texts::Pick(rng, texts::kSinusStates);
    state["DirtySinusCounter"] = rng.Between(0, 50);
    state["LastProblemSamples"] = rng.Between(0, 48000);
    // State occurs on two levels: the outer member holds the whole object, and the member of the
    // same name inside it holds the drawn state text.
    return json{{"AbonentId", plan.abonentIds[abonent]}, {"State", std::move(state)}};
}

json MakeTrunk(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json config = json::object();
    config["UniqueId"] = plan.trunkIds[index];
    config["Title"] = MakeTitle(rng, index);
    // When the chance fails the member is left out altogether, so a reader meets trunks with and
    // without a comment.
    if (rng.Chance(50))
        config["Comment"] = TwoPlaces(rng, " – ");
    config["NumOfChannels"] = rng.Between(1, 32);
    config["Enabled"] = rng.Chance(70);
    // The two ends are filled separately and moved into the configuration once complete. After the
    // moves x and y must not be read again.
    json x = json::object();
    json y = json::object();
    // Trunk ends are loopback addresses too; the partner system is 127.0.1.x.
    x["AServerIpAddr0"] = kServerAddresses[0][0];
    x["AServerIpAddr1"] = kServerAddresses[0][1];
    x["AServerTcpPort"] = 7100;
    x["BServerIpAddr0"] = kServerAddresses[1][0];
    x["BServerIpAddr1"] = kServerAddresses[1][1];
    x["BServerTcpPort"] = 7100;
    x["ServerSecureTCP"] = true;
    x["TrunkIpAddrA0"] = "127.0.0.13";
    x["TrunkIpAddrB0"] = "127.0.0.23";
    // One chance decides both addresses, so the second network is there for A and B together or
    // for neither.
    if (rng.Chance(50))
    {
        x["TrunkIpAddrA1"] = "127.0.0.14";
        x["TrunkIpAddrB1"] = "127.0.0.24";
    }
    // The remainder keeps the last number between 10 and 209, inside the range of an address byte.
    // Trunk 200 therefore gets the same partner address as trunk 0.
    y["AServerIpAddr0"] = "127.0.1." + std::to_string(10 + index % 200);
    y["AServerTcpPort"] = 7100;
    // Address and port come as a pair; without them the partner end has an A server only.
    if (rng.Chance(50))
    {
        y["BServerIpAddr0"] = "127.0.2." + std::to_string(10 + index % 200);
        y["BServerTcpPort"] = 7100;
    }
    y["ServerSecureTCP"] = rng.Chance(50);
    config["X"] = std::move(x);
    config["Y"] = std::move(y);
    config["OperationMode"] = texts::Pick(rng, texts::kTrunkOperationModes);

    json status = json::object();
    // Link states are drawn for both ends and for every link, even where the configuration above
    // left out the second addresses.
    for (const char* side : {"X", "Y"})
    {
        json link = json::object();
        for (const char* key : {"OverallLinkState", "LinkStateA1", "LinkStateA2", "LinkStateB1", "LinkStateB2"})
            link[key] = texts::Pick(rng, texts::kLinkStates);
        status[side] = std::move(link);
    }
    return json{{"Config", std::move(config)}, {"Status", std::move(status)}};
}

json MakeMailServer(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json server = json::object();
    server["Id"] = plan.mailServerIds[index];
    server["UserAssignedName"] = MakeTitle(rng, index);
    // Mail is never sent from a test: the host names cannot resolve.
    server["MailServerAddress"] = "smtp" + std::to_string(index) + ".invalid";
    // Even records use 587 and odd ones 465, the usual mail submission ports, so two servers are
    // enough to show both.
    server["Port"] = index % 2 == 0 ? 587 : 465;
    server["Username"] = "mailer" + std::to_string(index);
    // The record carries the password only in its scrambled form; a
    // generated server holds an opaque text of that kind.
    server["Password"] = HexText(rng, 32);
    // Drawn apart from the port and from the protocol version, so any combination of the three can
    // occur.
    server["WithTLS"] = rng.Chance(70);
    server["SslTlsVersion"] = texts::Pick(rng, texts::kSslTlsVersions);
    return server;
}

json MakeMailConfig(const RecordPlan& plan)
{
    json config = json::object();
    // The first server in the plan is the default, so the id always refers to a planned server.
    // Without servers the result is an empty object, not null.
    if (!plan.mailServerIds.empty())
        config["DefaultSrvId"] = plan.mailServerIds.front();
    return config;
}

json MakeEventLogService(size_t index, SplitMix64& rng)
{
    json service = json::object();
    // Each service gets its own loopback address, counting up from 31 in the last number. The
    // address stays valid up to index 224, which gives 255.
    service["Url"] = "http://127.0.0." + std::to_string(31 + index) + ":8086/eventlog";
    service["Login"] = "reader" + std::to_string(index);
    service["Password"] = HexText(rng, 16);
    return service;
}

// Here device is a position in plan.deviceIds, and the record carries the id found there.
json MakeMonitoredDevice(const RecordPlan& plan, size_t device, SplitMix64& rng)
{
    return json{{"DeviceId", plan.deviceIds[device]}, {"MonitoredState", texts::Pick(rng, texts::kMonitoredStates)}};
}

json MakeMediaServiceCounters(size_t serviceType, SplitMix64& rng)
{
    json counters = json::object();
    // The remainder wraps any number into the table, so callers can count past its end: with a
    // table of n types, n gives the first type again.
    counters["ServiceType"] = std::string(texts::kMediaServiceTypes[serviceType % texts::kMediaServiceTypes.size()]);
    // The counters are separate draws, and no sum or order holds between them.
    counters["ActiveDevices"] = rng.Between(0, 50);
    counters["TotalProviders"] = rng.Between(0, 20);
    counters["AssignedProviders"] = rng.Between(0, 20);
    counters["PendingRequests"] = rng.Between(0, 10);
    counters["TotalRequests"] = rng.Between(0, 100000);
    return counters;
}

namespace
{
// The operators' instructions of the tests, as the server ships them.
constexpr const char* kD1 =
    "Проверка качества звука из динамика на слух. Отсутствуют посторонние звуки, треск, дребезг. Проверить с LAN1 и LAN2.";
// Several of these texts serve more than one test, so an edit to kD1, kD7, kD8, kD10 or kD11 shows
// up in each test that uses it.
constexpr const char* kD2 = "Проверка качества звука с микрофона на слух. Отсутствуют посторонние звуки, треск, дребезг.";
constexpr const char* kD3 = "Подать на микрофонный вход XLR сигнал: синус 1кГц -34дБн";
constexpr const char* kD4 = "Подать на микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
constexpr const char* kD5 = "Подать на дополнительный микрофонный вход XLR сигнал: синус 1кГц -34дБн";
constexpr const char* kD6 = "Подать на дополнительный микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
constexpr const char* kD7 = "Подать на микрофонный вход гарнитуры сигнал: синус 1кГц -58дБн.";
// Raw literals let the quotation marks stand without escapes. The text ends at the first closing
// parenthesis followed by a quotation mark, so that sequence can't occur inside it.
constexpr const char* kD8 = R"(Подключить выход наушников ко входам абонентов "604-0033 ABON01" и "604-0033 ABON02".)";
constexpr const char* kD9 = R"(Подключить линейный выход ко входам абонентов "604-0033 ABON01" и "604-0033 ABON02".)";
constexpr const char* kD10 = R"(Подключить кабель "петля" к разъёмам GPIO.)";
constexpr const char* kD11 = R"(Установить заглушки "петля" на разъёмы RJ-45 "Вход/Выход".)";
constexpr const char* kD12 = "Скоммутировать входы на выходы в контроллере Dante";
constexpr const char* kD13 = R"(Ручная проверка . Кнопки "ПРОЙДЕНО" и "ОШИБКА".)";
constexpr const char* kD14 = R"(Установить в файле ini режим входа MIX (M). Соединить выходы 1,2 со входами "Левый" и "Правый".)";

// For tests that carry only a text for the operator, with no level or tolerance.
json Instruction(const char* description)
{
    return json{{"Description", description}};
}

// Float values of the tests written as the doubles of those floats.
json Level(const char* description, float dbfs, float thdn, float upper, float lower)
{
    // The float parameters matter: 0.1f widened to double is about 0.10000000149, not 0.1. Taking
    // doubles instead would change the numbers written. Values such as -34 or -0.5 are exact
    // either way.
    return json{{"Description", description},
                {"SinGendBFS", static_cast<double>(dbfs)},
                {"ThdNPercentTolerance", static_cast<double>(thdn)},
                {"TruePeakUpperTolerance", static_cast<double>(upper)},
                {"TruePeakLowerTolerance", static_cast<double>(lower)}};
}
} // namespace

json MakeDiagnosticTestsConfig(SplitMix64& rng)
{
    json config = json::object();
    // The window type is drawn here, and ParallelQualityMetersAmount and TestRestartAmount below;
    // the rest of the configuration is constant.
    config["QualityMeterInfo"] = json{{"SampleFreqHz", 48000},
                                      {"AsyncMode", true},
                                      {"Steps", 16},
                                      {"WindowSize", 16384},
                                      {"WindowType", texts::Pick(rng, texts::kWindowTypes)}};
    config["ParallelQualityMetersAmount"] = rng.Between(1, 4);
    config["CheckNetErrorsAmount"] = 1;
    config["SinusGeneratorFreq"] = 1000;
    config["TestRestartAmount"] = rng.Between(1, 3);
    // The names cover Latin, Cyrillic and Japanese letters. The source must stay in UTF-8, because
    // the library by default throws when it writes out a string that is not valid UTF-8.
    config["AudioFiles"] = json::array({"Sprachprobe.wav", "Тест.wav", "試験.wav"});
    config["Vx6xxSpeakerTest"] = Instruction(kD1);
    config["Vx6xxIncludedMicrophoneTest"] = Instruction(kD2);
    // The level -34 also stands in the instruction texts kD3 to kD6, so a change here needs one
    // there. The same goes for -58 and kD7.
    config["Vx6xxMicrophoneInputTestXLR"] = Level(kD3, -34.0f, 0.1f, -0.5f, -1.5f);
    config["Vx6xxMicrophoneInputTestJack"] = Level(kD4, -34.0f, 0.1f, -0.5f, -1.5f);
    config["Vx6xxMicrophoneInputTestAddXLR"] = Level(kD5, -34.0f, 0.1f, -0.5f, -1.5f);
    config["Vx6xxMicrophoneInputTestAddJack"] = Level(kD6, -34.0f, 0.1f, -0.5f, -1.5f);
    config["Vx6xxHeadsetMicrophoneInputTest"] = Level(kD7, -58.0f, 0.1f, -0.5f, -1.5f);
    // The output tests send at -1 but accept peaks from -8.5 to -7.5, centred on -8, while the
    // microphone tests accept -1.5 to -0.5.
    config["Vx6xxHeadsetHeadphoneOutputTest"] = Level(kD8, -1.0f, 0.5f, -7.5f, -8.5f);
    config["Vx6xxLineOutputTest"] = Level(kD9, -1.0f, 0.5f, -7.5f, -8.5f);
    config["Vx6xxGpioTest"] = Instruction(kD10);
    config["Vx604SpeakerTest"] = Instruction(kD1);
    // Repeats the values of the Vx6xx headset tests. They are separate literals, so changing one
    // family leaves the other as it is.
    config["Vx604HeadsetMicrophoneInputTest"] = Level(kD7, -58.0f, 0.1f, -0.5f, -1.5f);
    config["Vx604HeadsetHeadphoneOutputTest"] = Level(kD8, -1.0f, 0.5f, -7.5f, -8.5f);
    config["Vx604GpioTest"] = Instruction(kD10);
    // The relay tests allow a span of 2, from -2.5 to -0.5, where the distortion test of the line
    // after it allows 1.
    config["Vx604LineRelayTest"] = Level("", -2.0f, 0.1f, -0.5f, -2.5f);
    config["Vx604LineThdNTest"] = Level(kD11, -2.0f, 0.01f, -0.5f, -1.5f);
    // Built by hand because Level has no frequency members and always adds a distortion tolerance.
    // These fractions are exact in binary, so plain double literals give the same numbers a float
    // would.
    config["Vx604LineFrequencyResponseTest"] = json{{"Description", kD11},
                                                    {"FrequencyResponseUpperTolerance", -0.5},
                                                    {"FrequencyResponseLowerTolerance", -1.5},
                                                    {"RefSinGenFreq", 1000},
                                                    {"SinGenFreqLow", 20},
                                                    {"SinGenFreqHigh", 20000},
                                                    {"SinGendBFS", -2.0}};
    config["Vx604AesRelayTest"] = Level("", -2.0f, 0.1f, -0.5f, -2.5f);
    // The AES and Dante tests take half the distortion tolerance of the line test, 0.005 against
    // 0.01, and send at -1 instead of -2.
    config["Vx604AesThdNTest"] = Level(kD11, -1.0f, 0.005f, -0.5f, -1.5f);
    config["Vx604DanteThdNTest"] = Level(kD12, -1.0f, 0.005f, -0.5f, -1.5f);
    config["Vx604DectTest"] = Instruction(kD13);
    config["Vx601ThdNTest"] = Level(kD14, -1.0f, 0.01f, -0.5f, -1.5f);
    config["Vx601GpioTest"] = Instruction(kD10);
    return config;
}

json MakeDiagnosticTestsState(const RecordPlan& plan, SplitMix64& rng)
{
    json state = json::object();
    // Names a file that the AudioFiles list of the tests configuration also holds; keep the two in
    // step. The explicit json::array makes a list even of one name.
    state["OpenedWaveFiles"] = json::array({"Sprachprobe.wav"});
    json results = json::array();
    // At most three results, fewer with fewer abonents. With none the loop is skipped and
    // QualityMeterResults is an empty list.
    const size_t count = std::min<size_t>(plan.abonentIds.size(), 3);
    for (size_t i = 0; i < count; ++i)
    {
        // One draw fixes both ids: the device is looked up through abonentDevice, so a result
        // always pairs an abonent with its own device. The same abonent can turn up in two
        // results.
        const size_t abonent = rng.Below(plan.abonentIds.size());
        json result = json::object();
        result["OrvDeviceId"] = plan.deviceIds[plan.abonentDevice[abonent]];
        result["AbonentId"] = plan.abonentIds[abonent];
        // Sixteenths print the same on every machine.
        const auto triple = [&rng] {
            // The three ranges touch at 16 and 32, so minimum, average and maximum are always in
            // order. Draws of 8, 20 and 40 give 0.5, 1.25 and 2.5.
            return json{{"ValueMin", static_cast<double>(rng.Between(0, 16)) / 16.0},
                        {"ValueAvg", static_cast<double>(rng.Between(16, 32)) / 16.0},
                        {"ValueMax", static_cast<double>(rng.Between(32, 48)) / 16.0}};
        };
        // Each call draws three new numbers. The lambda holds the generator by reference, so the
        // draws advance the caller's stream; a copy would give both members the same values.
        result["Thdn"] = triple();
        result["Sn"] = triple();
        result["NetWorkError"] = rng.Chance(20);
        results.push_back(std::move(result));
    }
    state["QualityMeterResults"] = std::move(results);
    return state;
}
} // namespace testserver::gen
