// The older canceller of webrtc-audio-processing 0.3, set up as the client
// would have to use it: delay-agnostic mode and the extended filter on,
// nothing else but the canceller.
#include "ProbeHarness.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace
{
class LegacyCanceller final : public aecprobe::ICanceller
{
public:
    LegacyCanceller()
    {
        // Both options are passed to Create, and cfg takes ownership of the objects allocated
        // here.
        webrtc::Config cfg;
        cfg.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
        cfg.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
        m_apm.reset(webrtc::AudioProcessing::Create(cfg));
        m_apm->high_pass_filter()->Enable(false);
        m_apm->noise_suppression()->Enable(false);
        m_apm->gain_control()->Enable(false);
        // With drift compensation on, a drift value would have to be given for each block; here
        // both signals share one sample clock.
        m_apm->echo_cancellation()->enable_drift_compensation(false);
        m_apm->echo_cancellation()->set_suppression_level(webrtc::EchoCancellation::kModerateSuppression);
        m_apm->echo_cancellation()->Enable(true);
    }
    // The delay is set before each ProcessStream because this library's canceller requires it for
    // every block, even in delay-agnostic mode, where it estimates the delay itself. The stream
    // formats come with each call, so the constructor needs no Initialize.
    void Process(const float* farEnd, const float* nearEnd, float* out) override
    {
        const webrtc::StreamConfig sc(aecprobe::kRate, 1);
        float farCopy[aecprobe::kBlock];
        const float* fsrc[1] = {farEnd};
        float* fdst[1] = {farCopy};
        (void)m_apm->ProcessReverseStream(fsrc, sc, sc, fdst);
        (void)m_apm->set_stream_delay_ms(aecprobe::kReportedDelayMs);
        const float* nsrc[1] = {nearEnd};
        float* ndst[1] = {out};
        (void)m_apm->ProcessStream(nsrc, sc, sc, ndst);
    }

private:
    // Create returns a plain pointer that the caller owns, hence a unique_ptr.
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
};
} // namespace

int main()
{
    aecprobe::RunAllScenarios("webrtc-audio-processing 0.3 (older canceller, delay-agnostic, extended filter)",
                              [] { return std::make_unique<LegacyCanceller>(); });
}
