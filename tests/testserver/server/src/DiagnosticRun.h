#pragma once
// The devices diagnostic mode of the server pair, as the stand-in plays it
// ("--diagnostics"): both servers' configurations say DevicesDiagnosticMode,
// so the client's diagnostic pages run their tests, and the quality meters
// that a test switches on (an abonent's DiagnosticsState
// {"EnableQualityMeter": true}) report as a device's would: once a period,
// for every metered abonent, its level on the VU peer (device id, the
// abonent's channel, tenths of a dB) and then the notification
// "DeviceDiagnosticTestsStateChangeNotify" with its measured THD+N, S/N and
// network state, the tests state document changed with it. The measured
// values are drawn from the server's seed: a sine about 1 dB below full
// scale with THD+N of a few thousandths of a percent, which passes every
// level test whose window holds -1 dBFS. A meter switched off stops its
// reports.

#include "Model.h"

#include "gen_base/SplitMix64.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace testserver
{
class DiagnosticRun
{
public:
    // `sendVu`: VU records as the JSON-over-TCP peer's "send-binary" takes
    // them, to the VU peers.
    DiagnosticRun(boost::asio::io_context& io, Model& model, std::uint64_t seed,
                  std::function<void(const nlohmann::json& records)> sendVu,
                  std::chrono::milliseconds period = std::chrono::milliseconds(1000));

    // Sets DevicesDiagnosticMode in both servers' configurations of the
    // loaded configuration.
    static void SetMode(Model& model, bool on);

    // A change the model made: follows the abonents' quality meters.
    void OnChange(const gen::Collection& collection, const nlohmann::json& record);
    void Stop();
    std::size_t Metered() const { return m_metered.size(); }

private:
    struct Meter
    {
        std::string deviceId;
        int channel = 0;
    };
    void Schedule();
    void Report();

    boost::asio::io_context& m_io;
    Model& m_model;
    gen::SplitMix64 m_rng;
    std::function<void(const nlohmann::json&)> m_sendVu;
    std::chrono::milliseconds m_period;
    boost::asio::steady_timer m_timer;
    bool m_scheduled = false;
    bool m_stopped = false;
    std::map<std::string, Meter> m_metered; // by abonent id
};
} // namespace testserver
