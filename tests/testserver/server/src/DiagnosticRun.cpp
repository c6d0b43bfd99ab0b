/*
 * Turns changes of abonent records into periodic, made-up quality meter reports. OnChange keeps
 * the map of metered abonents and arms a one-shot timer; each expiry sends a report and arms the
 * timer again, so the loop ends by itself once the map is empty. The values come from one seeded
 * generator, drawn in map order, so they depend on the seed and on which abonents were metered in
 * the reports before.
 */
#include "DiagnosticRun.h"

#include <cmath>

namespace testserver
{
namespace
{
using nlohmann::json;

// The quality meter measures against full scale, the level indicators 12 dB
// below it.
constexpr double kIndicatorBelowFullScaleDb = 12.0;
// The centre of the drawn levels; Report moves it by at most 0.3 dB either way.
constexpr double kMeasuredDbfs = -1.0;
} // namespace

DiagnosticRun::DiagnosticRun(boost::asio::io_context& io, Model& model, std::uint64_t seed,
                             std::function<void(const json& records)> sendVu, std::chrono::milliseconds period)
    : m_io(io), m_model(model), m_rng(seed ^ 0xD1A6'0000'0000'0001ull), m_sendVu(std::move(sendVu)), m_period(period),
      m_timer(io)
{
}

void DiagnosticRun::SetMode(Model& model, bool on)
{
    // The results are dropped, so a configuration that could not be set goes unreported here.
    for (std::string_view name : {gen::names::kServerConfigA, gen::names::kServerConfigB})
        (void)model.SetDocumentMember(name, "DevicesDiagnosticMode", on);
}

void DiagnosticRun::OnChange(const gen::Collection& collection, const json& record)
{
    if (collection.name != gen::names::kAbonents || !record.is_object())
        return;
    const std::string id = collection.IdOf(record);
    const json state = record.value("DiagnosticsState", json::object());
    // A missing state, one that is no object, or any value but true counts as switched off.
    const bool on = state.is_object() && state.value("EnableQualityMeter", json(false)) == json(true);
    if (!on)
    {
        m_metered.erase(id);
        return;
    }
    Meter meter;
    meter.deviceId = record.value("DeviceId", json()).is_string() ? record["DeviceId"].get<std::string>() : "";
    meter.channel = record.value("AudioIoNum", json()).is_number_integer() ? record["AudioIoNum"].get<int>() : 0;
    // Switching on again replaces the entry, so a new device or channel shows in the next report.
    m_metered[id] = meter;
    Schedule();
}

void DiagnosticRun::Stop()
{
    // Never cleared again: later changes still update the map, but arm no timer.
    m_stopped = true;
    m_timer.cancel();
}

void DiagnosticRun::Schedule()
{
    // Keeps to one pending wait, since setting a new expiry would cancel the one under way.
    if (m_scheduled || m_stopped || m_metered.empty())
        return;
    m_scheduled = true;
    m_timer.expires_after(m_period);
    m_timer.async_wait(
        [this](const boost::system::error_code& ec)
        {
            // Cleared first, or the Schedule below would return without arming the next period.
            m_scheduled = false;
            if (ec || m_stopped)
                return;
            Report();
            Schedule();
        });
}

void DiagnosticRun::Report()
{
    if (m_metered.empty())
        return;
    json levels = json::array();
    json results = json::array();
    for (const auto& [abonentId, meter] : m_metered)
    {
        const double dbfs = kMeasuredDbfs + static_cast<double>(m_rng.Between(-3, 3)) / 10.0;
        // A draw of 2 gives -0.8 dBFS, which is 11.2 dB on the indicators and is sent as 112.
        // Rounding keeps a product just under 112 from becoming 111.
        const int tenths = static_cast<int>(std::lround((dbfs + kIndicatorBelowFullScaleDb) * 10.0));
        // A channel outside this range gets no level, but its quality result is still reported.
        if (meter.channel >= 0 && meter.channel <= 254)
            levels.push_back(
                {{"name", meter.deviceId},
                 {"channels", json::array({{{"index", meter.channel}, {"level1", tenths}, {"level2", tenths}}})}});
        // Thousandths of a percent, and a signal-to-noise ratio in dB, each
        // as a window's minimum, average and maximum.
        const double thdn = static_cast<double>(m_rng.Between(10, 40)) / 10000.0;
        const double sn = static_cast<double>(m_rng.Between(880, 960)) / 10.0;
        results.push_back({{"OrvDeviceId", meter.deviceId},
                           {"AbonentId", abonentId},
                           {"Thdn", {{"ValueMin", thdn * 0.75}, {"ValueAvg", thdn}, {"ValueMax", thdn * 1.25}}},
                           {"Sn", {{"ValueMin", sn - 1.5}, {"ValueAvg", sn}, {"ValueMax", sn + 1.5}}},
                           {"NetWorkError", false}});
    }
    // The level first: the client judges a report by the level it holds.
    if (m_sendVu && !levels.empty())
        m_sendVu(levels);
    // Starts from the current document so that its other members survive; only the meter results
    // are replaced.
    json state = json::object();
    if (const gen::Collection* current = m_model.Configuration().Find(gen::names::kDiagnosticTestsState);
        current && current->records.is_object())
        state = current->records;
    state["QualityMeterResults"] = std::move(results);
    (void)m_model.ApplyOwnChange(gen::names::kDiagnosticTestsState, gen::ChangeKind::Changed, state);
}
} // namespace testserver
