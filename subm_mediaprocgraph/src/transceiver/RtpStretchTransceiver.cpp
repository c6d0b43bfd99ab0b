/*
 * Ties one stretch receiver and one sender into a single endpoint and gates the audio calls with
 * an atomic started flag. Init builds both sides from one description and leaves the endpoint
 * stopped, so Start has to follow it. Audio calls copy the shared pointers under the mutex and
 * then work without it, which keeps a slow pull or send from blocking the control thread. When the
 * sync scheme has the follow bit, SendPlanar and SendAudio first pass the inverse of the
 * receiver's ratio to the soxr sender.
 */
#include "transceiver/RtpStretchTransceiver.h"

#include <sstream>

#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "receiver/RtpStretchReceiver.h"
#include "rtp/RtpStreamParams.h"
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSoxrStretchSender.h"

namespace Network
{
namespace
{
// The sync-scheme bit that makes the outgoing stream follow the received one.
constexpr std::int32_t kFollowReceivedClock = 8;
// Reaches the receiver only when the follow bit is set; other schemes keep the default of the
// receiver's parameters.
constexpr double kFollowingInitialRatio = 0.99981399375;

// A switch counts as on when the log enables it for this name or for the shared "*.RtpIo"
// wildcard. Without a log everything is off.
bool Enabled(const std::shared_ptr<IDebugLog>& log, const std::wstring& name, const wchar_t* suffix)
{
    return log && (log->IsLogEnabled(name + suffix) || log->IsLogEnabled(std::wstring(L"*.RtpIo") + suffix));
}
} // namespace

std::shared_ptr<RtpStretchTransceiver> RtpStretchTransceiver::Create(metrics::Registry& registry,
                                                                     INetManager* netManager, const std::wstring& name)
{
    // Ownership by a shared_ptr is required: InitReceiver uses weak_from_this, which is empty for
    // an object not held that way, and each stream event would then be dropped.
    return std::make_shared<RtpStretchTransceiver>(registry, netManager, name);
}

RtpStretchTransceiver::RtpStretchTransceiver(metrics::Registry& registry, INetManager* netManager,
                                             const std::wstring& name)
    : m_name(name.empty() ? std::wstring(L"RtpStretchTransceiver") : name),
      m_log(GetProcessDebugLog()),
      m_netManager(netManager),
      m_registry(registry)
{
    m_logEnabled = Enabled(m_log, m_name, L".Log");
    m_stateEnabled = Enabled(m_log, m_name, L".State");
    m_traceEnabled = Enabled(m_log, m_name, L".Trace");
}

RtpStretchTransceiver::~RtpStretchTransceiver()
{
    // By now the weak reference in the receiver's event callback can no longer be locked, so
    // events raised during this teardown do not reach the owner's callback.
    Deinit();
}

std::shared_ptr<RtpStretchReceiver> RtpStretchTransceiver::GetReceiver() const
{
    std::lock_guard lock(m_mutex);
    return m_receiver;
}

std::shared_ptr<IRtpAudioSender> RtpStretchTransceiver::GetSender() const
{
    std::lock_guard lock(m_mutex);
    return m_sender;
}

bool RtpStretchTransceiver::HasSoxrSender() const
{
    std::lock_guard lock(m_mutex);
    return m_soxrSender != nullptr;
}

void RtpStretchTransceiver::TearDownReceiver()
{
    // The reference is moved out under the lock but Deinit runs outside it, so getters and audio
    // calls never wait for the receiver to shut down.
    std::shared_ptr<RtpStretchReceiver> receiver;
    {
        std::lock_guard lock(m_mutex);
        receiver = std::move(m_receiver);
    }
    // Its event callback holds the transceiver weakly, so an event still on
    // its way (from a pull in flight) is harmless; the receiver drops its
    // callbacks when it goes.
    if (receiver)
        receiver->Deinit();
}

void RtpStretchTransceiver::Deinit()
{
    // Closing the gate first makes new audio calls return early; calls already past it keep their
    // own references alive.
    Stop();
    std::shared_ptr<IRtpAudioSender> sender;
    {
        std::lock_guard lock(m_mutex);
        sender = std::move(m_sender);
        m_soxrSender.reset();
    }
    if (sender)
        sender->Deinit();
    TearDownReceiver();
    m_initialized = false;
}

ErrInfo RtpStretchTransceiver::Init(const RtpIoInfo& info)
{
    ErrInfo err(ERR_HERE);
    // Makes a repeated Init start from nothing. It also stops the endpoint, so a running one needs
    // Start again afterwards.
    Deinit();
    // One kind is computed here and given to both sides, so receiver and sender get the same
    // stretch buffer choice.
    const std::int32_t kind =
        info.alternativeStretchKind ? GetStretchKindAlternative(info.SyncScheme) : GetStretchKind(info.SyncScheme);
    if (info.receiverWanted)
    {
        ErrInfo receiverErr = InitReceiver(info, kind);
        if (!receiverErr.IsOk())
            return receiverErr;
    }
    if (info.senderWanted)
    {
        ErrInfo senderErr = InitSender(info, kind);
        if (!senderErr.IsOk())
            return senderErr;
    }
    // Stored only after the wanted sides came up; after a failure GetInfo still returns the
    // previous description.
    m_info = info;
    m_initialized = true;
    return err;
}

ErrInfo RtpStretchTransceiver::InitReceiver(const RtpIoInfo& info, std::int32_t kind)
{
    // Does nothing when called from Init, where Deinit has already removed the receiver.
    TearDownReceiver();
    RtpStretchReceiverParams params;
    params.name = info.name;
    params.PayloadProtocolVersion = info.PayloadProtocolVersion;
    params.AudioFormat = info.AudioFormat;
    params.PayloadType = info.PayloadType;
    if (info.recvTransport.UseTcp)
    {
        params.SetTcp(info.recvTransport.PipeManager, info.recvTransport.PipeId);
    }
    else
    {
        params.Address1 = info.recvTransport.Address1;
        params.Address2 = info.recvTransport.Address2;
    }
    params.RecvDelay = info.recvTransport.RecvDelay;
    params.RecvDelayMax = info.recvTransport.RecvDelayMax;
    params.pullMode = info.receiverPullMode;
    params.queueSize = 2;
    params.autoSocket = info.autoSocket;
    params.FrameLengthMs = info.FrameLengthMs;
    // The bit is tested on its own, whatever else the scheme holds: 9 (8 + 1) follows the received
    // clock, 3 does not.
    if ((info.SyncScheme & kFollowReceivedClock) != 0)
        params.initialIoRatio = kFollowingInitialRatio;
    params.stretchBufferKind = kind;
    params.SyncScheme = info.SyncScheme;
    params.ResamplerType = info.ResamplerType;

    const metrics::Labels labels{{"device_id", WideToUtf8(info.name)}, {"comp_id", "receiver"}};
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, labels, m_name, m_netManager);
    // The transceiver owns the receiver, and the receiver owns this callback. A strong reference
    // here would close a cycle and neither would be freed.
    std::weak_ptr<RtpStretchTransceiver> weak = weak_from_this();
    receiver->onStreamEvent = [weak](RtpStretchReceiverEvent event) {
        std::shared_ptr<RtpStretchTransceiver> self = weak.lock();
        if (!self)
            return;
        // Copied under the callback mutex and called after its release, so the callback may itself
        // call SetEventCallback without deadlocking.
        std::function<void(int)> callback;
        {
            std::lock_guard lock(self->m_callbackMutex);
            callback = self->m_eventCallback;
        }
        // Every event other than StreamError is reported as kEventStreamOk.
        if (callback)
            callback(event == RtpStretchReceiverEvent::StreamError ? kEventStreamError : kEventStreamOk);
    };
    {
        // Published before its Init runs, so GetReceiver can already return it; the audio calls
        // still stop at the started flag, which Deinit cleared.
        std::lock_guard lock(m_mutex);
        m_receiver = receiver;
    }
    return receiver->Init(params);
}

ErrInfo RtpStretchTransceiver::InitSender(const RtpIoInfo& info, std::int32_t kind)
{
    ErrInfo err(ERR_HERE);
    const metrics::Labels labels{{"device_id", WideToUtf8(info.name)}, {"comp_id", "rtp_sender"}};
    std::shared_ptr<IRtpAudioSender> sender;
    std::shared_ptr<RtpSoxrStretchSender> soxr;
    // Following needs a sender with an adjustable ratio, so the soxr type is created directly and
    // kept under two pointers to the same object. Otherwise soxr stays null, which later tells
    // PrepareSend to do nothing.
    if ((info.SyncScheme & kFollowReceivedClock) != 0)
    {
        soxr = std::make_shared<RtpSoxrStretchSender>(m_registry, labels, m_name, m_netManager);
        sender = soxr;
    }
    else
    {
        sender = CreateRtpAudioSender(m_registry, labels, info.AudioFormat, m_name, m_netManager);
    }
    // Only the factory branch can end here with null, since make_shared throws instead of
    // returning null.
    if (!sender)
    {
        err.SetError(L"Can't create RTP audio sender: invalid audio format " + info.AudioFormat.ToString())
            .SetHandled();
        return err;
    }
    RtpSenderInfo description;
    description.deviceId = info.name;
    description.AudioFormat = info.AudioFormat;
    description.PayloadType = info.PayloadType;
    description.PayloadProtocolVersion = info.PayloadProtocolVersion;
    description.FrameLengthMs = info.FrameLengthMs;
    // The sender sends from the receiver's interfaces, on ports of its own:
    // the receiver's port is bound already, and a second bind is refused.
    description.LocalAddress1 = info.recvTransport.Address1;
    description.LocalAddress2 = info.recvTransport.Address2;
    // Port 0 lets the system choose a free port; an unset address is left unset.
    if (description.LocalAddress1.IsSet())
        description.LocalAddress1.SetPort(0);
    if (description.LocalAddress2.IsSet())
        description.LocalAddress2.SetPort(0);
    if (info.sendTransport.UseTcp)
    {
        description.SetTcp(info.sendTransport.PipeManager, info.sendTransport.PipeId);
    }
    else
    {
        description.Address1 = info.sendTransport.Address1;
        description.Address2 = info.sendTransport.Address2;
    }
    description.RecvDelay = info.sendTransport.RecvDelay;
    description.RecvDelayMax = info.sendTransport.RecvDelayMax;
    description.UdpSendMode = info.udpSendMode;
    description.UdpSendQueueLength = info.udpSendQueueLength;
    description.autoSocket = info.autoSocket;
    description.stretchBufferKind = kind;
    description.pullMode = info.senderPullMode;
    description.packetTransform = info.packetTransform;
    {
        // Both pointers change under one lock, so GetSendSide never pairs a sender with the soxr
        // pointer of another.
        std::lock_guard lock(m_mutex);
        m_sender = sender;
        m_soxrSender = soxr;
    }
    return sender->Init(description);
}

ErrInfo RtpStretchTransceiver::Start()
{
    ErrInfo err(ERR_HERE);
    // Only opens the gate; the streams themselves were set up by Init.
    m_started = true;
    return err;
}

void RtpStretchTransceiver::Stop()
{
    // Does not wait: a pull or send that has already passed its check runs to its end.
    m_started = false;
}

bool RtpStretchTransceiver::PrintStats(std::wostream& stream)
{
    if (!m_started)
        return false;
    bool result = false;
    if (auto receiver = GetReceiver())
        result = receiver->PrintStats(stream) || result;
    // The call stands left of the ||, so the sender writes its statistics even when the receiver
    // has already reported success.
    if (auto sender = GetSender())
        result = sender->WriteStats(stream) || result;
    return result;
}

void RtpStretchTransceiver::ReceivePlanar(float* const* channels, std::uint64_t frames)
{
    // Returning here, or finding no receiver, leaves the caller's channel buffers as they were; no
    // silence is written.
    if (!m_started)
        return;
    if (auto receiver = GetReceiver())
        receiver->PullAudioChannels(channels, frames);
}

void RtpStretchTransceiver::ReceiveAudio(media::AudioBuffer& buffer)
{
    if (!m_started || !buffer.IsValid() || !buffer.IsPcm())
        return;
    if (auto receiver = GetReceiver())
        receiver->PullAudio(buffer);
}

void RtpStretchTransceiver::ReceiveChannel(std::size_t& frames, float* data, std::size_t channel)
{
    // When stopped, both the frame count and the data keep the caller's values.
    if (!m_started)
        return;
    if (auto receiver = GetReceiver())
        receiver->PullAudioAsync(data, frames, channel);
}

void RtpStretchTransceiver::PrepareSend(const std::shared_ptr<RtpSoxrStretchSender>& soxr,
                                        const std::shared_ptr<RtpStretchReceiver>& receiver)
{
    if (!soxr)
        return;
    // The soxr sender takes only finite ratios within its range: a receiver
    // ratio of 0 cannot reach it as an infinite factor.
    const double ratio = receiver ? receiver->GetStretchRatio() : 1.0;
    // A receiver ratio of 1.25 gives a send factor of 0.8. A missing receiver counts as 1.0, so a
    // send-only endpoint sends unstretched.
    soxr->SetRatio(ratio != 0.0 ? 1.0 / ratio : 1.0);
}

RtpStretchTransceiver::SendSide RtpStretchTransceiver::GetSendSide() const
{
    // One lock for all three keeps them from the same moment; separate getter calls could straddle
    // a Deinit and Init.
    std::lock_guard lock(m_mutex);
    return SendSide{m_sender, m_soxrSender, m_receiver};
}

void RtpStretchTransceiver::SendPlanar(const float* const* channels, std::uint64_t frames)
{
    const SendSide side = GetSendSide();
    if (!m_started || !side.sender)
        return;
    // Must precede the send, so that this block already uses the receiver's current ratio.
    PrepareSend(side.soxr, side.receiver);
    side.sender->SendChannels(channels, frames);
}

void RtpStretchTransceiver::SendAudio(const media::AudioBuffer& buffer)
{
    // An invalid or non-PCM buffer is dropped before the lock is taken and before the ratio is
    // touched.
    if (!buffer.IsValid() || !buffer.IsPcm())
        return;
    const SendSide side = GetSendSide();
    if (!m_started || !side.sender)
        return;
    PrepareSend(side.soxr, side.receiver);
    side.sender->SendBuffer(buffer);
}

void RtpStretchTransceiver::SendChannel(const float* data, std::uint64_t frames, std::uint32_t channel)
{
    if (!m_started)
        return;
    // Needs the sender alone; the ratio is set only by SendPlanar and SendAudio.
    if (auto sender = GetSender())
        sender->PushChannel(frames, data, channel);
}

bool RtpStretchTransceiver::IsStreamOk()
{
    if (!m_started)
        return false;
    // Without a receiver, as in a send-only endpoint, the answer is false.
    auto receiver = GetReceiver();
    return receiver && receiver->IsStreamOk();
}

void RtpStretchTransceiver::SetEventCallback(const std::function<void(int)>& callback)
{
    // May be called while events arrive. An event that has already copied the old callback can
    // still invoke it after this returns; an empty function turns reporting off.
    std::lock_guard lock(m_callbackMutex);
    m_eventCallback = callback;
}

void RtpStretchTransceiver::ResetReceiver()
{
    if (!m_started)
        return;
    // The reference is copied first, so the reset runs without the mutex held.
    if (auto receiver = GetReceiver())
        receiver->ResetStream();
}
} // namespace Network
