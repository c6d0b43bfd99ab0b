// The device operations against the loopback test server: verb, path (ids
// strictly encoded), body as the record's writer makes it, the data each
// read delivers beside what the server holds, the refusals, the busy rules
// and answers that cannot be used.

#include "RequestsTestSupport.h"

#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceCreateRequest.h"
#include "rest_api/DeviceGpioData.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_api/DeviceState.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/PanelIdentificationRequest.h"
#include "rest_api/ReplaceDeviceRequest.h"

#include <functional>

namespace
{
using namespace RestApi;
using OrvanelCommon::Event::SharedList;
using resttest::json;
using resttest::kAnyBody;

// The generator's device ids 0 to 7 and their strict path form.
struct HostileId
{
    const wchar_t* id;
    const char* encoded;
};
constexpr HostileId kDeviceIds[] = {
    {L"dev-0000", "dev-0000"},
    {L"dev 0001", "dev%200001"},
    {L"dev/0002", "dev%2F0002"},
    {L"dev?0003", "dev%3F0003"},
    {L"dev#0004", "dev%230004"},
    {L"dev%0005", "dev%250005"},
    {L"dev-\u00fc-0006", "dev-%C3%BC-0006"},
    {L"dev%2F0007", "dev%252F0007"},
};

class DeviceRequestsTest : public resttest::RequestsTest
{
};

TEST_F(DeviceRequestsTest, ReadsDeliverWhatTheServerHolds)
{
    const int devices = m_client->GetDevices();
    const int states = m_client->GetDeviceStates();
    const int dect = m_client->GetDectConfig();
    ASSERT_GE(devices, 0);
    ASSERT_GE(states, 0);
    ASSERT_GE(dect, 0);
    Drain();
    const auto requests = ServerRequests();
    ASSERT_EQ(requests.size(), 3u);
    for (const json& r : requests)
        EXPECT_EQ(r["method"], "GET");

    const auto deviceList = Data<SharedList<Device>>(devices);
    ASSERT_TRUE(deviceList);
    EXPECT_EQ(deviceList->size(), 8u);
    EXPECT_EQ(*deviceList, ServerList<Device>(L"/api/devices"));
    const auto stateList = Data<SharedList<DeviceState>>(states);
    ASSERT_TRUE(stateList);
    EXPECT_EQ(*stateList, ServerList<DeviceState>(L"/api/device_states"));
    const auto dectConfig = Data<std::shared_ptr<DectConfig>>(dect);
    ASSERT_TRUE(dectConfig);
    EXPECT_EQ(*dectConfig, ServerRecord<DectConfig>(L"/api/dect_config"));

    for (int id : {devices, states, dect})
        EXPECT_EQ(Successes(id), 1);
    const std::vector<int> reports = m_session->Reports();
    for (int type : {5, 6, 67})
        EXPECT_NE(std::find(reports.begin(), reports.end(), type), reports.end()) << type;
    EXPECT_TRUE(Logged(4, L"Devices received"));
    EXPECT_TRUE(Logged(4, L"Device states received"));
    EXPECT_TRUE(Logged(4, L"Dect config received"));
}

// Per hostile id: the reads and changes that put the id into the path reach
// the server's record of exactly that id; log lines and data keep the id as
// given.
TEST_F(DeviceRequestsTest, HostileIdsReachTheirOwnRecord)
{
    for (const HostileId& device : kDeviceIds)
    {
        const std::wstring id = device.id;
        SCOPED_TRACE(WideToUtf8(id));
        const std::string enc = device.encoded;
        ExpectSent({
            {[&] { return m_client->GetDeviceMetrics(id); }, "GET", "/api/device/" + enc + "/metrics", nullptr,
             L"Device " + id + L" metrics Received"},
            {[&] { return m_client->GetGpi(id); }, "GET", "/api/gpi/" + enc, nullptr, L"GPI received"},
            {[&] { return m_client->GetGpo(id); }, "GET", "/api/gpo/" + enc, nullptr, L"GPO received"},
            {[&] { return m_client->UpdateDeviceFirmware(id); }, "PUT", "/api/device/" + enc + "/update_firmware",
             nullptr, L"Device firmware updated: " + id},
            {[&]
             {
                 auto info = std::make_shared<MonitorDeviceInfo>();
                 info->deviceId = id;
                 return m_client->StartMonitorDevice(id, info);
             },
             "PUT", "/api/device_monitored/" + enc + "/start", kAnyBody, L"Starting of managed device: " + id},
            {[&]
             {
                 auto info = std::make_shared<MonitorDeviceInfo>();
                 info->deviceId = id;
                 return m_client->StopMonitorDevice(id, info);
             },
             "PUT", "/api/device_monitored/" + enc + "/stop", kAnyBody, L"Stopping of managed device: " + id},
            {[&]
             {
                 auto request = std::make_shared<PanelIdentificationRequest>();
                 request->id = id;
                 request->timeForIdent = 5;
                 return m_client->IdentifyDevice(request);
             },
             "PUT", "/api/device/" + enc + "/identify", kAnyBody, L"Identify: " + id},
            {[&] { return m_client->ChangeGpo(id, std::make_shared<std::vector<GPOData>>()); }, "PUT",
             "/api/gpo/" + enc, json::array(), L"GPO changed: " + id},
            {[&] { return m_client->DeleteDevice(id); }, "DELETE", "/api/device/" + enc, nullptr,
             L"Device removed: " + id},
        });
    }
}

TEST_F(DeviceRequestsTest, GpioReadsCarryTheDeviceIdAndTheServersList)
{
    const std::wstring id = L"dev/0002";
    const int gpi = m_client->GetGpi(id);
    const int gpo = m_client->GetGpo(id);
    Drain();
    const auto inputs = Data<std::shared_ptr<DeviceGPIData>>(gpi);
    const auto outputs = Data<std::shared_ptr<DeviceGPOData>>(gpo);
    ASSERT_TRUE(inputs);
    ASSERT_TRUE(outputs);
    EXPECT_EQ(inputs->deviceId, id);
    EXPECT_EQ(outputs->deviceId, id);
    EXPECT_EQ(inputs->data, ServerList<GPIData>(L"/api/gpi/dev%2F0002"));
    EXPECT_EQ(outputs->data, ServerList<GPOData>(L"/api/gpo/dev%2F0002"));
    EXPECT_TRUE(m_session->Reports().empty()) << "GPIO reads are no loading steps";
}

TEST_F(DeviceRequestsTest, BodiesAreTheRecordWritersText)
{
    auto create = std::make_shared<DeviceCreateRequest>();
    create->type = OrvanelCommon::DeviceType(1);
    create->id = L"new device/1";
    create->title = L"K\u00fcche";
    auto layout = std::make_shared<DeviceAudioIoLayout>();
    layout->audioIoLayout.resize(2);
    layout->audioIoLayout[1].audioIoNum = 3;
    auto identify = std::make_shared<PanelIdentificationRequest>();
    identify->id = L"dev-0000";
    auto gpi = std::make_shared<std::vector<GPIData>>(1);
    (*gpi)[0].index = 4;
    (*gpi)[0].value = true;
    ReplaceDeviceRequest replace;
    replace.deviceIdToReplace = L"dev 0001";
    replace.substituteDeviceId = L"dev?0003";

    ExpectSent({
        {[&] { return m_client->CreateDevice(create); }, "POST", "/api/device", Written(*create),
         L"Device created: new device/1"},
        {[&] { return m_client->ChangeDeviceAudioIoLayout(L"dev?0003", layout); }, "PUT",
         "/api/device/dev%3F0003/abonents_audio_io_layout", Written(*layout),
         L"Device audio I/O layout changed: dev?0003"},
        {[&] { return m_client->IdentifyDevice(identify); }, "PUT", "/api/device/dev-0000/identify", Written(*identify),
         L"Identify: dev-0000"},
        {[&] {
             return m_client->RestartDevices({L"dev 0001", L"dev/0002"});
         },
         "PUT", "/api/restart_devices", json::array({"dev 0001", "dev/0002"}), L"Restart Vx6xx request"},
        {[&] { return m_client->ReplaceDevice(L"dev 0001", L"dev?0003"); }, "POST", "/api/replace_device",
         Written(replace), L"Replace dev 0001 with dev?0003"},
        {[&] { return m_client->ChangeGpi(L"dev-0000", gpi); }, "PUT", "/api/gpi/dev-0000",
         json::array({Written((*gpi)[0])}), L"GPI changed: dev-0000"},
        {[&] { return m_client->ChangeGpo(L"dev-0000", std::make_shared<std::vector<GPOData>>()); }, "PUT",
         "/api/gpo/dev-0000", json::array(), L"GPO changed: dev-0000"},
    });
}

TEST_F(DeviceRequestsTest, UnusableArgumentsAreRefusedBeforeAnythingIsSent)
{
    auto info = std::make_shared<MonitorDeviceInfo>();
    auto noId = std::make_shared<PanelIdentificationRequest>();
    ExpectRefused({
        [&] { return m_client->ChangeDevice(nullptr); },
        [&] { return m_client->CreateDevice(nullptr); },
        [&] { return m_client->DeleteDevice(L""); },
        [&] { return m_client->ChangeDeviceAudioIoLayout(L"", std::make_shared<DeviceAudioIoLayout>()); },
        [&] { return m_client->ChangeDeviceAudioIoLayout(L"dev-0000", nullptr); },
        [&] { return m_client->RestartDevices({}); },
        [&] { return m_client->UpdateDeviceFirmware(L""); },
        [&] { return m_client->IdentifyDevice(nullptr); },
        [&] { return m_client->IdentifyDevice(noId); }, // would address "/api/device//identify"
        [&] { return m_client->GetDeviceMetrics(L""); },
        [&] { return m_client->ReplaceDevice(L"", L"dev-0000"); },
        [&] { return m_client->ReplaceDevice(L"dev-0000", L""); },
        [&] { return m_client->GetGpi(L""); },
        [&] { return m_client->GetGpo(L""); },
        [&] { return m_client->ChangeGpi(L"", std::make_shared<std::vector<GPIData>>()); },
        [&] { return m_client->ChangeGpi(L"dev-0000", nullptr); },
        [&] { return m_client->ChangeGpo(L"dev-0000", nullptr); },
        [&] { return m_client->StartMonitorDevice(L"", info); },
        [&] { return m_client->StartMonitorDevice(L"dev-0000", nullptr); },
        [&] { return m_client->StopMonitorDevice(L"", info); },
    });
}

TEST_F(DeviceRequestsTest, BusyReadsAreRefusedAndChangesQueue)
{
    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    const int first = m_client->GetDeviceMetrics(L"dev-0000");
    const int second = m_client->GetDeviceMetrics(L"dev 0001"); // per type, not per device
    const int change1 = m_client->UpdateDeviceFirmware(L"dev-0000");
    const int change2 = m_client->UpdateDeviceFirmware(L"dev 0001");
    EXPECT_GE(first, 0);
    EXPECT_EQ(second, -1);
    EXPECT_GE(change1, 0);
    EXPECT_GE(change2, 0);
    Drain();
    std::vector<std::string> firmware;
    for (const json& r : ServerRequests())
        if (r["target"].get<std::string>().ends_with("/update_firmware"))
            firmware.push_back(r["target"]);
    EXPECT_EQ(firmware, (std::vector<std::string>{"/api/device/dev-0000/update_firmware",
                                                  "/api/device/dev%200001/update_firmware"}));
    EXPECT_GE(m_client->GetDeviceMetrics(L"dev-0000"), 0) << "accepted again once the first ended";
}

// A 200 answer that cannot be used fails the request: no data (a list
// receiver would replace its devices by nothing), a request error, and the
// session learns that the loading step failed. Errors and broken transfers
// end as request errors too, never in a hang.
TEST_F(DeviceRequestsTest, UnusableAnswersFailTheRequest)
{
    ExpectFailedReads({
        {{{"kind", "malformed_json"}, {"path", "/api/devices"}}, [&] { return m_client->GetDevices(); }, 5},
        {{{"kind", "truncated_json"}, {"path", "/api/devices"}}, [&] { return m_client->GetDevices(); }, 5},
        {{{"kind", "non_array"}, {"path", "/api/devices"}}, [&] { return m_client->GetDevices(); }, 5},
        {{{"kind", "non_array"}, {"path", "/api/gpi/*"}}, [&] { return m_client->GetGpi(L"dev-0000"); }, 46},
        {{{"kind", "malformed_json"}, {"path", "/api/dect_config"}}, [&] { return m_client->GetDectConfig(); }, 67},
        {{{"kind", "malformed_json"}, {"path", "/api/device/*"}},
         [&] { return m_client->GetDeviceMetrics(L"dev-0000"); },
         26},
        {{{"kind", "status"}, {"status", 500}, {"path", "/api/devices"}}, [&] { return m_client->GetDevices(); }, 5},
    });
}

// The list is read element by element while it arrives: the first, a middle
// and the last element unreadable give the same list and report as a read of
// the whole list.
TEST_F(DeviceRequestsTest, AnUnreadableDeviceIsLeftOutAndTheRestDelivered)
{
    const std::vector<Device> all = ServerList<Device>(L"/api/devices");
    ASSERT_GE(all.size(), 3u);
    for (const std::size_t index : {std::size_t{0}, std::size_t{2}, all.size() - 1})
    {
        SCOPED_TRACE(index);
        Control({{"cmd", "clear_faults"}});
        Fault({{"kind", "wrong_element"}, {"path", "/api/devices"}, {"index", index}});
        const int id = m_client->GetDevices();
        Drain();
        const auto list = Data<SharedList<Device>>(id);
        ASSERT_TRUE(list);
        std::vector<Device> expected = all;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        EXPECT_EQ(*list, expected);
        EXPECT_TRUE(
            LoggedContaining(0, L"ID: " + std::to_wstring(id) + L": element " + std::to_wstring(index) + L" left out: "));
        EXPECT_TRUE(Errors(id).empty());
    }
}

TEST_F(DeviceRequestsTest, AFailedMonitorRequestWritesItsOwnLine)
{
    Fault({{"kind", "status"}, {"status", 500}, {"path", "/api/device_monitored/*"}});
    auto info = std::make_shared<MonitorDeviceInfo>();
    ASSERT_GE(m_client->StartMonitorDevice(L"dev 0001", info), 0);
    ASSERT_GE(m_client->StopMonitorDevice(L"dev 0001", info), 0);
    Drain();
    EXPECT_TRUE(Logged(0, L"Cannot starting of managed device: dev 0001"));
    EXPECT_TRUE(Logged(0, L"Cannot stopping of managed device: dev 0001"));
    EXPECT_FALSE(LoggedContaining(4, L"of managed device"));
}
} // namespace

namespace
{
// A server that stops in the middle of an answer, or drops the connection:
// the read ends with a request error (at the latest when the client's
// deadline passes) and delivers nothing.
TEST_F(DeviceRequestsTest, AStalledOrBrokenTransferEndsInARequestError)
{
    Web::HttpClientOptions options;
    options.totalDeadline = std::chrono::milliseconds(300);
    m_session->Set(MakeClient("A", options), Utf8ToWide(m_sessionId));
    // Half the list's text: whole devices have been read when the
    // connection goes; they are not delivered.
    const std::size_t half = WideToUtf8(RawGet(L"/api/devices")).size() / 2;
    for (const json& fault : {json{{"kind", "stall_body"}}, json{{"kind", "reset"}, {"bytes", 20}},
                              json{{"kind", "reset"}, {"bytes", half}}})
    {
        SCOPED_TRACE(fault.dump());
        Control({{"cmd", "clear_faults"}});
        json faultCommand = fault;
        faultCommand["path"] = "/api/devices";
        Fault(faultCommand);
        const int id = m_client->GetDevices();
        ASSERT_GE(id, 0);
        Drain();
        EXPECT_EQ(DataEvents(id), 0u);
        ASSERT_EQ(Errors(id).size(), 1u);
        EXPECT_FALSE(Errors(id)[0]->Error.Detail.empty());
    }
}
} // namespace
