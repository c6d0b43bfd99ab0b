/*
 * Feeds 10 ms blocks of float audio to a WebRTC audio processing module and swaps that module for
 * a fresh one at a set interval. The constructor builds the module and then runs Configure, which
 * sets the stream layouts, the config and the delay. For a block that fits the layouts and is not
 * bypassed, Process hands over the render signal before the capture signal and carries the
 * module's delay on to the next block. The Module struct holds the state these steps share, and
 * m_mutex keeps Configure, Process and the getters from overlapping.
 */
#include "processing/AudioProcessorEngineWebRTC.h"

#include <algorithm>
#include <array>
#include <vector>

#include <api/audio/echo_canceller3_config.h>
#include <api/audio/echo_control.h>
#include <api/make_ref_counted.h>
#include <modules/audio_processing/aec3/echo_canceller3.h>
#include <modules/audio_processing/include/audio_processing.h>
#include <modules/audio_processing/residual_echo_detector.h>

#include "processing/OrvanelEchoControlFactory.h"

namespace Media::AudioProcessing
{
namespace
{
// StreamConfig derives the frames of a 10 ms block from the rate: 48000 Hz gives 480 frames per
// channel.
webrtc::StreamConfig StreamOf(const media::AudioFormat& format)
{
    return webrtc::StreamConfig(static_cast<int>(format.GetSampleFreq()), format.GetNumChans());
}

// Starts from the module's defaults, so a field not set here keeps its default whatever the
// settings say.
webrtc::AudioProcessing::Config ConfigOf(const AudioProcessorSettings& s)
{
    webrtc::AudioProcessing::Config c;
    c.pipeline.maximum_internal_processing_rate = 48000;
    c.pipeline.multi_channel_render = s.RenderFormat.GetNumChans() > 1;
    c.pipeline.multi_channel_capture = s.CaptureFormat.GetNumChans() > 1;
    c.capture_level_adjustment.enabled = false;
    c.high_pass_filter.enabled = s.EnableHighPassFilter;
    c.echo_canceller.enabled = s.EnableEchoCanceller;
    if (s.EnableEchoCanceller)
    {
        c.echo_canceller.mobile_mode = s.MobileMode;
        // With the echo canceller on and mobile mode off, this runs the high-pass filter even when
        // EnableHighPassFilter is false.
        c.echo_canceller.enforce_high_pass_filtering = true;
    }
    c.noise_suppression.enabled = s.EnableNoiseSuppression;
    // The level is clamped before the cast because the setting is a plain number: 7 becomes
    // kVeryHigh instead of a value the enum does not define.
    if (s.EnableNoiseSuppression)
        c.noise_suppression.level = static_cast<webrtc::AudioProcessing::Config::NoiseSuppression::Level>(
            std::min<uint32_t>(s.NoiseSuppressionLevel, webrtc::AudioProcessing::Config::NoiseSuppression::kVeryHigh));
    c.transient_suppression.enabled = s.EnableTransientSuppression;
    c.gain_controller2.enabled = s.EnableGainControl;
    // The adaptive part of gain controller 2 is off by default, so enabling the controller alone
    // would not make the gain follow the signal.
    if (s.EnableGainControl)
        c.gain_controller2.adaptive_digital.enabled = true;
    // This module version has no statistics switch of its own: EnableStatistics
    // only decides whether an echo detector is attached.
    return c;
}
} // namespace

// The negated code is the index: -6 gives entry 6, "Bad parameter". Positive codes and codes below
// -13 have no entry and give the empty text. The strings are static because a reference to them is
// returned.
const std::wstring& AudioProcessingErrorText(int code)
{
    static const std::array<std::wstring, 14> texts{L"",
                                                    L"Unspecified error",
                                                    L"Creation failed",
                                                    L"Unsupported component",
                                                    L"Unsupported function",
                                                    L"Null pointer",
                                                    L"Bad parameter",
                                                    L"Bad sample rate",
                                                    L"Bad data length",
                                                    L"Bad number channel",
                                                    L"File error",
                                                    L"Stream parameter not set",
                                                    L"Not enabled",
                                                    L"Bad stream parameter warning"};
    static const std::wstring empty;
    return code <= 0 && code >= -13 ? texts[static_cast<size_t>(-code)] : empty;
}

std::unique_ptr<webrtc::EchoControl> OrvanelEchoControlFactory::Create(int sampleRateHz, int numRenderChannels,
                                                                        int numCaptureChannels)
{
    webrtc::EchoCanceller3Config main;
    main.filter.coarse_initial.length_blocks = 1;
    main.multi_channel.detect_stereo_content = true;
    // A threshold of 0 lets the slightest difference between the render channels count as stereo,
    // and no hysteresis lets it count at once; the canceller then changes from the main to the
    // multichannel config.
    main.multi_channel.stereo_detection_threshold = 0;
    main.multi_channel.stereo_detection_hysteresis_seconds = 0;
    webrtc::EchoCanceller3Config multi = webrtc::EchoCanceller3::CreateDefaultMultichannelConfig();
    multi.filter.coarse_initial.length_blocks = 2;
    // Validate clamps out-of-range fields in place and returns false if it had to, so a bad value
    // set above yields no canceller rather than a silently altered one.
    if (!webrtc::EchoCanceller3Config::Validate(&main))
        return nullptr;
    // Negative counts become 0 before the cast; -1 cast directly would turn into a huge size_t.
    return std::make_unique<webrtc::EchoCanceller3>(main, multi, sampleRateHz,
                                                    static_cast<size_t>(std::max(numRenderChannels, 0)),
                                                    static_cast<size_t>(std::max(numCaptureChannels, 0)));
}

// The stream layouts, the delay and the rebuild count live beside the module rather than in it, so
// they survive when AutoReset replaces apm.
struct AudioProcessorEngineWebRTC::Module
{
    rtc::scoped_refptr<webrtc::AudioProcessing> apm;
    rtc::scoped_refptr<webrtc::EchoDetector> detector;
    webrtc::StreamConfig capture;
    webrtc::StreamConfig render;
    webrtc::StreamConfig output;
    int streamDelayMs = 0;
    std::chrono::steady_clock::time_point lastRebuild{};
    uint32_t rebuilds = 0;
    // Destination of the module's processed render signal, which nobody
    // plays: the caller's output buffers may have fewer channels.
    std::vector<std::vector<float>> renderScratch;
    // Points into renderScratch, so both must be refilled together, as SizeRenderScratch does.
    std::vector<float*> renderScratchPtrs;

    void Build(const webrtc::AudioProcessing::Config& config, bool withDetector)
    {
        webrtc::AudioProcessingBuilder builder;
        builder.SetConfig(config)
            .SetCapturePostProcessing(nullptr)
            .SetRenderPreProcessing(nullptr)
            .SetCaptureAnalyzer(nullptr)
            .SetEchoControlFactory(std::make_unique<OrvanelEchoControlFactory>());
        if (withDetector)
        {
            // The fork ships the detector class without its factory function.
            detector = rtc::make_ref_counted<webrtc::ResidualEchoDetector>();
            builder.SetEchoDetector(detector);
        }
        apm = builder.Create();
    }

    // Must run after each change of the render layout, since ProcessReverseStream writes that many
    // channels and frames: stereo at 48000 Hz needs two planes of 480 floats.
    void SizeRenderScratch()
    {
        renderScratch.assign(render.num_channels(), std::vector<float>(render.num_frames()));
        renderScratchPtrs.clear();
        for (auto& channel : renderScratch)
            renderScratchPtrs.push_back(channel.data());
    }
};

AudioProcessorEngineWebRTC::AudioProcessorEngineWebRTC(const AudioProcessorSettings& settings)
    : AudioProcessorEngineWebRTC(settings, [] { return std::chrono::steady_clock::now(); })
{
}

AudioProcessorEngineWebRTC::AudioProcessorEngineWebRTC(const AudioProcessorSettings& settings, Clock clock)
    : AudioProcessorEngineImpl(settings, L"WebRTC_APM_" + settings.Name), m_clock(std::move(clock)),
      m_module(std::make_unique<Module>())
{
    m_module->capture = StreamOf(settings.CaptureFormat);
    m_module->render = StreamOf(settings.RenderFormat);
    // Only the channel count comes from OutputFormat. The rate is that of the capture, so capture
    // and output blocks have the same number of frames.
    m_module->output = webrtc::StreamConfig(static_cast<int>(settings.CaptureFormat.GetSampleFreq()),
                                            settings.OutputFormat.GetNumChans());
    m_module->SizeRenderScratch();
    // The module has to exist before Configure below, which calls Initialize on it.
    m_module->Build(ConfigOf(settings), settings.EnableEchoCanceller && settings.EnableStatistics);
    // A failure leaves the module as built; Process reports its errors.
    (void)Configure(settings);
}

// Defined here because unique_ptr needs the complete Module type to delete it, and the header only
// declares it.
AudioProcessorEngineWebRTC::~AudioProcessorEngineWebRTC() = default;

ErrInfo AudioProcessorEngineWebRTC::Configure(const AudioProcessorSettings& settings)
{
    ErrInfo result(ERR_HERE);
    std::lock_guard lock(m_mutex);
    const webrtc::StreamConfig capture = StreamOf(settings.CaptureFormat);
    const webrtc::StreamConfig render = StreamOf(settings.RenderFormat);
    const webrtc::StreamConfig output(static_cast<int>(settings.CaptureFormat.GetSampleFreq()),
                                      settings.OutputFormat.GetNumChans());
    // The processed render signal is not played; keeping its layout equal to
    // the input spares the module a conversion.
    const int code = m_module->apm->Initialize(webrtc::ProcessingConfig{{capture, output, render, render}});
    if (code < 0)
    {
        // The module keeps its previous streams, so the engine keeps the
        // stream layout that matches them.
        result.SetError(code, AudioProcessingErrorText(code));
        return result;
    }
    // Reached only after Initialize has accepted the layouts; from here on Process checks the
    // caller's planes against these copies.
    m_module->capture = capture;
    m_module->render = render;
    m_module->output = output;
    m_module->SizeRenderScratch();
    m_module->apm->ApplyConfig(ConfigOf(settings));
    (void)m_module->apm->set_stream_delay_ms(static_cast<int>(settings.DelayMs));
    m_module->streamDelayMs = static_cast<int>(settings.DelayMs);
    CopyProcessingSettings(settings);
    // A successful Configure also restarts the rebuild period.
    m_module->lastRebuild = m_clock();
    return result;
}

void AudioProcessorEngineWebRTC::Process(const float* const* capture, size_t captureCount, const float* const* render,
                                         size_t renderCount, float* const* output, size_t outputCount)
{
    std::lock_guard lock(m_mutex);
    // No branch below returns early, so EndMeasure follows for passed-through and bypassed blocks
    // too.
    BeginMeasure();
    Module& m = *m_module;
    // A caller with fewer planes than the streams were set up for would have
    // the module read or write past its arrays.
    const bool shapeFits = captureCount >= m.capture.num_channels() && renderCount >= m.render.num_channels() &&
                           outputCount >= m.output.num_channels();
    if (!shapeFits)
        PassThrough(output, outputCount, capture, captureCount);
    else if (!CheckBypass(capture, captureCount, render, renderCount, output, outputCount) && m.apm)
    {
        // Elapsed time is cut to whole seconds and must exceed the interval: with 60, a block at
        // 60.9 s does not rebuild and one at 61 s does. Bypassed blocks do not get here, so a
        // rebuild that falls due during silence waits for the next processed block.
        if (m_settings.ResetIntervalSeconds > 0 &&
            std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m.lastRebuild).count() >
                static_cast<long long>(m_settings.ResetIntervalSeconds))
        {
            AutoReset();
            m.lastRebuild = m_clock();
        }
        (void)m.apm->set_stream_delay_ms(m.streamDelayMs);
        // The echo canceller needs the far-end signal before the capture that contains its echo. A
        // failure here is only logged, and the capture is still processed so that the output gets
        // written.
        int code = m.apm->ProcessReverseStream(render, m.render, m.render, m.renderScratchPtrs.data());
        if (code < 0)
            LogLine(L"Failed to filter the audio: " + AudioProcessingErrorText(code) + L".", 0);
        code = m.apm->ProcessStream(capture, m.capture, m.output, output);
        if (code < 0)
            LogLine(L"Failed to process the audio: " + AudioProcessingErrorText(code) + L".", 0);
        // Reads back the delay the module holds, so any adjustment it made is what the next block
        // passes in.
        m.streamDelayMs = m.apm->stream_delay_ms();
    }
    EndMeasure();
}

// Expects the caller to hold m_mutex and must not lock it itself, as std::mutex is not recursive.
// What the old module had learned, such as its echo path estimate, is dropped and adapts anew.
void AudioProcessorEngineWebRTC::AutoReset()
{
    Module& m = *m_module;
    if (!m.apm)
        return;
    LogLine(m_settings.Name + L"AEC Monitor: Triggering AUTO-RESET.", 3);
    // Has to be read before the old module is released on the next line; the new one then starts
    // with the same config.
    const webrtc::AudioProcessing::Config config = m.apm->GetConfig();
    m.apm = nullptr;
    m.Build(config, m_settings.EnableStatistics);
    m.apm->ApplyConfig(config);
    ++m.rebuilds;
}

uint32_t AudioProcessorEngineWebRTC::GetRebuildCount() const
{
    std::lock_guard lock(m_mutex);
    return m_module->rebuilds;
}

// Until a first block is processed this is the configured DelayMs; passed-through and bypassed
// blocks leave it unchanged.
int AudioProcessorEngineWebRTC::GetStreamDelayMs() const
{
    std::lock_guard lock(m_mutex);
    return m_module->streamDelayMs;
}
} // namespace Media::AudioProcessing
