// The program at rest renders nothing: the built program on a virtual
// screen, logged in to the test server, after a visit of the Logging tab (a
// page with a busy indicator that shows while a request runs) and back on
// the Connections tab, while the server's VU peer sends level frames for
// every abonent 25 times a second (the tab shows no level meter, so they
// change no pixel). Qt's render loop logs every frame it renders, stamped
// with the monotonic clock; the test waits until the program's log shows ten
// seconds without a frame. A running animation that never ends (an
// indicator's rotation left running in a closed dialog), or meters that
// ask for a frame while hidden, make the window render a frame after frame,
// a whole window each on llvmpipe.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../orvanel_common/tcp_client/TcpPeers.h"
#include "WaitFor.h"
#include "support/LoggingScreenRun.h"
#include "support/ScreenSession.h"

namespace
{
const char kRestFramesPassword[] = "Rest-pw-42";
// The stretch a program at rest must show no frame in.
constexpr double kRestFramesQuiet = 10.0;

// The times (seconds of the monotonic clock) of the frames the render loop
// logged, from the program's error output in the form
// "<category>|<time boot>|<message>".
std::vector<double> RestFramesLogged(const std::string& output)
{
    std::vector<double> times;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::size_t first = line.find('|');
        const std::size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        if (second == std::string::npos || line.compare(0, first, "qt.scenegraph.time.renderloop") != 0 ||
            line.find("rendered", second) == std::string::npos)
            continue;
        try
        {
            times.push_back(std::stod(line.substr(first + 1, second - first - 1)));
        }
        catch (const std::exception&)
        {
        }
    }
    return times;
}

// A level frame for every abonent of the configuration (devices by id, the
// abonents' channels), moving with `tick` as speech does: in tenths of a dB
// between -60 and +6 dB.
nlohmann::json RestFramesLevels(const nlohmann::json& configuration, int tick)
{
    std::map<std::string, std::set<int>> channels;
    for (const nlohmann::json& collection : configuration.value("collections", nlohmann::json::array()))
        if (collection.value("name", "") == "abonents")
            for (const nlohmann::json& abonent : collection.value("records", nlohmann::json::array()))
                channels[abonent.value("DeviceId", "")].insert(abonent.value("AudioIoNum", 0));
    nlohmann::json records = nlohmann::json::array();
    int n = 0;
    for (const auto& [device, indexes] : channels)
    {
        nlohmann::json levels = nlohmann::json::array();
        for (const int index : indexes)
        {
            const int swing = (tick * 7 + n * 13 + index * 5) % 66;
            levels.push_back({{"index", index}, {"level1", -600 + swing * 10}, {"level2", -10 * swing}});
        }
        records.push_back({{"name", device}, {"channels", levels}});
        ++n;
    }
    return {{"cmd", "tcp.send-binary"}, {"to", "vu"}, {"vu", records}};
}

double RestFramesNow()
{
    // The clock of Qt's "time boot" stamps.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(RestFramesScreenTest, ALoggedInProgramAtRestRendersNoFrameAfterAVisitOfTheLoggingTab)
{
    guitest::LoggingScreenRun run;
    const std::string prepared = run.Prepare(kRestFramesPassword);
    ASSERT_TRUE(prepared.empty()) << prepared;
    const std::string opened =
        run.Open("rest-frames", kRestFramesPassword,
                 {{"QT_LOGGING_RULES", "qt.scenegraph.time.renderloop.debug=true"},
                  {"QT_MESSAGE_PATTERN", "%{category}|%{time boot}|%{message}"}});
    ASSERT_TRUE(opened.empty()) << opened;
    guitest::ScreenSession& screen = run.Screen();

    // F1: back on the Connections tab, its abonents read.
    ASSERT_TRUE(screen.Key({"F1"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("rest-frames-connections", [](const std::string& text) {
        return guitest::ScreenTextShows(text, "Abonents") && !guitest::ScreenTextShows(text, "Request");
    })) << screen.LastText() << "\n" << screen.Error();

    // The program's VU peer, then its levels.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !tcptest::OpenPeers(run.Server(), "vu").empty(); },
                                     std::chrono::seconds(guitest::ScreenSession::kWait)))
        << run.Server().Control({{"cmd", "tcp.peers"}}).dump();
    const nlohmann::json configuration = run.Server().Control({{"cmd", "configuration"}})["configuration"];
    int tick = 0;
    double sent = 0;
    bool sending = true;

    // The window rendered what it shows; then ten seconds of the program's
    // own clock without a frame, levels arriving all the while.
    std::vector<double> frames;
    const bool rested = testsupport::WaitFor(
        [&] {
            if (RestFramesNow() - sent >= 0.04)
            {
                sending = sending && run.Server().Control(RestFramesLevels(configuration, ++tick)).value("ok", false);
                sent = RestFramesNow();
            }
            frames = RestFramesLogged(run.Program().Errors());
            return !sending || screen.ProgramEnded() ||
                   (!frames.empty() && RestFramesNow() - frames.back() >= kRestFramesQuiet);
        },
        std::chrono::seconds(guitest::ScreenSession::kWait));
    ASSERT_TRUE(sending) << "the server sent no level frame";
    EXPECT_GT(tick, 200) << "level frames sent";
    ASSERT_FALSE(screen.ProgramEnded()) << screen.Error();
    ASSERT_FALSE(frames.empty()) << "the render loop logged no frame:\n" << run.Program().Errors().substr(0, 2000);
    std::size_t recent = 0;
    for (const double at : frames)
        if (at >= RestFramesNow() - kRestFramesQuiet)
            ++recent;
    EXPECT_TRUE(rested) << recent << " frames in the last " << kRestFramesQuiet << " s with a still screen, "
                        << frames.size() << " in all";

    EXPECT_EQ(screen.Stop(), 0) << run.Program().Errors().substr(0, 2000);
    // No QML warning on the way.
    EXPECT_EQ(run.Program().Errors().find(".qml:"), std::string::npos) << run.Program().Errors().substr(0, 2000);
}
} // namespace
