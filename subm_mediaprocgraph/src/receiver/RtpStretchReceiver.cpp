/*
 * Takes RTP audio from up to two UDP sockets or a pipe, orders it and fills a stretch buffer that
 * the playing side pulls from. HandlePacket holds m_packetMutex while the queue hands packets to
 * OnQueueOutput and on, directly or through a renderer, to DecodeAndPush. A pull only tries that
 * lock, to give up gaps before the buffer runs dry. The sink has its own mutex and is copied out
 * before use, so a pull keeps its buffer alive across a new Init. Init opens the transport last,
 * and Deinit closes it first.
 */
#include "receiver/RtpStretchReceiver.h"

#include <algorithm>
#include <sstream>
#include <limits>
#include <vector>

#include "buffers/AudioBuffer.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/MediaGraphNames.h"
#include "net/INetManager.h"
#include "net/ISyncTarget.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "net/UdpSockAuto.h"
#include "renderers/CreateRtpPacketRenderer.h"
#include "rtp/RtpAudioDepacketizerCompressed.h"
#include "rtp/RtpAudioDepacketizerPcm.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPayloadTypes.h"
#include "rtp/RtpPerfTime.h"
#include "stretch_buf/BypassStretchBuffer.h"
#include "stretch_buf/CreateSoxrStretchBuffer.h"
#include "stretch_buf/IAsyncStretchBuffer.h"
#include "stretch_buf/RtpChannelsStretchBuffer.h"
#include "stretch_buf/RtpStretchBufferMetrics.h"
#include "stretch_buf/SoxrStretchBuffer.h"

namespace Network
{
namespace
{
// Either the receiver's own id or the shared `*.Receiver` id turns the output on; without a log it
// stays off.
bool Enabled(const std::shared_ptr<IDebugLog>& log, const std::wstring& name, const wchar_t* suffix)
{
    return log && (log->IsLogEnabled(name + suffix) || log->IsLogEnabled(std::wstring(L"*.Receiver") + suffix));
}

long long NowUs()
{
    return static_cast<long long>(GetPerfTimeUs());
}

// A delay of the server's as this side uses it: never negative.
std::int64_t NonNegative(std::int32_t ms)
{
    return ms < 0 ? 0 : ms;
}

// Only the upper end is clamped, so callers pass values that are already non-negative. Doubling a
// delay near the 32-bit limit is the case that needs it.
std::int32_t Saturated(std::int64_t ms)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(ms, std::numeric_limits<std::int32_t>::max()));
}

// Samples per channel of one packet: a PCM frame larger than the largest
// payload goes out in several packets (as the PCM sender cuts it).
std::uint64_t PacketSamples(const RtpStretchReceiverParams& params)
{
    const std::uint64_t frame = params.GetFrameSamples().value_or(0);
    const media::AudioFormat& format = params.AudioFormat;
    if (frame == 0 || !media::IsPcmAudioFormat(format))
        return frame;
    const std::uint64_t frameBytes = format.GetBytesPerFrame();
    const auto maxPayload = params.GetMaxPayloadLength();
    if (frameBytes == 0 || !maxPayload.HasValue())
        return frame;
    // With a frame of 480 samples, 4 bytes per sample position and a largest payload of 1200
    // bytes, a packet carries 300 samples. The floor of 1 keeps the result apart from 0, which
    // ReorderWindow reads as unknown.
    return std::max<std::uint64_t>(1, std::min(frame, maxPayload.GetValue() / frameBytes));
}
} // namespace

// Sizes the queue in packets so that it can hold what arrives during RecvDelay, never below the
// configured size unless the upper cap is lower. Without a packet length, a rate or a positive
// delay, only the configured size counts.
std::uint32_t RtpStretchReceiver::ReorderWindow(const RtpStretchReceiverParams& params)
{
    const std::uint32_t configured = params.queueSize;
    const std::uint64_t packet = PacketSamples(params);
    const std::uint64_t rate = params.AudioFormat.GetSampleFreq();
    if (packet == 0 || rate == 0 || params.RecvDelay <= 0)
        return std::min(configured, kMaxReorderWindow);
    // RecvDelay is known to be positive here, so the cast cannot wrap. 100 ms at 48000 Hz are 4800
    // samples; at 300 samples a packet that makes a window of 16, which replaces a configured 4.
    const std::uint64_t delaySamples = static_cast<std::uint64_t>(params.RecvDelay) * rate / 1000;
    const std::uint64_t window = delaySamples / packet;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>(configured, window), kMaxReorderWindow));
}

RtpStretchReceiver::RtpStretchReceiver(metrics::Registry& registry, const metrics::Labels& labels,
                                       const std::wstring& name, INetManager* netManager)
    : RtpAudioReceiverMetrics(registry, labels),
      m_name(name + L".Receiver"),
      m_log(GetProcessDebugLog()),
      m_registry(registry),
      m_netManager(netManager),
      m_queue(name)
{
    m_logFlag = Enabled(m_log, m_name, L".Log");
    m_stateFlag = Enabled(m_log, m_name, L".State");
    m_traceFlag = Enabled(m_log, m_name, L".Trace");
    // On unless the stream is explicitly switched off.
    m_streamsFlag = true;
    if (m_log)
    {
        // The search tells a stream that is listed and switched off from one the log does not list
        // at all; only the former silences the messages.
        bool found = false;
        m_log->ForEachLogStream([&found](const std::wstring& id) { found = found || id == L"RtpStreams"; });
        if (found && !m_log->IsLogEnabled(L"RtpStreams"))
            m_streamsFlag = false;
    }
}

RtpStretchReceiver::~RtpStretchReceiver()
{
    // The handlers go before Deinit, so an event raised during teardown finds none to call.
    onStreamEvent = nullptr;
    onQueueEvent = nullptr;
    Deinit();
}

void RtpStretchReceiver::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

RtpStretchReceiver::Sink RtpStretchReceiver::GetSink() const
{
    // Buffer and metrics are copied as a pair because the metrics object was given a plain pointer
    // to the buffer: holding the copy keeps that buffer alive while the metrics are in use.
    std::lock_guard lock(m_sinkMutex);
    return m_sink;
}

std::shared_ptr<media::ISyncStretchBuffer> RtpStretchReceiver::GetStretchBuffer() const
{
    return GetSink().buffer;
}

void RtpStretchReceiver::Deinit()
{
    // Sockets and pipe first, without the packet lock: their callbacks hold
    // their own locks while they take it.
    m_input1 = nullptr;
    for (auto& sock : m_sockets)
    {
        if (sock)
            sock->Close();
        sock.reset();
    }
    if (m_pipe)
    {
        m_pipe->Leave(this);
        m_pipe.reset();
    }
    // m_sink is left alone, so pulls still find the last buffer until the next Init replaces it.
    std::lock_guard lock(m_packetMutex);
    m_queue.Clear();
    m_decodeBuffer.Reset();
    if (m_decoder)
        m_decoder->Deinit();
}

ErrInfo RtpStretchReceiver::Init(const RtpStretchReceiverParams& given)
{
    ErrInfo err(ERR_HERE);
    // Makes Init repeatable. Deinit locks m_packetMutex itself, so it has to run before the block
    // below takes that lock; InitTransport, which may call Deinit on failure, stays outside the
    // block for the same reason.
    Deinit();
    RtpStretchReceiverParams params = given;
    {
        std::lock_guard lock(m_packetMutex);
        // From the undecided state the first packet or the first timeout counts as a change and is
        // reported. Setting the packet time to now gives a new stream the full timeout, one second
        // of the performance counter, before it is called failed.
        m_streamState = kUndecided;
        m_lastPacketTime = m_clock();
        m_timeout = GetPerfFrequency();

        // The window follows the delays as the stretch buffer holds them.
        ErrInfo bufferErr = InitStretchBuffer(params);
        m_window = ReorderWindow(params);
        m_queue.Configure(m_window, params.maxBackwardJump);
        m_queue.SetOutput([this](std::unique_ptr<Packet> packet) { OnQueueOutput(std::move(packet)); });
        // Without this a second Init would add another listener, and each queue event would be
        // handled twice.
        m_queue.ClearListeners();
        m_queue.AddListener([this](RtpInQueueEvent event) { OnQueueEvent(event); });
        if (!bufferErr.IsOk())
            return bufferErr;

        // OnQueueOutput picks its path by whether a renderer exists, so one left from a compressed
        // stream would swallow the packets of a PCM stream.
        m_renderer.reset();
        if (media::IsCompressedCodecType(params.AudioFormat.GetCodecType()))
        {
            // The frame length sizes the decode buffer, so a compressed stream cannot start
            // without it.
            const std::optional<std::uint32_t> frame = params.GetFrameSamples();
            if (!frame || *frame == 0)
            {
                err.SetError(L"Can't initialize RTP receiver: the frame length of " +
                             params.AudioFormat.ToString() + L" is unknown")
                    .SetHandled();
                return err;
            }
            // The decoder's output keeps the stream's rate and channels but becomes float PCM, for
            // which the codec's parameters no longer apply. It is planar for the channels buffer
            // and interleaved for the other kinds.
            media::AudioFormat decoded(params.AudioFormat);
            decoded.SetCodecParameters(nullptr);
            decoded.SetCodecType(params.stretchBufferKind == metrics::kStretchBufferKindChannels
                                     ? media::CodecType::PCM32FloatP
                                     : media::CodecType::PCM32Float);
            m_decodeBuffer = media::AudioBufferHandle::AllocateWithFormatCopy(decoded, *frame);
            ErrInfo decoderErr = InitDecoder(params.AudioFormat);
            if (!decoderErr.IsOk())
                return decoderErr;
            m_renderer = CreateRtpPacketRenderer(params, m_window);
            if (!m_renderer)
            {
                err.SetError(L"Can't initialize RTP receiver: no packet renderer for " + params.AudioFormat.ToString())
                    .SetHandled();
                return err;
            }
            // The renderer calls back when a packet is due for decoding and learns how many
            // samples per channel it yielded; a null packet yields 0.
            ErrInfo rendererErr = m_renderer->Init([this](std::unique_ptr<Packet> packet) {
                return media::SampleCounter(packet ? DecodeAndPush(*packet) : 0);
            });
            if (!rendererErr.IsOk())
                return rendererErr;
        }
        // Stored before the transport opens, since Accept and DecodeAndPush read m_params for each
        // packet. A failure further up leaves the earlier parameters in place.
        m_params = params;
    }
    // The transport opens last, when everything its packets reach is ready.
    ErrInfo transportErr = InitTransport(params);
    if (!transportErr.IsOk())
        return transportErr;
    return err;
}

// Adjusts the delays in `params` itself, so the caller computes the reorder window from the same
// values the buffer gets, then builds the buffer with its metrics and publishes both together.
ErrInfo RtpStretchReceiver::InitStretchBuffer(RtpStretchReceiverParams& params)
{
    ErrInfo err(ERR_HERE);
    // The server's delays are checked before anything is sized by them.
    std::int64_t delay = NonNegative(params.RecvDelay);
    std::int64_t delayMax = NonNegative(params.RecvDelayMax);
    std::int64_t frameMs = 0;
    const std::shared_ptr<media::CodecParameters> codec = params.AudioFormat.GetCodecParameters();
    // Whole milliseconds are enough here: an Opus frame of 20000 us gives 20, and a G.726 frame of
    // 160 samples at 8000 Hz gives 20 as well. Other codecs leave 0, which skips the adjustment
    // below.
    if (auto* opus = dynamic_cast<media::OpusAudioCodecParameters*>(codec.get()))
        frameMs = opus->GetFrameDurationUs() / 1000;
    else if (auto* g726 = dynamic_cast<media::G726AudioCodecParameters*>(codec.get());
             g726 != nullptr && params.AudioFormat.GetSampleFreq() != 0)
        frameMs = static_cast<std::int64_t>(g726->GetFrameSizeSamples()) * 1000 / params.AudioFormat.GetSampleFreq();
    if (frameMs > 0)
    {
        // The delay covers at least three frames and the maximum at least twice the delay. With 20
        // ms frames, a delay of 40 and a maximum of 80 become 60 and 120.
        delay = std::max(delay, 3 * frameMs);
        delayMax = std::max(delayMax, 2 * delay);
    }
    params.RecvDelay = Saturated(delay);
    params.RecvDelayMax = Saturated(delayMax);

    // Copied only after the delays were written back, so the settings are taken from the adjusted
    // parameters.
    Network::RtpStretchBufferSettings settings = params;
    settings.logEnabled = m_logFlag;
    settings.statisticsEnabled = m_stateFlag;
    settings.ratioTraceEnabled = m_traceFlag;
    // Needs a scheme of at least 2 whose bit of value 4 is clear: of the schemes 0 to 8 only 2, 3
    // and 8 turn it on.
    settings.realIoRatioEnabled = params.SyncScheme >= 2 && (params.SyncScheme & 4) == 0;
    settings.ratioSlewMs = 32;
    settings.realIoRatioUpdatePeriod = 500;
    settings.maxIoRatioChange = 5.0;

    const std::string deviceId = WideToUtf8(params.name);
    std::shared_ptr<media::ISyncStretchBuffer> buffer;
    switch (params.stretchBufferKind)
    {
    case metrics::kStretchBufferKindChannels:
        buffer = std::make_shared<media::RtpChannelsStretchBuffer>(
            m_registry, metrics::Labels{{"device_id", deviceId}, {"comp_id", "async_channels_stretch_buffer"}},
            settings, params.name);
        break;
    case metrics::kStretchBufferKindSoxr:
        buffer = media::CreateSoxrStretchBuffer(
            m_registry, {{"device_id", deviceId}, {"comp_id", "soxr_stretch_buffer"}}, params.name, settings);
        if (!buffer)
            Log(L"Cannot init SoxrStretchBuffer", 0);
        break;
    case metrics::kStretchBufferKindBypass:
    {
        media::BypassStretchBufferParams bypass;
        bypass.name = params.name;
        bypass.frequency = params.AudioFormat.GetSampleFreq();
        bypass.channels = params.AudioFormat.GetNumChans();
        bypass.targetDelayMs = static_cast<std::uint32_t>(params.RecvDelay);
        bypass.bufferSizeMs = static_cast<std::uint32_t>(params.RecvDelayMax);
        bypass.logEnabled = settings.logEnabled;
        bypass.statisticsEnabled = settings.statisticsEnabled;
        bypass.ratioTraceEnabled = settings.ratioTraceEnabled;
        buffer = std::make_shared<media::BypassStretchBuffer>(
            m_registry, metrics::Labels{{"device_id", deviceId}, {"comp_id", "bypass_stretch_buffer"}}, bypass);
        break;
    }
    default:
        break;
    }
    // Reached for an unknown buffer kind as well as for a factory that returned null. m_sink has
    // not been touched yet, so an earlier buffer stays in use.
    if (!buffer)
    {
        err.SetError(L"Can't create stretch buffer. CreateAndInitSyncStretchBuffer returned null").SetHandled();
        return err;
    }
    auto stretchMetrics = std::make_shared<RtpStretchBufferMetrics>(
        m_registry, metrics::Labels{{"device_id", deviceId}}, WideToUtf8(m_name) + ".StretchBuffer", settings,
        buffer.get());
    // The callback holds neither the receiver nor a strong reference to the log, because
    // GetStretchBuffer lets others keep the buffer longer than both.
    std::weak_ptr<IDebugLog> log = m_log;
    buffer->SetMessageCallback([log](const std::wstring& text) {
        if (auto locked = log.lock())
            locked->Log(std::wstring_view(text), 0);
    });
    // Swapped in only when complete. Init holds m_packetMutex at this point; pulls cannot lock the
    // two in reverse order, because GetSink releases its mutex before it returns.
    std::lock_guard lock(m_sinkMutex);
    m_sink = Sink{std::move(buffer), std::move(stretchMetrics)};
    return err;
}

ErrInfo RtpStretchReceiver::InitTransport(const RtpStretchReceiverParams& params)
{
    ErrInfo err(ERR_HERE);
    if (params.UseTcp)
    {
        // With no manager or an empty pipe id nothing is joined and no error is returned; the
        // receiver then has no input.
        if (params.PipeManager != nullptr && !params.PipeId.empty())
        {
            m_pipe = params.PipeManager->JoinPipe(params.PipeId, this);
            m_pipe->AddReceiver(this, this);
        }
        return err;
    }
    int inputs = 0;
    const SockAddr* addresses[2] = {&params.Address1, &params.Address2};
    for (int i = 0; i < 2; ++i)
    {
        if (!addresses[i]->IsSet() || m_netManager == nullptr)
            continue;
        Log(FormatWString(L"%ls: Init: RTP %ls input #%u at %ls, delay=%d, delay_max=%d", m_name.c_str(),
                          media::CodecTypeToString(params.AudioFormat.GetCodecType()).c_str(), static_cast<unsigned>(i),
                          addresses[i]->ToString().c_str(), params.RecvDelay, params.RecvDelayMax),
            2);
        std::shared_ptr<IUdpSock> sock;
        if (params.autoSocket)
            sock = UdpSockAuto::Create(*m_netManager);
        else
            sock = m_netManager->CreateUdpSock();
        if (!sock)
            continue;
        // Set before Open, since datagrams may arrive as soon as the socket is open and
        // OnDatagramReceived compares against this pointer.
        if (i == 1)
            m_input1 = sock.get();
        UdpSockParams options;
        options.RecvAddr = *addresses[i];
        // The receiver must already be owned by a shared_ptr here, or shared_from_this throws.
        options.Receiver = std::static_pointer_cast<IUdpReceiver>(shared_from_this());
        // An input that cannot open stays silent; the stream state shows it.
        ErrInfo openErr = sock->Open(options);
        openErr.SetHandled();
        m_sockets[static_cast<std::size_t>(i)] = std::move(sock);
        ++inputs;
    }
    // The count covers sockets that were created, whether or not they opened. It is zero when no
    // address is set, the net manager is missing or no socket could be made.
    if (inputs == 0)
    {
        Deinit();
        err.SetError(L"Can't initialize RTP receiver. None of sockets could be opened").SetHandled();
    }
    return err;
}

ErrInfo RtpStretchReceiver::InitDecoder(const media::AudioFormat& format)
{
    ErrInfo err(ERR_HERE);
    const std::wstring codecName = media::CodecTypeToString(format.GetCodecType());
    if (m_decoder)
        m_decoder->Deinit();
    // Turns an exception thrown while the decoder is created or initialised into an ErrInfo, so
    // Init handles it like its other failures.
    try
    {
        m_decoder = media::CreateAudioStreamDecoderSync(format.GetCodecType());
        if (!m_decoder)
        {
            const std::wstring text = FormatWString(L"Init: Can't create Decoder %ls", codecName.c_str());
            Log(FormatWString(L"RtpStretchReceiver \"%ls\": %ls", m_name.c_str(), text.c_str()), 0);
            err.SetError(text).SetHandled();
            return err;
        }
        if (!m_decoder->Init(format))
        {
            const std::wstring text = FormatWString(L"Init: Decoder %ls setup failed", codecName.c_str());
            Log(FormatWString(L"RtpStretchReceiver \"%ls\": %ls", m_name.c_str(), text.c_str()), 0);
            // A decoder that failed its setup is dropped, so that m_decoder does not point to one
            // that cannot decode.
            m_decoder.reset();
            err.SetError(text).SetHandled();
            return err;
        }
    }
    catch (const std::exception& e)
    {
        m_decoder.reset();
        err.SetError(std::string(e.what())).SetHandled();
    }
    return err;
}

void RtpStretchReceiver::OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr&)
{
    // Input 1 is the socket of the second address; any other sender counts as input 0, as do pipe
    // packets.
    HandlePacket(sock != nullptr && sock == m_input1.load() ? 1 : 0, std::move(packet));
}

void RtpStretchReceiver::OnPipePacket(std::unique_ptr<Packet>& packet)
{
    HandlePacket(0, std::move(packet));
}

bool RtpStretchReceiver::Accept(const Packet& packet) const
{
    // A datagram shorter than a header carries no stream.
    if (packet.GetSize() < kRtpHeaderSize)
        return false;
    // The top bit of this byte is the RTP marker, which does not belong to the payload type.
    const std::uint8_t type = packet.GetData()[1] & 0x7Fu;
    // A configured payload type decides alone; the format checks below then do not apply.
    if (m_params.PayloadType)
        return type == (*m_params.PayloadType & 0x7Fu);
    const std::uint8_t expected = GetRtpPayloadType(m_params.AudioFormat, m_params.PayloadProtocolVersion);
    if (type != expected)
        return false;
    // For these three types the configured format has to be valid; other types must themselves
    // name a valid format.
    if (type == 80 || type == 81 || type == 82)
        return m_params.AudioFormat.IsValid();
    const std::optional<media::AudioFormat> named = GetRtpPayloadFormat(type);
    return named && named->IsValid();
}

void RtpStretchReceiver::MakeSilencePacket(const Packet& trigger)
{
    const media::AudioFormat& format = m_params.AudioFormat;
    const std::uint8_t type = GetRtpPayloadType(format, m_params.PayloadProtocolVersion);
    std::unique_ptr<Packet> silence;
    if (media::IsPcmAudioFormat(format))
    {
        silence = Packet::Create(trigger.GetSize());
        silence->Resize(trigger.GetSize());
    }
    else if (format.GetCodecType() == media::CodecType::OPUS || format.GetCodecType() == media::CodecType::G726)
    {
        const auto maxPayload = m_params.GetMaxPayloadLength();
        silence = Packet::Create((maxPayload.HasValue() ? maxPayload.GetValue() : 0) + kRtpHeaderSize);
        silence->Resize(kRtpHeaderSize);
    }
    else
    {
        return;
    }
    RtpHeader header(silence->GetData());
    header.Init(kRtpVersion);
    header.SetPayloadType(type);
    m_silence = std::move(silence);
}

void RtpStretchReceiver::HandlePacket(int input, std::unique_ptr<Packet> packet)
{
    if (!packet)
        return;
    // Both inputs feed one queue under this lock, so a packet arriving on both is recognised by
    // its number: once 100 has been handed on, its second copy has distance -1 and is ignored.
    std::lock_guard lock(m_packetMutex);
    // Counted before Accept, so rejected packets show up in the metrics too; OnPacketHandled below
    // likewise runs for both.
    OnPacketArrived(input, static_cast<std::int64_t>(packet->GetSize()));
    if (Accept(*packet))
    {
        // Made before Push, which takes the packet away and may itself report gaps that need the
        // silence.
        if ((packet->GetData()[1] & 0x7Fu) != 82 && !m_silence)
            MakeSilencePacket(*packet);
        m_queue.Push(std::move(packet));
    }
    OnPacketHandled(input);
}

void RtpStretchReceiver::OnQueueOutput(std::unique_ptr<Packet> packet)
{
    if (packet)
    {
        // Only packets handed on by the queue renew the time. Nulls and packets still held do not,
        // so a stream that delivers nothing usable runs into the timeout.
        m_lastPacketTime = m_clock();
        SetStreamState(kOk);
        if (m_renderer)
        {
            // The renderer takes the packet over. Its error is at most logged, and the stream goes
            // on with the next packet.
            ErrInfo err = m_renderer->Process(std::move(packet));
            if (!err.IsOk() && m_logFlag)
                Log(m_name + L": " + err.GetText(), 0);
            err.SetHandled();
        }
        else
        {
            (void)DecodeAndPush(*packet);
        }
        return;
    }
    // A lost packet reaches the renderer as null, while PCM pushes the prepared silence in its
    // place. With neither at hand the gap adds nothing to the buffer.
    if (m_renderer)
    {
        ErrInfo err = m_renderer->Process(nullptr);
        err.SetHandled();
    }
    else if (m_silence)
    {
        (void)DecodeAndPush(*m_silence);
    }
}

void RtpStretchReceiver::OnQueueEvent(RtpInQueueEvent event)
{
    if (onQueueEvent)
        onQueueEvent(event);
    // The queue raises a reset before it emits the packet it restarts on, so position, renderer
    // and buffer are fresh when that packet comes through. Window flushes, late drops and held
    // packets go to onQueueEvent only.
    if (event == RtpInQueueEvent::BackwardReset || event == RtpInQueueEvent::ForwardReset)
    {
        m_position = 0;
        if (m_renderer)
            m_renderer->Reset();
        OnStreamReset();
        if (auto buffer = GetSink().buffer)
            buffer->OnSyncError();
    }
    else if (event == RtpInQueueEvent::Missing)
    {
        if (auto metricsObject = GetSink().metrics)
            metricsObject->OnMissingPacket();
        OnPacketMissing();
    }
}

// Returns the samples per channel the packet stood for, or 0 when it could not be used, and moves
// the stream position on by that number.
std::int64_t RtpStretchReceiver::DecodeAndPush(Packet& packet)
{
    const std::uint32_t rate = m_params.AudioFormat.GetSampleFreq();
    {
        // The targets are copied so that OnSync runs without the lock and may call AddTarget or
        // DelTarget. They get the position of this packet's first sample, as m_position moves on
        // only at the end.
        std::vector<ISyncTarget*> targets;
        {
            std::lock_guard lock(m_targetsMutex);
            targets.assign(m_targets.begin(), m_targets.end());
        }
        for (ISyncTarget* target : targets)
            target->OnSync(this, m_position.load(), rate);
    }
    const Sink sink = GetSink();
    OnDecodingStart();
    const long long pushStart = NowUs();
    if (packet.GetSize() < kRtpHeaderSize || !sink.buffer)
        return 0;
    const std::uint8_t type = packet.GetData()[1] & 0x7Fu;
    const bool compressed = media::IsCompressedAudioFormat(m_params.AudioFormat);
    std::unique_ptr<IRtpAudioDepacketizer> depacketizer;
    if (type == 81 || type == 82 || m_params.PayloadType)
    {
        if (compressed)
            depacketizer = std::make_unique<RtpAudioDepacketizerCompressed>(&packet, m_params, m_decoder);
    }
    else if (type == 72 || type == 74 || type == 80 || type >= 84)
    {
        if (media::IsPcmAudioFormat(m_params.AudioFormat))
            depacketizer = std::make_unique<RtpAudioDepacketizerPcm>(&packet, m_params);
    }
    // A payload type that does not fit the configured kind of format leaves no depacketizer, and
    // the packet then adds no samples.
    if (!depacketizer)
        return 0;
    const std::uint64_t n = depacketizer->GetNumSamples();
    bool ok = false;
    std::int64_t result = 0;
    if (compressed)
    {
        if (m_decodeBuffer && n > 0)
        {
            const std::uint64_t decoded = depacketizer->CopyTo(*m_decodeBuffer, n, 0, 0);
            // A frame is pushed whole or not at all: a decode that comes up short is dropped, and
            // Resize makes the buffer report exactly the n samples just written.
            if (decoded == n && m_decodeBuffer->Resize(static_cast<std::int64_t>(n), false))
            {
                ok = sink.buffer->Push(*m_decodeBuffer);
                result = static_cast<std::int64_t>(n);
            }
        }
    }
    else if (n > 0 && depacketizer->GetNumChannels() == m_params.AudioFormat.GetNumChans())
    {
        const std::uint32_t channels = m_params.AudioFormat.GetNumChans();
        std::size_t count = static_cast<std::size_t>(n);
        // The stretch buffer supplies the memory and the samples are converted straight into it,
        // without a buffer in between. The lambda captures the depacketizer by reference, so it is
        // only valid during this call.
        ok = sink.buffer->PushWith(
            [&depacketizer, channels](float* data, const media::SampleCounter& frames,
                                      const media::SampleCounter& offset, media::AudioChannelPlacement placement,
                                      std::optional<std::size_t> channel) {
                // The buffer chooses the layout: a planar target with several channels is filled
                // one channel per call, everything else in one read. Mind the argument order:
                // ReadChannelFloat takes start before count, ReadFloat count before start.
                const auto count64 = static_cast<std::uint64_t>(frames.Get());
                const auto start = static_cast<std::uint64_t>(offset.Get());
                if (placement == media::AudioChannelPlacement::Planar && channels > 1 && channel)
                    depacketizer->ReadChannelFloat(data, static_cast<std::uint32_t>(*channel), start, count64);
                else
                    depacketizer->ReadFloat(data, placement == media::AudioChannelPlacement::Planar, count64, start);
            },
            &count);
        result = static_cast<std::int64_t>(n);
    }
    if (sink.metrics && result > 0)
        sink.metrics->OnPush(pushStart, ok);
    // The position advances even when the buffer refused the push, so it keeps following the
    // sender's timeline; the refusal shows only in the metrics.
    m_position += result;
    // Reported in microseconds: 960 samples at 48000 Hz are 20000.
    OnDecodingEnd(rate == 0 ? 0 : result * 1'000'000 / rate);
    return result;
}

void RtpStretchReceiver::SetStreamState(std::int32_t state)
{
    // The exchange lets only the caller that really changes the state log and report it, even when
    // the packet path and a pull get here together.
    if (m_streamState.exchange(state) == state)
        return;
    if (m_streamsFlag)
        Log(FormatWString(state == kOk ? L"%ls: RTP STREAM OK (%ls)" : L"%ls: RTP STREAM ERROR (%ls)", m_name.c_str(),
                          m_params.RtpTransportContext::ToString().c_str()),
            2);
    if (onStreamEvent)
        onStreamEvent(state == kOk ? RtpStretchReceiverEvent::StreamOk : RtpStretchReceiverEvent::StreamError);
}

void RtpStretchReceiver::CheckTimeout()
{
    // No timer watches the stream: silence is noticed only when a pull or IsStreamOk comes by.
    // This sets the error state only; the way back to OK is a packet in OnQueueOutput.
    if (m_clock() >= m_lastPacketTime.load() + m_timeout)
        SetStreamState(kError);
}

bool RtpStretchReceiver::IsStreamOk()
{
    // The state is refreshed first, so a stream that has just gone silent is not reported as
    // running. Before the first packet the answer is false as well.
    CheckTimeout();
    return m_streamState.load() == kOk;
}

// Waits for a missing packet as long as the buffer can feed the pull, then declares it lost so
// that the packets held behind it can still be played in time.
void RtpStretchReceiver::GiveUpOverdueGaps(media::ISyncStretchBuffer& buffer, std::uint64_t frames)
{
    // The packet path may hold the lock: this pull then plays what there
    // is, and a later one gives the gap up.
    std::unique_lock lock(m_packetMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    if (m_queue.GetHeld() == 0)
        return;
    // A soxr buffer filling up to its target plays silence and takes
    // nothing: the gap may still close.
    if (auto* soxr = dynamic_cast<media::SoxrStretchBuffer*>(&buffer);
        soxr != nullptr && soxr->GetState() != media::SoxrStretchBuffer::kRunning)
        return;
    // Each round gives up one number, after which the fill is measured again. m_window rounds are
    // enough for the farthest held packet: with a window of 4, 10 expected and only 14 held,
    // giving up 10, 11, 12 and 13 releases it.
    for (std::uint32_t k = 0; k < m_window && m_queue.GetHeld() > 0; ++k)
    {
        std::size_t fill = 0;
        buffer.GetSize(&fill);
        // Played empty, a buffer starts over (primes its target afresh).
        if (fill > frames)
            return;
        m_queue.GiveUpExpected();
    }
}

void RtpStretchReceiver::PullAudio(media::AudioBuffer& buffer)
{
    // A buffer that is not valid PCM is left untouched, but the timeout below is still checked.
    if (buffer.IsValid() && buffer.IsPcm())
    {
        const Sink sink = GetSink();
        if (sink.buffer)
        {
            GiveUpOverdueGaps(*sink.buffer, buffer.GetNumSamples());
            const long long start = NowUs();
            const bool ok = sink.buffer->Pull(buffer);
            if (sink.metrics)
                sink.metrics->OnPull(start, ok);
        }
    }
    CheckTimeout();
}

void RtpStretchReceiver::PullAudioChannels(float* const* channels, std::uint64_t count)
{
    const Sink sink = GetSink();
    const std::uint32_t numChannels = m_params.AudioFormat.GetNumChans();
    if (count != 0 && channels != nullptr && sink.buffer && numChannels != 0)
    {
        // The planar buffer is kept between calls and made anew only when the channel count
        // changes; Resize fits it to each pull. No lock guards it, so pulls of this kind must come
        // one at a time.
        if (!m_pullBuffer || m_pullBuffer->GetNumChans() != numChannels)
        {
            media::AudioFormat planar(media::CodecType::PCM32FloatP, m_params.AudioFormat.GetSampleFreq(), numChannels);
            m_pullBuffer = media::AudioBufferHandle::AllocateWithFormatCopy(planar, static_cast<std::int64_t>(count));
        }
        if (m_pullBuffer && m_pullBuffer->Resize(static_cast<std::int64_t>(count), false))
        {
            GiveUpOverdueGaps(*sink.buffer, count);
            const long long start = NowUs();
            const bool ok = sink.buffer->Pull(*m_pullBuffer);
            if (sink.metrics)
                sink.metrics->OnPull(start, ok);
            // Copied out whatever Pull returned; a failed pull shows only in the metrics.
            m_pullBuffer->ReadToFloatChannels(channels, numChannels);
        }
    }
    CheckTimeout();
}

void RtpStretchReceiver::PullAudioAsync(float* destination, std::size_t& count, std::size_t channel)
{
    const Sink sink = GetSink();
    if (destination != nullptr && count != 0)
    {
        // Only a buffer that can be pulled per channel serves this call. With another kind
        // `destination` and `count` stay as they were.
        if (auto* async = dynamic_cast<media::IAsyncStretchBuffer*>(sink.buffer.get()))
        {
            GiveUpOverdueGaps(*sink.buffer, count);
            const long long start = NowUs();
            const bool ok = async->PullChannel(channel, destination, &count);
            if (sink.metrics)
                sink.metrics->OnPull(start, ok);
        }
    }
    CheckTimeout();
}

bool RtpStretchReceiver::PrintStats(std::wostream& stream)
{
    const bool result = WriteStats(stream);
    const Sink sink = GetSink();
    if (sink.metrics && m_stateFlag)
    {
        // Written to a string first, because the same text goes to both the caller's stream and
        // the log.
        std::wostringstream text;
        sink.metrics->WriteStats(text);
        stream << text.str();
        Log(text.str(), 0);
    }
    if (sink.buffer)
        sink.buffer->PrintStatistics(stream);
    return result;
}

void RtpStretchReceiver::ResetStream()
{
    // Resets the metrics and tells the buffer, as a queue reset does, but leaves queue, renderer
    // and position alone, so the expected number carries on.
    OnStreamReset();
    if (auto buffer = GetSink().buffer)
        buffer->OnSyncError();
}

double RtpStretchReceiver::GetStretchRatio() const
{
    const Sink sink = GetSink();
    // Without a buffer nothing is stretched, hence the neutral ratio.
    return sink.buffer ? sink.buffer->GetRatio() : 1.0;
}

void RtpStretchReceiver::AddTarget(ISyncTarget* target)
{
    std::lock_guard lock(m_targetsMutex);
    // Kept as a plain pointer without ownership: the target has to stay alive while it is
    // registered.
    m_targets.insert(target);
}

ErrInfo RtpStretchReceiver::DelTarget(ISyncTarget* target)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard lock(m_targetsMutex);
    // Removing a target that is not registered changes nothing and returns an error already marked
    // as handled.
    if (m_targets.erase(target) == 0)
        err.SetError(L"Sync target not found").SetHandled();
    return err;
}
} // namespace Network
