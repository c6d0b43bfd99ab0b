/*
 * Turns channels that are pushed one at a time into whole frames sent at a steady pace. Init
 * builds the stretch buffer and the frame and then starts the clock; PushChannel fills the buffer,
 * and OnSync pulls one frame per tick for the sender. Whatever a tick reads is replaced or
 * released only after the clock has been stopped, and both Init and Stop keep to that order.
 */
#include "senders/RtpAudioChannelsRenderer.h"

#include "buffers/AudioBuffer.h"
#include "core/IDebugLog.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/ISyncManager.h"
#include "net/SyncManager.h"
#include "senders/IRtpAudioSender.h"
#include "stretch_buf/RtpChannelsStretchBuffer.h"

namespace Network
{
namespace
{
// The clock counts half milliseconds, so that a frame of any whole
// millisecond length is a whole number of clock units.
constexpr std::uint32_t kClockRate = 2000;

bool Enabled(const std::shared_ptr<IDebugLog>& log, const std::wstring& name, const wchar_t* suffix)
{
    // With the name "A.Sender" and the suffix ".Log", either "A.Sender.Log" or "*.Sender.Log"
    // switches the flag on.
    return log && (log->IsLogEnabled(name + suffix) || log->IsLogEnabled(std::wstring(L"*.Sender") + suffix));
}
} // namespace

// Members are initialised in the order of their declaration, so m_log must stay declared ahead of
// the flags and the clock that read it. The flags are read once here; later changes to the log
// settings don't reach them.
RtpAudioChannelsRenderer::RtpAudioChannelsRenderer(metrics::Registry& registry, const metrics::Labels& labels,
                                                   const std::wstring& name, IRtpAudioSender* sender,
                                                   std::shared_ptr<IDebugLog> log, RtpChannelsClockSetup clock)
    : m_registry(registry),
      m_labels(labels),
      m_name(name),
      m_sender(sender),
      m_log(std::move(log)),
      m_logFlag(Enabled(m_log, name, L".Log")),
      m_stateFlag(Enabled(m_log, name, L".State")),
      m_traceFlag(Enabled(m_log, name, L".Trace")),
      m_clockSetup(std::move(clock)),
      m_clock(std::make_unique<SyncManager>(name + L".SyncMan",
                                            m_log && m_log->IsLogEnabled(L"RtpChannelsRenderer")))
{
}

RtpAudioChannelsRenderer::~RtpAudioChannelsRenderer()
{
    Stop();
    m_clock.reset();
}

void RtpAudioChannelsRenderer::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

void RtpAudioChannelsRenderer::Configure(const RtpSenderInfo& info)
{
    RtpStretchBufferSettings settings = info;
    // The name and the three debug switches are the renderer's own and replace what the sender
    // info supplied.
    settings.name = m_name + L".StretchBuffer";
    settings.logEnabled = m_logFlag;
    settings.statisticsEnabled = m_stateFlag;
    settings.ratioTraceEnabled = m_traceFlag;
    auto buffer = std::make_shared<media::RtpChannelsStretchBuffer>(m_registry, m_labels, settings, settings.name);
    // The callback holds the log weakly, so the buffer doesn't keep it alive.
    std::weak_ptr<IDebugLog> log = m_log;
    buffer->SetMessageCallback([log](const std::wstring& text) {
        if (auto target = log.lock())
            target->Log(std::wstring_view(text), 0);
    });
    // Only while the clock is stopped does nobody else read the buffer.
    if (m_clock->IsStarted())
    {
        // The new buffer is dropped and ticks go on with the old one. Init gets past this check
        // because it stops the clock first.
        Log(m_name + L": Configure ignored while the clock runs", 0);
        return;
    }
    m_buffer = std::move(buffer);
}

ErrInfo RtpAudioChannelsRenderer::Init(const RtpSenderInfo& info)
{
    ErrInfo err(ERR_HERE);
    // A second Init starts over from a stopped clock.
    (void)m_clock->Stop();
    // Removes the earlier registration, so that AddTarget below isn't called twice in a row for
    // the same renderer.
    if (m_targetAdded)
        (void)m_clock->DelTarget(this).SetHandled();
    m_targetAdded = false;
    // Released early, so a failure below leaves no frame of the former format behind.
    m_frame.Reset();

    Configure(info);
    m_info = info;
    const std::optional<std::uint32_t> frameSamples = info.GetFrameSamples();
    const std::uint32_t rate = info.AudioFormat.GetSampleFreq();
    if (!frameSamples || *frameSamples == 0 || rate == 0)
    {
        err.SetError(L"RtpAudioChannelsRenderer: Can't initialize - the frame length is unknown").SetHandled();
        return err;
    }
    // Twice the frame length in milliseconds, computed without the integer
    // kHz that leaves nothing below 1 kHz.
    const std::uint64_t step = std::uint64_t{*frameSamples} * kClockRate / rate;
    // For example, 960 samples at 48000 Hz give 960 * 2000 / 48000 = 40 units, which is 20 ms. The
    // division rounds down: 1024 samples give 42, and 20 samples give 0, which is refused because
    // the clock can't advance by nothing.
    if (step == 0 || step > UINT32_MAX)
    {
        err.SetError(L"RtpAudioChannelsRenderer: Can't initialize - the frame is too short for the clock").SetHandled();
        return err;
    }
    m_step = static_cast<std::uint32_t>(step);

    media::AudioFormat frameFormat = info.AudioFormat;
    // The frame holds the raw samples pulled from the buffer, so its codec type is planar float
    // whatever codec the stream uses.
    frameFormat.SetCodecType(media::CodecType::PCM32FloatP);
    m_frame = media::AudioBufferHandle::AllocateWithFormatCopy(frameFormat, media::SampleCounter(*frameSamples));
    if (!m_frame)
    {
        err.SetError(L"RtpAudioChannelsRenderer: Can't initialize - no frame buffer for " + frameFormat.ToString())
            .SetHandled();
        return err;
    }

    SyncParams params;
    params.Rate = kClockRate;
    params.Step = m_step;
    // Two separate choices: SyncType tells whether a supplied time source is used, while
    // SetSyncType below tells who ticks the clock.
    params.SyncType = m_clockSetup.timeSource ? 1 : 0;
    params.TimeSource = m_clockSetup.timeSource;
    ErrInfo typeErr = m_clock->SetSyncType(m_clockSetup.ownerDriven ? 1 : 0);
    if (!typeErr.IsOk())
        return typeErr;
    ErrInfo initErr = m_clock->Init(params);
    if (!initErr.IsOk())
        return initErr;
    // Comes after the buffer, frame and step are ready, since ticks may arrive on another thread
    // once the clock starts. If Start fails, m_targetAdded still lets the next Init or Stop remove
    // the target.
    m_clock->AddTarget(this);
    m_targetAdded = true;
    return m_clock->Start();
}

void RtpAudioChannelsRenderer::Stop()
{
    // The clock first: once it has stopped no tick reads the sender or the
    // frame any more.
    if (m_clock)
    {
        (void)m_clock->Stop();
        if (m_targetAdded)
            (void)m_clock->DelTarget(this).SetHandled();
    }
    m_targetAdded = false;
    // Only the constructor sets the sender, so a stopped renderer sends nothing even after another
    // Init; a new one has to be created.
    m_sender = nullptr;
    m_frame.Reset();
}

void RtpAudioChannelsRenderer::PushChannel(std::uint64_t frames, const float* samples, std::uint32_t channel)
{
    if (samples == nullptr || !m_buffer)
        return;
    std::size_t count = static_cast<std::size_t>(frames);
    (void)m_buffer->PushChannel(channel, samples, &count);
}

void RtpAudioChannelsRenderer::OnSync(ISyncSource*, int64_t, uint32_t)
{
    // Read once into a local, so the test and the call below use the same pointer even if Stop
    // clears the member in between.
    IRtpAudioSender* sender = m_sender;
    if (sender == nullptr || !m_frame || !m_buffer)
        return;
    (void)m_buffer->Pull(*m_frame);
    // The frame goes out whatever Pull returned, so every tick that gets this far gives the sender
    // one frame.
    sender->SendBuffer(*m_frame);
}

void RtpAudioChannelsRenderer::DoSync()
{
    if (m_clockSetup.ownerDriven && m_clock)
        m_clock->DoSync();
}

std::uint32_t RtpAudioChannelsRenderer::GetClockRate() const
{
    // The step is 0 until an Init has computed it, and Stop leaves it set.
    return m_step == 0 ? 0 : kClockRate;
}

bool RtpAudioChannelsRenderer::WriteStats(std::wostream& stream)
{
    IRtpAudioSender* sender = m_sender;
    return sender != nullptr && sender->WriteStats(stream);
}

std::unique_ptr<RtpAudioChannelsRenderer> CreateRtpAudioChannelsRenderer(
    metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name, IRtpAudioSender* sender,
    std::shared_ptr<IDebugLog> log, RtpChannelsClockSetup clock)
{
    return std::make_unique<RtpAudioChannelsRenderer>(registry, labels, name, sender, std::move(log),
                                                      std::move(clock));
}
} // namespace Network
