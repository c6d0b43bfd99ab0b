// The peak resident memory of the built program over its whole initial
// load, measured from outside, when one text member of one answer of the
// loopback test server holds 50 MB: the program as the README starts it
// (its own default options), on a virtual screen of its own, the login and
// password typed into its login form as a person does; once the server has
// answered the session's first notification fetch (the load is done, the
// views are up) the program's VmHWM is read from /proc/<pid>/status. The
// reference in the same run is the same load without the huge member
// (ProgramLoad/-1): the figures that matter are the whole peak per body
// (peak_per_body) and the peak's growth over the reference's, per body.
//
// ProgramLoad/<step>: the member is the "Name" of the first element of the
// step's answer (a list), or of the record; <step> indexes kLoadSteps.
// Each case is a program of its own, so the cases may run in one process:
//
//   admin_load_memory_bench --benchmark_filter='ProgramLoad/(-1|0|1)/'
//
// ProgramLogoutCycles/<cycles>: the resident memory of the program over
// the largest configuration after each load and each logout of one process.
//
// Needs what the screen tests need: Xvfb, xdotool, ImageMagick and
// tesseract (scripts/install-deps.sh). Built with the project, never run
// by the tests or CI. The latest figures and the machine they were taken on:
// bench/RESULTS.md.

#include "BuildPaths.h"
#include "TestServer.h"
#include "WaitFor.h"
#include "core/StringConvert.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QtCore/QCoreApplication>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kLoadMemberBytes = 50u * 1000u * 1000u;
constexpr char kLoadPassword[] = "Load-pw-7";
constexpr char kLoadProfileTitle[] = "Loopback";

constexpr const char* kLoadSteps[] = {"/api/devices", "/api/user_current", "/api/users", "/api/groups",
                                      "/api/orv_intercom/connections", "/api/custom_attributes"};

// A field of /proc/<pid>/status in MB; 0 when it cannot be read.
double ProgramStatusMb(pid_t pid, const char* field)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

nlohmann::json Control(testsupport::TestServer& server, const nlohmann::json& command)
{
    return nlohmann::json::parse(server.Control(command.dump()), nullptr, false);
}

// Whether the server has answered a notification fetch since its log was
// last cleared: the session has loaded and polls.
bool FetchedNotifications(testsupport::TestServer& server)
{
    const nlohmann::json log = Control(server, {{"cmd", "log"}});
    if (log.is_object() && log.contains("entries"))
        for (const nlohmann::json& entry : log["entries"])
            if (entry.value("target", "") == "/api/notify")
                return true;
    return false;
}

// The program's one profile, on the started test server of `ready` (its
// ready line), trusted through the server's certificate authority. The
// login field starts empty: the focus starts there, where the login is typed.
bool SaveLoopbackProfile(guitest::ProgramCopy& program, const nlohmann::json& ready)
{
    OrvAdmin::ServerConnection profile;
    profile.SetDefaults();
    profile.Id = L"LOOPBACK";
    profile.Title = Utf8ToWide(kLoadProfileTitle);
    profile.Login.clear();
    profile.ServerIpAddrA1 = Utf8ToWide(ready["addresses"]["A"][0].get<std::string>());
    profile.ServerIpAddrA2 = Utf8ToWide(ready["addresses"]["A"][1].get<std::string>());
    profile.ServerRestPortA = ready["rest_tls"]["A"].get<int>();
    profile.ServerIpAddrB1 = Utf8ToWide(ready["addresses"]["B"][0].get<std::string>());
    profile.ServerIpAddrB2 = Utf8ToWide(ready["addresses"]["B"][1].get<std::string>());
    profile.ServerRestPortB = ready["rest_tls"]["B"].get<int>();
    profile.ServerJsonTcpPortA = ready["tcp"]["A"].get<int>();
    profile.ServerJsonTcpPortB = ready["tcp"]["B"].get<int>();
    if (!program.SaveConnections({profile}, profile.Id))
        return false;
    program.TrustRestCa(ready["ca_file"].get<std::string>());
    return true;
}

void ProgramLoad(benchmark::State& state)
{
    testsupport::TestServer server(testsupport::TestServerProgram());
    if (!server.Start())
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const nlohmann::json ready = nlohmann::json::parse(server.ReadyLine());
    (void)Control(server, {{"cmd", "set_accounts"},
                           {"accounts", nlohmann::json::array({{{"Login", "admin"}, {"Password", kLoadPassword}}})}});
    const auto step = state.range(0);
    if (step >= 0)
    {
        const nlohmann::json reply = Control(server, {{"cmd", "set_fault"},
                                                      {"kind", "huge_member"},
                                                      {"path", kLoadSteps[step]},
                                                      {"bytes", kLoadMemberBytes}});
        if (!reply.is_object() || !reply.value("ok", false))
        {
            state.SkipWithError("the test server took no fault");
            return;
        }
    }
    double peak = 0.0;
    double after = 0.0;
    bool loaded = false;
    for (auto _ : state)
    {
        guitest::ProgramCopy program;
        if (!SaveLoopbackProfile(program, ready))
        {
            state.SkipWithError("the profile could not be saved");
            return;
        }
        program.WriteGeneralSetting("appScale", "2");
        guitest::ScreenSession screen(program);
        (void)Control(server, {{"cmd", "log"}, {"clear", true}});
        if (screen.StartAndLogIn("load-memory", kLoadProfileTitle, "admin", kLoadPassword).empty())
        {
            state.SkipWithError(("the program did not log in: " + screen.Error()).c_str());
            return;
        }
        loaded = testsupport::WaitFor([&] { return FetchedNotifications(server); }, std::chrono::minutes(3));
        // The views made of the loaded data have been laid out by now (the
        // fetch follows the load's end); a few more frames settle them.
        (void)screen.Capture("load-memory-loaded");
        peak = ProgramStatusMb(screen.ProgramPid(), "VmHWM");
        after = ProgramStatusMb(screen.ProgramPid(), "VmRSS");
        (void)screen.Stop();
    }
    const double bodyMb = static_cast<double>(kLoadMemberBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = peak;
    state.counters["rss_after_mb"] = after;
    state.counters["body_mb"] = step >= 0 ? bodyMb : 0.0;
    state.counters["peak_per_body"] = peak / bodyMb;
    state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(ProgramLoad)
    ->DenseRange(-1, static_cast<int>(std::size(kLoadSteps)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The program over the generator's largest configuration, logged in and
// out `cycles` times in one process as a person does (Return at the form,
// the tab row's logout button): the resident memory after each load and
// after each logout, once the form shows again, as counters rss_<n>_mb and
// form_<n>_mb. The logout button is the last thing at the right of the
// tab row, whose "Automation" tab the text reader finds.
// The program's first window is 1500 pixels wide at the screen's left; the
// logout button ends the tab row at its right.
constexpr int kLogoutButtonX = 1500 - 18;

void ProgramLogoutCycles(benchmark::State& state)
{
    testsupport::TestServer server(testsupport::TestServerProgram());
    testsupport::TestServerOptions options;
    options.extraArgs = {"--size", "largest"};
    options.timeout = std::chrono::minutes(3);
    if (!server.Start(options))
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const nlohmann::json ready = nlohmann::json::parse(server.ReadyLine());
    (void)Control(server, {{"cmd", "set_accounts"},
                           {"accounts", nlohmann::json::array({{{"Login", "admin"}, {"Password", kLoadPassword}}})}});
    const auto cycles = static_cast<int>(state.range(0));
    std::vector<double> loaded;
    std::vector<double> atForm;
    for (auto _ : state)
    {
        guitest::ProgramCopy program;
        if (!SaveLoopbackProfile(program, ready))
        {
            state.SkipWithError("the profile could not be saved");
            return;
        }
        guitest::ScreenSession screen(program);
        (void)Control(server, {{"cmd", "log"}, {"clear", true}});
        std::string window = screen.StartAndLogIn("logout-cycles", kLoadProfileTitle, "admin", kLoadPassword);
        if (window.empty())
        {
            state.SkipWithError(("the program did not log in: " + screen.Error()).c_str());
            return;
        }
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            if (cycle > 0)
            {
                (void)Control(server, {{"cmd", "log"}, {"clear", true}});
                (void)screen.Focus(window);
                (void)screen.Type(kLoadPassword);
                (void)screen.Key({"Return"});
            }
            if (!testsupport::WaitFor([&] { return FetchedNotifications(server); }, std::chrono::minutes(3)))
            {
                state.SkipWithError("a load did not end");
                return;
            }
            std::vector<guitest::ScreenTextBox> tabs;
            if (!screen.WaitForPlaces("logout-cycles-loaded", "Automation", tabs))
            {
                state.SkipWithError("the loaded session's tab row was not read");
                return;
            }
            loaded.push_back(ProgramStatusMb(screen.ProgramPid(), "VmRSS"));
            (void)screen.Click(kLogoutButtonX, tabs.front().Y());
            // With abonents in a test mode the window asks first; "No"
            // logs out without resetting them.
            std::vector<guitest::ScreenTextBox> no;
            if (screen.WaitForPlaces("logout-cycles-asked", "No", no, 1, std::chrono::seconds(10)))
                (void)screen.Click(no.front().X(), no.front().Y());
            if (!testsupport::WaitFor([&] { return Control(server, {{"cmd", "sessions"}})["sessions"].empty(); },
                                      std::chrono::minutes(1)) ||
                !screen.WaitForScreen("logout-cycles-form",
                                      [](const std::string& text) { return text.find("Password") != std::string::npos; }))
            {
                state.SkipWithError("the logout did not bring the form back");
                return;
            }
            atForm.push_back(ProgramStatusMb(screen.ProgramPid(), "VmRSS"));
        }
        (void)screen.Stop();
    }
    for (std::size_t cycle = 0; cycle < loaded.size(); ++cycle)
    {
        state.counters["rss_" + std::to_string(cycle + 1) + "_mb"] = loaded[cycle];
        state.counters["form_" + std::to_string(cycle + 1) + "_mb"] = atForm[cycle];
    }
}
BENCHMARK(ProgramLogoutCycles)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
