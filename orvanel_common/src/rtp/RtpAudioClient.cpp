#include "rtp/RtpAudioClient.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/IAudioSystem.h"
#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"
#include "events/BackgroundWorker.h"
#include "formats/AudioFormat.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"
#include "processing/AudioProcessorFactory.h"
#include "processing/IAudioProcessor.h"
#include "transceiver/RtpStretchTransceiver.h"

namespace Media
{
namespace
{
constexpr int kLogLevel = 2;
// Worker threads of the asynchronous canceller, at the time-critical level.
constexpr uint32_t kWorkerThreads = 2;
constexpr int kTimeCritical = 2;

bool AnyProcessing(const AudioProcessing::AudioProcessorSettings& s)
{
    return s.EnableStatistics || s.EnableEchoCanceller || s.EnableNoiseSuppression || s.EnableGainControl ||
           s.EnableTransientSuppression;
}

bool FormatUsable(const std::optional<Network::RtpIoInfo>& params)
{
    return params && params->AudioFormat.IsValid();
}

// Makes `handle` a buffer of `format` over `size` bytes of someone else's
// memory, reusing its buffer object when it has one.
void WrapBytes(media::AudioBufferHandle& handle, const std::shared_ptr<media::AudioFormat>& format, uint8_t* data,
               uint64_t size)
{
    if (!handle || handle->GetFormat() != format)
        handle = media::AudioBufferHandle::AllocateEmpty(format);
    if (handle)
    {
        handle->GetMemory()->AttachExternal(data, size, size);
        handle->SetPosition(0);
    }
}

void ResetStatistic(DurationStatistic& statistic)
{
    const uint64_t frequency = GetPerfFrequency();
    statistic.Reset(1, frequency ? 1e6 / static_cast<double>(frequency) : 1.0);
}
} // namespace

RtpAudioClient::RtpAudioClient(metrics::Registry& registry)
    : m_log(GetProcessDebugLog()), m_netManager(Network::CreateNetManager(L"RtpAudioClient", true, 1, false)),
      m_registry(registry), m_rtpIo(Network::RtpStretchTransceiver::Create(registry, m_netManager.get(), L""))
{
    if (media::IAudioSystem* system = media::IAudioSystem::GetInstance())
    {
        m_captureRef = system->GetDefaultDevice(media::AudioDeviceType::Capture);
        m_playbackRef = system->GetDefaultDevice(media::AudioDeviceType::Playback);
    }
    m_worker = std::make_shared<os::BackgroundWorker>(L"RtpAudioClient.BgWorker.AsyncAudioProcessor");
    m_worker->StartRealtime(kWorkerThreads, kTimeCritical);
    m_aecSettings.Worker = m_worker;
    m_minuteClock = [] { return PeriodicTrigger::NowMinutes(); };
    for (DurationStatistic* statistic : {&m_playbackDo, &m_playbackWait, &m_captureDo, &m_captureWait})
        ResetStatistic(*statistic);
}

RtpAudioClient::~RtpAudioClient()
{
    Stop(true);
    // The processor's jobs must not outlive the worker's threads.
    m_audioProcessor.reset();
    m_worker->Stop();
}

void RtpAudioClient::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

void RtpAudioClient::SetAudioParams(uint32_t captureQueueMs, uint32_t playbackQueueMs, uint32_t engineType,
                                    const std::optional<AudioProcessing::AudioProcessorSettings>& settings,
                                    uint32_t mode)
{
    const bool captureChanged = captureQueueMs != m_captureQueueMs;
    m_captureQueueMs = captureQueueMs;
    const bool playbackChanged = playbackQueueMs != m_playbackQueueMs;
    m_playbackQueueMs = playbackQueueMs;

    bool anyChange = captureChanged;
    bool wantAec = false;
    if (settings)
    {
        if (settings->Differs(m_aecSettings) || engineType != m_aecSettings.EngineKind || mode != m_aecSettings.Mode)
        {
            m_aecSettings.EngineKind = engineType;
            m_aecSettings.AssignProcessing(*settings);
            m_aecSettings.Mode = mode;
            anyChange = true;
        }
        wantAec = AnyProcessing(*settings) && m_aecSettings.EngineKind != 0;
    }
    if (m_aecActive.exchange(wantAec) != wantAec)
        anyChange = true;

    if (!FormatUsable(m_rtpParams) || m_captureQueueMs == 0 || m_playbackQueueMs == 0)
        return;
    if (anyChange)
    {
        StopAudio();
        InitEchoCanceller();
        if (!captureChanged)
            (void)CheckStartCapture(); // a failure has written itself to the log
        if (!playbackChanged)
            (void)CheckStartPlayback();
    }
    if (playbackChanged)
    {
        if (InitPlayback().IsOk())
            (void)CheckStartPlayback();
    }
    if (captureChanged)
    {
        if (InitCapture().IsOk())
            (void)CheckStartCapture();
    }
}

ErrInfo RtpAudioClient::SetCaptureDevice(const media::AudioDeviceRef& ref)
{
    ErrInfo err(ERR_HERE);
    if (ref == m_captureRef)
        return err;
    m_captureRef = ref;
    if (FormatUsable(m_rtpParams) && m_captureQueueMs != 0)
    {
        ErrInfo init = InitCapture();
        if (!init.IsOk())
            return init;
        return CheckStartCapture();
    }
    return std::move(err.SetError(std::wstring(L"SetCaptureDevice error: audio format is not specified yet")));
}

ErrInfo RtpAudioClient::SetPlaybackDevice(const media::AudioDeviceRef& ref)
{
    ErrInfo err(ERR_HERE);
    if (ref == m_playbackRef)
        return err;
    m_playbackRef = ref;
    if (FormatUsable(m_rtpParams) && m_playbackQueueMs != 0)
    {
        ErrInfo init = InitPlayback();
        if (!init.IsOk())
            return init;
        return CheckStartPlayback();
    }
    return std::move(err.SetError(std::wstring(L"SetPlaybackDevice error: audio format is not specified yet")));
}

void RtpAudioClient::SetMinuteClock(std::function<int64_t()> clock)
{
    if (clock)
        m_minuteClock = std::move(clock);
}

void RtpAudioClient::SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> pipeManager)
{
    m_pipeManager = std::move(pipeManager);
}

void RtpAudioClient::InitEchoCanceller()
{
    if (!m_aecActive || !FormatUsable(m_rtpParams) || !m_captureSettings)
        return;
    m_aecSettings.CaptureFormat = *m_captureFormat;
    m_aecSettings.RenderFormat = *m_captureFormat;
    m_aecSettings.OutputFormat = *m_captureFormat;
    m_aecSettings.DelayMs = m_captureQueueMs + m_playbackQueueMs;
    m_audioProcessor = AudioProcessing::CreateAudioProcessor(m_aecSettings);
    if (m_audioProcessor)
        (void)m_audioProcessor->Configure(m_aecSettings).SetHandled(); // audio passes through meanwhile
    // The playback path may already run (ResetRtp starts it before capture)
    // and appends to the ring under this mutex.
    std::lock_guard lock(m_farEndMutex);
    m_farEnd.Clear();
    m_farEnd.Reserve(uint64_t{m_rtpParams->AudioFormat.GetNumChans()} * m_captureSettings->BufferSizeSamples);
}

ErrInfo RtpAudioClient::InitCapture()
{
    ErrInfo err(ERR_HERE);
    if (!FormatUsable(m_rtpParams))
        return std::move(err.SetError(std::wstring(L"InitCapture error: rtp audio format is not specified yet")));
    OpenCapture(err);
    m_captureDeviceOk = err.IsOk();
    return err;
}

bool RtpAudioClient::PrepareDevice(media::AudioDeviceInitSettings& settings, uint32_t selected, bool asio,
                                   uint32_t queueMs, const wchar_t* operation, ErrInfo& err) const
{
    const media::AudioFormat& rtp = m_rtpParams->AudioFormat;
    settings.Format = RequestedFormats(rtp)[selected];
    const std::optional<uint32_t> packetSamples = m_rtpParams->GetFrameSamples();
    // Every device but ASIO takes periods of one packet, and a converting
    // path holds one packet in the processing format.
    if ((!asio || selected != 0) && !packetSamples)
    {
        err.SetError(std::wstring(operation) + L" error: rtp frame length is not specified");
        return false;
    }
    if (asio)
    {
        settings.Format.SetNumChans(rtp.GetNumChans());
        settings.PeriodReqSizeSamples = 0;
    }
    else
    {
        settings.PeriodReqSizeSamples = *packetSamples;
        settings.BufferSizeSamples = std::max(*packetSamples, settings.Format.GetSampleFreq() / 1000 * queueMs);
    }
    settings.Reserved = true;
    return true;
}

std::vector<media::AudioFormat> RtpAudioClient::RequestedFormats(const media::AudioFormat& rtp)
{
    return {media::AudioFormat(media::CodecType::PCM32Float, rtp.GetSampleFreq(), rtp.GetNumChans()),
            media::AudioFormat(media::CodecType::PCM16Fixed, rtp.GetSampleFreq(), rtp.GetNumChans())};
}

void RtpAudioClient::OpenCapture(ErrInfo& err)
{
    if (m_captureQueueMs == 0)
    {
        err.SetError(std::wstring(L"InitCapture error: capture buffer size not specified"));
        return;
    }
    media::IAudioSystem* system = media::IAudioSystem::GetInstance();
    m_captureDevice.reset();
    if (system)
        m_captureDevice = system->CreateCaptureDevice(m_captureRef.DriverType);
    if (!m_captureDevice)
    {
        err.SetError(std::wstring(L"InitCapture error: capture device object not created"));
        return;
    }
    m_captureSettings = system->CreateInitSettings(m_captureRef.DriverType);
    if (!m_captureSettings)
        m_captureSettings = std::make_unique<media::AudioDeviceInitSettings>();
    m_captureSettings->Name = m_captureRef.Name;
    SetCaptureCallbacks();

    const media::AudioFormat& rtp = m_rtpParams->AudioFormat;
    const uint32_t selected = system->FindSupportedFormat(RequestedFormats(rtp), m_captureRef);
    if (selected > 1)
    {
        err.SetError(std::wstring(L"InitCapture error: capture device does not support any of the requested "
                                  L"formats. Try using custom format in the config file."));
        return;
    }
    const bool asio = m_captureRef.DriverType == media::AudioDriverType::ASIO;
    if (!PrepareDevice(*m_captureSettings, selected, asio, m_captureQueueMs, L"InitCapture", err))
        return;
    m_captureFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, rtp.GetSampleFreq(),
                                                           rtp.GetNumChans());
    m_captureDeviceFormat = std::make_shared<media::AudioFormat>(m_captureSettings->Format);
    m_captureConvert = selected != 0;
    m_captureBuffer.Reset();
    m_captureRaw.Reset();
    if (m_captureConvert)
        m_captureBuffer = media::AudioBufferHandle::Allocate(m_captureFormat, *m_rtpParams->GetFrameSamples());
    if (media::AudioDeviceInitSettingsASIO* asioSettings = m_captureSettings->AsASIO())
        asioSettings->Channels.clear(); // the client selects no capture channels of its own

    if (m_captureDevice->IsStarted())
        m_captureDevice->Stop();
    m_captureDevice->Deinit();
    ErrInfo init = m_captureDevice->Init(*m_captureSettings);
    if (!init.IsOk())
    {
        err = std::move(init);
        return;
    }
    if (asio && m_captureDevice->GetSampleRate() != m_captureSettings->Format.GetSampleFreq())
        err.SetError(L"ASIO driver doesn't support sample rate " +
                     std::to_wstring(m_captureSettings->Format.GetSampleFreq() / 1000) +
                     L" kHz. You should either set server rate to " +
                     std::to_wstring(m_captureDevice->GetSampleRate() / 1000) +
                     L" kHz or use resampler at server side");
}

ErrInfo RtpAudioClient::InitPlayback()
{
    ErrInfo err(ERR_HERE);
    if (!FormatUsable(m_rtpParams))
        return std::move(err.SetError(std::wstring(L"InitPlayback error: rtp audio format is not specified yet")));
    OpenPlayback(err);
    m_playbackDeviceOk = err.IsOk();
    return err;
}

void RtpAudioClient::OpenPlayback(ErrInfo& err)
{
    if (m_playbackQueueMs == 0)
    {
        err.SetError(std::wstring(L"InitPlayback error: playback buffer size not specified"));
        return;
    }
    media::IAudioSystem* system = media::IAudioSystem::GetInstance();
    m_playbackDevice.reset();
    if (system)
        m_playbackDevice = system->CreatePlaybackDevice(m_playbackRef.DriverType);
    if (!m_playbackDevice)
    {
        err.SetError(std::wstring(L"InitPlayback error: playback device object not created"));
        return;
    }
    m_playbackSettings = system->CreateInitSettings(m_playbackRef.DriverType);
    if (!m_playbackSettings)
        m_playbackSettings = std::make_unique<media::AudioDeviceInitSettings>();
    m_playbackSettings->Name = m_playbackRef.Name;
    SetPlaybackCallbacks();

    const media::AudioFormat& rtp = m_rtpParams->AudioFormat;
    const bool asio = m_playbackRef.DriverType == media::AudioDriverType::ASIO;
    // An ASIO device is asked for no selection: it takes the first format.
    const uint32_t selected = asio ? 0 : system->FindSupportedFormat(RequestedFormats(rtp), m_playbackRef);
    if (selected > 1)
    {
        err.SetError(std::wstring(L"InitPlayback error: playback device does not support any of the requested "
                                  L"formats. Try custom format in the device config file"));
        return;
    }
    if (!PrepareDevice(*m_playbackSettings, selected, asio, m_playbackQueueMs, L"InitPlayback", err))
        return;
    m_playbackFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, rtp.GetSampleFreq(),
                                                            rtp.GetNumChans());
    m_playbackDeviceFormat = std::make_shared<media::AudioFormat>(m_playbackSettings->Format);
    m_playbackConvert = selected != 0;
    m_playbackBuffer.Reset();
    m_playbackRaw.Reset();
    if (m_playbackConvert)
        m_playbackBuffer = media::AudioBufferHandle::Allocate(m_playbackFormat, *m_rtpParams->GetFrameSamples());
    if (m_playbackDevice->IsStarted())
        m_playbackDevice->Stop();
    m_playbackDevice->Deinit();
    ErrInfo init = m_playbackDevice->Init(*m_playbackSettings);
    if (!init.IsOk())
        err = std::move(init);
}

void RtpAudioClient::SetCaptureCallbacks()
{
    m_captureDevice->SetDataCallback([this](uint8_t* data, uint64_t size) { OnCaptureData(data, size); });
}

void RtpAudioClient::SetPlaybackCallbacks()
{
    m_playbackDevice->SetDataCallback([this](uint8_t* data, uint64_t size) { return OnPlaybackData(data, size); });
}

ErrInfo RtpAudioClient::CheckStartCapture()
{
    ErrInfo err(ERR_HERE);
    if (!m_captureDevice)
        return std::move(err.SetError(std::wstring(L"CheckStartCapture error: capture device object not created")));
    if (!m_captureDeviceOk || m_captureDevice->IsStarted())
        return err;
    // Some devices let go of their callbacks when they stop.
    SetCaptureCallbacks();
    return m_captureDevice->Start();
}

ErrInfo RtpAudioClient::CheckStartPlayback()
{
    ErrInfo err(ERR_HERE);
    if (!m_playbackDevice)
        return std::move(err.SetError(std::wstring(L"CheckStartPlayback error: playback device object not created")));
    if (!m_playbackDeviceOk || m_playbackDevice->IsStarted())
        return err;
    SetPlaybackCallbacks();
    return m_playbackDevice->Start();
}

void RtpAudioClient::FeedCaptureRunning(bool running)
{
    if (m_captureRunning.exchange(running) != running)
        Log(running ? L"RtpAudioClient Capture Stream RUN" : L"RtpAudioClient Capture Stream STOP", kLogLevel);
}

void RtpAudioClient::FeedPlaybackRunning(bool running)
{
    if (m_playbackRunning.exchange(running) != running)
        Log(running ? L"RtpAudioClient Playback Stream RUN" : L"RtpAudioClient Playback Stream STOP", kLogLevel);
}

void RtpAudioClient::StopAudio()
{
    Log(L"RtpAudioClient::StopAudio()", kLogLevel);
    if (m_captureDevice)
    {
        m_captureDevice->Stop();
        FeedCaptureRunning(false);
    }
    if (m_playbackDevice)
    {
        m_playbackDevice->Stop();
        FeedPlaybackRunning(false);
    }
}

ErrInfo RtpAudioClient::ResetRtp(const Network::RtpIoInfo& params)
{
    ErrInfo err(ERR_HERE);
    const bool changed = !m_rtpParams || static_cast<const Network::RtpTransportContext&>(*m_rtpParams) !=
                                             static_cast<const Network::RtpTransportContext&>(params);
    StopAudio();
    if (!params.AudioFormat.IsValid())
        return std::move(err.SetError(std::wstring(L"Can't reset RTP: got incomplete ClientRtpParams from server")));
    m_rtpParams = params;
    const media::AudioFormat processing(media::CodecType::PCM32Float, params.AudioFormat.GetSampleFreq(),
                                        params.AudioFormat.GetNumChans());
    m_aecSettings.CaptureFormat = processing;
    m_aecSettings.RenderFormat = processing;
    m_aecSettings.OutputFormat = processing;
    {
        std::lock_guard lock(m_gainsMutex);
        if (m_playbackGains.empty())
            m_playbackGains.assign(params.AudioFormat.GetNumChans(), 1.0f);
    }
    (void)ReconfigureRtp().SetHandled(); // the transceiver stays stopped; the devices go on regardless
    if (!changed)
    {
        (void)CheckStartCapture();
        (void)CheckStartPlayback();
    }
    else if (m_captureQueueMs != 0 && m_playbackQueueMs != 0)
    {
        StopAudio();
        if (InitPlayback().IsOk())
            (void)CheckStartPlayback();
        if (InitCapture().IsOk())
        {
            InitEchoCanceller();
            (void)CheckStartCapture();
        }
    }
    return err;
}

ErrInfo RtpAudioClient::ReconfigureRtp()
{
    ErrInfo err(ERR_HERE);
    if (!m_rtpParams)
        return std::move(err.SetError(std::wstring(L"RTP params are not initialized")));
    if (!m_rtpParams->AudioFormat.IsValid())
        return std::move(err.SetError(std::wstring(L"RTP Audio format is not initialized")));
    m_rtpIo->Stop();
    m_rtpIo->Deinit();
    Network::RtpIoInfo& info = *m_rtpParams;
    if (info.UseTcp)
    {
        info.sendTransport.SetTcp(m_pipeManager.get(), info.sendTransport.PipeId);
        info.recvTransport.SetTcp(m_pipeManager.get(), info.recvTransport.PipeId);
    }
    if (!info.sendTransport.IsValid())
        return std::move(err.SetError(std::wstring(L"RTP sender transport params are not valid")));
    if (!info.recvTransport.IsValid())
        return std::move(err.SetError(std::wstring(L"RTP receiver transport params are not valid")));
    info.receiverWanted = true;
    info.senderWanted = true;
    info.autoSocket = true;
    info.receiverPullMode = false;
    info.alternativeStretchKind = false;
    ErrInfo init = m_rtpIo->Init(info);
    if (!init.IsOk())
        return init;
    return m_rtpIo->Start();
}

void RtpAudioClient::Stop(bool verbose)
{
    m_rtpIo->Stop();
    if (verbose)
        Log(L"_rtpIo has stopped", kLogLevel);
    if (m_captureDevice)
    {
        m_captureDevice->Stop();
        if (verbose)
            Log(L"_captureDevice has stopped", kLogLevel);
    }
    if (m_playbackDevice)
    {
        m_playbackDevice->Stop();
        if (verbose)
            Log(L"_playbackDevice has stopped", kLogLevel);
    }
    if (m_audioProcessor && m_aecActive)
    {
        m_audioProcessor->Stop();
        if (verbose)
            Log(L"_audioprocessor has stopped", kLogLevel);
    }
    FeedCaptureRunning(false);
    FeedPlaybackRunning(false);
}

void RtpAudioClient::MutePlayback(bool mute)
{
    m_playbackMuted = mute;
}

void RtpAudioClient::SetPlaybackGains(const std::vector<float>& gains, bool linear)
{
    std::lock_guard lock(m_gainsMutex);
    for (size_t i = 0; i < m_playbackGains.size() && i < gains.size(); ++i)
    {
        const float gain = linear ? gains[i] : static_cast<float>(std::pow(10.0, gains[i] * 0.05));
        // A NaN never equals itself, so it is always taken over.
        if (!(gain == m_playbackGains[i]))
            m_playbackGains[i] = gain;
    }
}

std::vector<float> RtpAudioClient::GetPlaybackGains() const
{
    std::lock_guard lock(m_gainsMutex);
    return m_playbackGains;
}

uint64_t RtpAudioClient::GetFarEndCount() const
{
    std::lock_guard lock(m_farEndMutex);
    return m_farEnd.GetCount();
}

uint64_t RtpAudioClient::GetFarEndCapacity() const
{
    std::lock_guard lock(m_farEndMutex);
    return m_farEnd.GetCapacity();
}

void RtpAudioClient::OnCaptureData(uint8_t* data, uint64_t size)
{
    const auto start = static_cast<int64_t>(GetPerfCounter());
    if (m_captureEnd != 0)
        m_captureWait.AddInterval(m_captureEnd, start);
    CapturePath(data, size);
    const auto end = static_cast<int64_t>(GetPerfCounter());
    m_captureDo.AddInterval(start, end);
    m_captureEnd = end;
    if (m_captureTrigger.IsDue(m_minuteClock()))
    {
        std::wostringstream record;
        m_captureDo.Print(record);
        record << L"\r\n";
        m_captureWait.Print(record);
        Log(record.str(), kLogLevel);
    }
}

uint64_t RtpAudioClient::OnPlaybackData(uint8_t* data, uint64_t size)
{
    const auto start = static_cast<int64_t>(GetPerfCounter());
    if (m_playbackEnd != 0)
        m_playbackWait.AddInterval(m_playbackEnd, start);
    const uint64_t filled = PlaybackPath(data, size);
    const auto end = static_cast<int64_t>(GetPerfCounter());
    m_playbackDo.AddInterval(start, end);
    m_playbackEnd = end;
    if (m_playbackTrigger.IsDue(m_minuteClock()))
    {
        std::wostringstream record;
        m_playbackDo.Print(record);
        record << L"\r\n";
        m_playbackWait.Print(record);
        Log(record.str(), kLogLevel);
    }
    return filled;
}

void RtpAudioClient::CapturePath(uint8_t* data, uint64_t size)
{
    if (size == 0 || !m_captureSettings || !m_captureSettings->Format.IsValid() || !m_captureFormat)
        return;
    if (m_captureConvert)
    {
        WrapBytes(m_captureRaw, m_captureDeviceFormat, data, size);
        if (m_captureBuffer && m_captureRaw)
        {
            (void)m_captureBuffer->Resize(static_cast<int64_t>(m_captureRaw->GetNumSamples()), false);
            (void)m_captureBuffer->CopySamplesFrom(*m_captureRaw, 0, 0, 0);
            m_captureBuffer->SetPosition(0);
        }
    }
    else
        WrapBytes(m_captureBuffer, m_captureFormat, data, size);
    if (!m_captureBuffer)
        return;
    // The switches in m_aecSettings may be assigned meanwhile by the control
    // thread; aecActive is what it publishes for the paths.
    if (m_aecActive && m_audioProcessor)
        CancelEcho();
    if (m_captureBuffer->IsValid() && m_captureBuffer->IsPcm())
    {
        m_rtpIo->SendAudio(*m_captureBuffer);
        FeedCaptureRunning(true);
    }
}

void RtpAudioClient::CancelEcho()
{
    media::AudioBuffer& capture = *m_captureBuffer;
    const uint64_t frames = capture.GetNumSamples();
    const uint64_t samples = frames * capture.GetNumChans();
    const uint32_t rate = capture.GetSampleFreq();
    const auto ms = static_cast<uint32_t>(rate ? frames * 1000 / rate : 0);
    std::lock_guard lock(m_farEndMutex);
    const float* reference = m_farEnd.GetCount() >= samples ? m_farEnd.Front(samples) : nullptr;
    if (reference && ms > 0)
    {
        WrapBytes(m_farEndView, m_captureFormat, reinterpret_cast<uint8_t*>(const_cast<float*>(reference)),
                  samples * sizeof(float));
        capture.SetPosition(0);
        uint32_t done = 0;
        while (done < ms)
        {
            const uint32_t taken = m_audioProcessor->PushAudio(capture, *m_farEndView, capture, ms - done);
            if (taken == 0)
                break;
            done += taken;
        }
        capture.SetPosition(0);
    }
    // A reference too short for the block is thrown away with it.
    m_farEnd.DropFront(samples);
}

uint64_t RtpAudioClient::PlaybackPath(uint8_t* data, uint64_t size)
{
    if (size == 0 || !m_playbackSettings || !m_playbackSettings->Format.IsValid() || !m_playbackFormat)
        return 0;
    if (m_playbackConvert)
    {
        WrapBytes(m_playbackRaw, m_playbackDeviceFormat, data, size);
        if (!m_playbackRaw || !m_playbackBuffer)
            return 0;
        (void)m_playbackBuffer->Resize(static_cast<int64_t>(m_playbackRaw->GetNumSamples()), false);
        m_playbackBuffer->ZeroRange(0, static_cast<int64_t>(m_playbackRaw->GetNumSamples()));
    }
    else
    {
        WrapBytes(m_playbackBuffer, m_playbackFormat, data, size);
        std::fill_n(data, size, uint8_t{0});
    }
    if (!m_playbackBuffer)
        return 0;
    media::AudioBuffer& block = *m_playbackBuffer;
    if (m_playbackMuted)
    {
        block.ZeroChannels(0xFFFFFFFFu);
        if (m_playbackConvert)
            (void)m_playbackRaw->CopySamplesFrom(block, 0, 0, 0);
        return size;
    }
    if (block.IsValid() && block.IsPcm())
    {
        m_rtpIo->ReceiveAudio(block);
        FeedPlaybackRunning(true);
    }
    const uint64_t samples = block.GetNumSamples() * block.GetNumChans();
    const auto* values = reinterpret_cast<float*>(block.GetData());
    if (m_aecActive && values && samples > 0)
    {
        std::lock_guard lock(m_farEndMutex);
        const uint64_t room = m_farEnd.GetCapacity() - m_farEnd.GetCount();
        // Samples that do not fit are dropped: the ring never grows here.
        if (room > 0)
            m_farEnd.Write(values, std::min(samples, room));
    }
    {
        std::lock_guard lock(m_gainsMutex);
        if (!m_playbackGains.empty() && values)
        {
            auto* out = reinterpret_cast<float*>(block.GetData());
            const size_t gains = m_playbackGains.size();
            for (uint64_t i = 0; i < samples; ++i)
                out[i] *= m_playbackGains[i % gains];
        }
    }
    if (m_playbackConvert)
        (void)m_playbackRaw->CopySamplesFrom(block, 0, 0, 0);
    return size;
}
} // namespace Media
