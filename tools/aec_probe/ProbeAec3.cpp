// AEC3 of the tg_owt WebRTC fork, set up as the client's engine configures
// it: the processing builder with our own echo-control factory, a 48 kHz
// pipeline, the canceller alone (no noise suppression, gain control or
// high-pass filter beyond the canceller's own).
#include "ProbeHarness.h"

#include <api/audio/echo_canceller3_config.h>
#include <modules/audio_processing/aec3/echo_canceller3.h>
#include <modules/audio_processing/include/audio_processing.h>
#include <rtc_base/logging.h>

namespace
{
// Replaces the library's default echo controller, so that the canceller runs with the settings
// made in Create.
class ProbeEchoControlFactory final : public webrtc::EchoControlFactory
{
public:
    std::unique_ptr<webrtc::EchoControl> Create(int rate, int renderChannels, int captureChannels) override
    {
        // `main` serves mono far-end content and `multi` stereo content. The probe feeds one
        // channel, so its figures describe `main`.
        webrtc::EchoCanceller3Config main;
        main.filter.coarse_initial.length_blocks = 1;
        main.multi_channel.detect_stereo_content = true;
        main.multi_channel.stereo_detection_threshold = 0;
        main.multi_channel.stereo_detection_hysteresis_seconds = 0;
        auto multi = webrtc::EchoCanceller3::CreateDefaultMultichannelConfig();
        multi.filter.coarse_initial.length_blocks = 2;
        // Validate clamps values that are out of range and returns false if it had to change one,
        // so a canceller is never built from silently altered settings.
        if (!webrtc::EchoCanceller3Config::Validate(&main))
            return nullptr;
        return std::make_unique<webrtc::EchoCanceller3>(main, multi, rate, static_cast<size_t>(renderChannels),
                                                        static_cast<size_t>(captureChannels));
    }
};

class Aec3Canceller final : public aecprobe::ICanceller
{
public:
    Aec3Canceller()
    {
        webrtc::AudioProcessing::Config cfg;
        cfg.pipeline.maximum_internal_processing_rate = 48000;
        cfg.capture_level_adjustment.enabled = false;
        cfg.high_pass_filter.enabled = false;
        cfg.echo_canceller.enabled = true;
        cfg.echo_canceller.mobile_mode = false;
        // Keeps a high-pass filter ahead of the canceller although the separate high_pass_filter
        // is disabled above.
        cfg.echo_canceller.enforce_high_pass_filtering = true;
        cfg.noise_suppression.enabled = false;
        cfg.gain_controller2.enabled = false;
        webrtc::AudioProcessingBuilder builder;
        builder.SetConfig(cfg).SetEchoControlFactory(std::make_unique<ProbeEchoControlFactory>());
        m_apm = builder.Create();
        // One format for the four streams: capture in and out, then far end in and out. Matching
        // rates and channels avoid conversions that would add to the measured cost.
        const webrtc::StreamConfig sc(aecprobe::kRate, 1);
        (void)m_apm->Initialize(webrtc::ProcessingConfig{{sc, sc, sc, sc}});
        m_apm->ApplyConfig(cfg);
    }
    // The far-end block goes in first, so that the canceller has its reference before the near-end
    // block holding the echo. The reported delay stays at 100 ms whatever the scenario simulates:
    // with an echo 300 ms late, the report is 200 ms off.
    void Process(const float* farEnd, const float* nearEnd, float* out) override
    {
        const webrtc::StreamConfig sc(aecprobe::kRate, 1);
        // The far-end call needs somewhere to write its output, which is not used.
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
    rtc::scoped_refptr<webrtc::AudioProcessing> m_apm;
};
} // namespace

int main()
{
    rtc::LogMessage::LogToDebug(rtc::LS_WARNING); // the fork logs every instance it creates
    // The harness calls this factory once per run, so nothing learnt in one scenario carries over
    // to the next.
    aecprobe::RunAllScenarios("tg_owt AEC3 (processing builder, own echo-control factory)",
                              [] { return std::make_unique<Aec3Canceller>(); });
}
