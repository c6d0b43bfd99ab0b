// What the devices do by themselves in the stand-in: in the diagnostic mode
// ("--diagnostics on") the quality meters that a test switches on report
// measured values until they are switched off; a monitored panel's screens
// go out whole, in pages of eight rows, and a key pressed on the emulated
// panel redraws its screen.

#include "FrameClient.h"
#include "ServerFixture.h"
#include "WaitFor.h"

#include "gen_model/Generator.h"

#include <cstdlib>
#include <vector>

namespace testserver::tests
{
namespace
{
gen::GeneratorOptions DeviceBehaviourSizes()
{
    gen::GeneratorOptions options;
    options.seed = 7;
    options.devices = gen::kDeviceTypeCount; // every model once
    options.abonents = 80;
    options.slotCount = 120;
    options.connections = 20;
    return options;
}

// A screen region's pixels read back as the client reads them: byte
// floor(dy / 8) * w + dx, bit dy mod 8.
struct DeviceBehaviourPixels
{
    int width = 0;
    int height = 0;
    std::string bytes;
    bool Lit(int x, int y) const
    {
        const std::size_t index = static_cast<std::size_t>((y / 8) * width + x);
        return index < bytes.size() && ((static_cast<unsigned char>(bytes[index]) >> (y % 8)) & 1) != 0;
    }
    int LitIn(int left, int top, int w, int h) const
    {
        int lit = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                lit += Lit(x, y) ? 1 : 0;
        return lit;
    }
};

class DeviceBehaviourTest : public ServerTest
{
protected:
    DeviceBehaviourTest() : m_config(gen::Generate(DeviceBehaviourSizes()))
    {
        m_options.seed = DeviceBehaviourSizes().seed;
        m_options.devices = DeviceBehaviourSizes().devices;
        m_options.abonents = DeviceBehaviourSizes().abonents;
        m_options.slotCount = DeviceBehaviourSizes().slotCount;
        m_options.connections = DeviceBehaviourSizes().connections;
        m_options.extraArgs = {"--diagnostics", "on", "--panel-screens", "on"};
    }

    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_EQ(Control({{"cmd", "tcp.set"}, {"idle_ms", 0}})["ok"], true);
        m_session = Login();
        ASSERT_FALSE(m_session.empty());
    }

    std::string DeviceOfType(const std::string& type) const
    {
        for (const json& device : m_config.Find(gen::names::kDevices)->records)
            if (device.value("Type", "") == type)
                return device.value("Id", "");
        return {};
    }

    json StoredDevice(const std::string& id)
    {
        const json device = json::parse(Get("/api/device/" + id, m_session).body, nullptr, false);
        return device.is_object() ? device : json::object();
    }

    json Metered() { return Control({{"cmd", "devices"}}).value("metered", json()); }

    gen::Configuration m_config;
    std::string m_session;
};

TEST_F(DeviceBehaviourTest, InTheDiagnosticModeASwitchedOnQualityMeterReportsMeasuredValuesUntilSwitchedOff)
{
    for (const char* address : {"127.0.0.11", "127.0.0.22"})
    {
        const json config = json::parse(Get("/api/server/config", m_session, address).body, nullptr, false);
        EXPECT_EQ(config.value("DevicesDiagnosticMode", json()), json(true)) << address;
    }

    // A VX-612's first abonent, as a test's preparation and meter switch it.
    const std::string device = DeviceOfType("VX612");
    ASSERT_FALSE(device.empty());
    std::string abonent;
    for (const json& record : m_config.Find(gen::names::kAbonents)->records)
        if (record.value("DeviceId", "") == device && abonent.empty())
            abonent = record.value("Id", "");
    ASSERT_FALSE(abonent.empty());

    // The device put into diagnostics notes whose session did it.
    ASSERT_EQ(Send("PUT", "/api/device", {{"Id", device}, {"InDiagnostics", true}}, m_session).status, 200);
    EXPECT_EQ(StoredDevice(device).value("StartDiagnosticsSessionId", json()), json(m_session));

    const json on = {{"Id", abonent}, {"DeviceId", device}, {"DiagnosticsState", {{"EnableQualityMeter", true}}}};
    ASSERT_EQ(Send("PUT", "/api/abonent", on, m_session).status, 200);
    // Another switch of the same abonent leaves its meter on.
    const json stream = {{"Id", abonent}, {"DeviceId", device}, {"DiagnosticsState", {{"InputRtpStreamTest", true}}}};
    ASSERT_EQ(Send("PUT", "/api/abonent", stream, m_session).status, 200);

    json report;
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            const json list = json::parse(Get("/api/notify", m_session).body, nullptr, false);
            for (const json& notification : list)
                if (notification.value("Type", "") == "DeviceDiagnosticTestsStateChangeNotify")
                    for (const json& result : notification["State"].value("QualityMeterResults", json::array()))
                        if (result.value("AbonentId", "") == abonent)
                            report = result;
            return report.is_object();
        },
        std::chrono::seconds(20)))
        << "no quality meter report for " << abonent;
    EXPECT_EQ(report.value("OrvDeviceId", ""), device);
    const double thdn = report["Thdn"].value("ValueAvg", -1.0);
    EXPECT_GT(thdn, 0.0);
    EXPECT_LT(thdn, 0.005); // below the strictest tolerance of the tests configuration
    EXPECT_LE(report["Thdn"].value("ValueMin", 1.0), thdn);
    EXPECT_GE(report["Thdn"].value("ValueMax", 0.0), thdn);
    EXPECT_EQ(report.value("NetWorkError", true), false);
    // The tests state document says the same.
    const json state = json::parse(Get("/api/diagnostic_ui/tests_state", m_session).body, nullptr, false);
    bool inState = false;
    for (const json& result : state.value("QualityMeterResults", json::array()))
        inState = inState || result.value("AbonentId", "") == abonent;
    EXPECT_TRUE(inState) << state.dump();

    EXPECT_EQ(Metered(), json(1));
    const json off = {{"Id", abonent}, {"DeviceId", device}, {"DiagnosticsState", {{"EnableQualityMeter", false}}}};
    ASSERT_EQ(Send("PUT", "/api/abonent", off, m_session).status, 200);
    EXPECT_EQ(Metered(), json(0));
    ASSERT_EQ(Send("PUT", "/api/device", {{"Id", device}, {"InDiagnostics", false}}, m_session).status, 200);
    EXPECT_FALSE(StoredDevice(device).contains("StartDiagnosticsSessionId"));
}

TEST_F(DeviceBehaviourTest, AMonitoredPanelGetsEachScreenWholeAndAKeyClickedOnItRedrawsItsScreen)
{
    client::FrameClient audio;
    std::string error;
    ASSERT_TRUE(audio.Connect("127.0.0.11", m_ready["tcp"]["A"].get<std::uint16_t>(),
                              m_ready["ca_file"].get<std::string>(), error))
        << error;
    ASSERT_TRUE(audio.Send({{"msg", "audio-login"}, {"msg_id", 1}, {"StreamId", m_session}, {"Channels", 1}}));
    ASSERT_TRUE(audio.ReadMessage("audio-connect").has_value());

    // A model without control screens gets none.
    const std::string board = DeviceOfType("VX604");
    ASSERT_FALSE(board.empty());
    ASSERT_EQ(Send("PUT", "/api/device_monitored/" + board + "/start", {{"Start", true}}, m_session).status, 200);
    EXPECT_EQ(Control({{"cmd", "devices"}})["screens_sent"], 0);

    // A VX-608: five screens of 128 by 64 pixels, two keys under each.
    const std::string panel = DeviceOfType("VX608");
    ASSERT_FALSE(panel.empty());
    ASSERT_EQ(Send("PUT", "/api/device_monitored/" + panel + "/start", {{"Start", true}}, m_session).status, 200);
    std::vector<DeviceBehaviourPixels> screens;
    for (int s = 0; s < 5; ++s)
    {
        const std::optional<json> screen = audio.ReadMessage("screen");
        ASSERT_TRUE(screen.has_value()) << "screen " << s;
        EXPECT_EQ(screen->value("screen_id", -1), s);
        EXPECT_EQ(screen->value("device_id", ""), panel);
        EXPECT_EQ(screen->value("x", -1), 0);
        EXPECT_EQ(screen->value("y", -1), 0);
        ASSERT_EQ(screen->value("width", 0), 128);
        ASSERT_EQ(screen->value("height", 0), 64);
        ASSERT_EQ(audio.LastAttachment().size(), 128u * 8u);
        screens.push_back({128, 64, audio.LastAttachment()});
    }
    // The line under the title band (row 20, bit 4 of the third page) is
    // lit across, the rows beside it are not; the first screen's title
    // differs from the others' page numbers.
    for (const DeviceBehaviourPixels& screen : screens)
    {
        EXPECT_EQ(screen.LitIn(0, 20, 128, 1), 128);
        EXPECT_LT(screen.LitIn(0, 19, 128, 1), 64);
        EXPECT_LT(screen.LitIn(0, 21, 128, 1), 64);
    }
    EXPECT_GT(screens[0].LitIn(0, 0, 128, 20), screens[1].LitIn(0, 0, 128, 20));

    // A click on key 1 (the second of the first screen) turns its state
    // box over; a second click turns it back.
    const json click = {{"msg", "btn"},      {"msg_id", 2}, {"btn_id", 1},
                        {"direction_id", 0}, {"action", 0}, {"device_id", panel}};
    ASSERT_TRUE(audio.Send(click));
    const std::optional<json> clicked = audio.ReadMessage("screen");
    ASSERT_TRUE(clicked.has_value());
    EXPECT_EQ(clicked->value("screen_id", -1), 0);
    const DeviceBehaviourPixels after{128, 64, audio.LastAttachment()};
    const int box = 62 * 21; // the key's state box: its column, the lowest band
    const int before = screens[0].LitIn(65, 43, 62, 21);
    EXPECT_GT(std::abs(after.LitIn(65, 43, 62, 21) - before), box / 2) << before;
    EXPECT_EQ(after.LitIn(0, 0, 64, 64), screens[0].LitIn(0, 0, 64, 64)) << "key 0 changed too";
    ASSERT_TRUE(audio.Send(click));
    ASSERT_TRUE(audio.ReadMessage("screen").has_value());
    EXPECT_EQ(audio.LastAttachment(), screens[0].bytes);

    // Monitoring stopped, a click draws nothing.
    ASSERT_EQ(Send("PUT", "/api/device_monitored/" + panel + "/stop", {{"Start", false}}, m_session).status, 200);
    const json sent = Control({{"cmd", "devices"}})["screens_sent"];
    ASSERT_TRUE(audio.Send(click));
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            const json log = Control({{"cmd", "log"}, {"clear", false}});
            std::size_t clicks = 0;
            for (const json& entry : log["entries"])
                clicks += entry.value("msg", "") == "btn" ? 1 : 0;
            return clicks == 3;
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(Control({{"cmd", "devices"}})["screens_sent"], sent);
}
} // namespace
} // namespace testserver::tests
