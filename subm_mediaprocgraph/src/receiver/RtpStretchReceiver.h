#pragma once
// The receiving half of a client's RTP audio: packets of one stream from up
// to two UDP sockets or a TCP audio pipe are checked for their payload type,
// put back into order, gaps filled (silence, or the codec's concealment
// through the packet renderer), decoded and pushed into a stretch buffer;
// the audio side pulls steady audio out of it. The stream state (OK, or
// error after one second without packets) is reported to a callback, and
// every decoded packet advances a sample position that sync targets get.
//
// Threads: Init, Deinit and destruction on the owner's thread; packets on
// the socket manager's service thread (or the pipe pusher's); pulls on the
// audio output thread. The stretch buffer locks itself; the stream state and
// the last-packet time are atomic; the sync targets have their own lock and
// are called outside it. A pull that gives up a lost packet (below) runs the
// packet path's queue, renderer and decoder itself, under the packet lock,
// which it only tries to take: it never waits for the packet thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "buffers/AudioBufferHandle.h"
#include "core/ErrInfo.h"
#include "core/PerfCounter.h"
#include "metrics/Labels.h"
#include "net/IPacketPipeReceiver.h"
#include "net/ISyncSource.h"
#include "net/IUdpSock.h"
#include "receiver/RtpInQueue.h"
#include "receiver/RtpStretchReceiverParams.h"
#include "rtp/RtpAudioReceiverMetrics.h"

class IDebugLog;

namespace media
{
class ISyncStretchBuffer;
class IAudioStreamDecoderSync;
class AudioBuffer;
} // namespace media

namespace Network
{
class INetManager;
class PacketPipe;
class IRtpAudioPacketRenderer;
class RtpStretchBufferMetrics;
class ISyncTarget;

class RtpStretchReceiver : public RtpAudioReceiverMetrics,
                           public IUdpReceiver,
                           public ISyncSource,
                           public IPacketPipeReceiver,
                           public std::enable_shared_from_this<RtpStretchReceiver>
{
public:
    enum StreamState : std::int32_t
    {
        kUndecided = 0,
        kError = 1,
        kOk = 2,
    };

    RtpStretchReceiver(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                       INetManager* netManager);
    ~RtpStretchReceiver() override;
    RtpStretchReceiver(const RtpStretchReceiver&) = delete;
    RtpStretchReceiver& operator=(const RtpStretchReceiver&) = delete;

    // Tears down what an earlier Init set up, then sets the receiver up for
    // the parameters. The delays are checked (a negative one counts as 0)
    // before they size anything.
    [[nodiscard]] ErrInfo Init(const RtpStretchReceiverParams& params);
    void Deinit();
    bool IsStreamOk();
    void PullAudio(media::AudioBuffer& buffer);
    void PullAudioChannels(float* const* channels, std::uint64_t count);
    void PullAudioAsync(float* destination, std::size_t& count, std::size_t channel);
    bool PrintStats(std::wostream& stream);
    // The stream restarts: a reset is counted and the buffer resynchronises.
    void ResetStream();
    double GetStretchRatio() const;

    void AddTarget(ISyncTarget* target) override;
    ErrInfo DelTarget(ISyncTarget* target) override;

    void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) override;
    void OnSockError(IUdpSock*, const ErrInfo&) override {}
    void OnPipePacket(std::unique_ptr<Packet>& packet) override;
    // The packet path of both transports: input 0 or 1.
    void HandlePacket(int input, std::unique_ptr<Packet> packet);

    std::function<void(RtpStretchReceiverEvent)> onStreamEvent;
    std::function<void(RtpInQueueEvent)> onQueueEvent;

    std::shared_ptr<media::ISyncStretchBuffer> GetStretchBuffer() const;
    // The counter behind the one-second silence timeout (tests).
    void SetClock(PerfCounterReader clock) { m_clock = clock; }
    const RtpStretchReceiverParams& GetParams() const { return m_params; }
    std::int32_t GetStreamState() const { return m_streamState.load(); }
    std::int64_t GetPosition() const { return m_position.load(); }
    // The reorder queue's window in packets since the last Init.
    std::uint32_t GetReorderWindow() const { return m_window; }

    // The reorder window for `params` (their delays as the stretch buffer
    // holds them): as many packets as the target delay (RecvDelay) covers,
    // so that a packet overtaken by up to the target's worth of later ones
    // still finds its place; never fewer than the configured queueSize, and
    // at most kMaxReorderWindow, which bounds what one sequence gap can cost
    // (up to twice the window in concealed packets before a reset).
    static std::uint32_t ReorderWindow(const RtpStretchReceiverParams& params);
    static constexpr std::uint32_t kMaxReorderWindow = 64;

private:
    [[nodiscard]] ErrInfo InitStretchBuffer(RtpStretchReceiverParams& params);
    [[nodiscard]] ErrInfo InitTransport(const RtpStretchReceiverParams& params);
    [[nodiscard]] ErrInfo InitDecoder(const media::AudioFormat& format);
    bool Accept(const Packet& packet) const;
    void MakeSilencePacket(const Packet& trigger);
    void OnQueueOutput(std::unique_ptr<Packet> packet);
    void OnQueueEvent(RtpInQueueEvent event);
    std::int64_t DecodeAndPush(Packet& packet);
    void SetStreamState(std::int32_t state);
    void CheckTimeout();
    void Log(const std::wstring& text, int level) const;
    struct Sink
    {
        std::shared_ptr<media::ISyncStretchBuffer> buffer;
        std::shared_ptr<RtpStretchBufferMetrics> metrics;
    };
    // The stretch buffer and its metrics as the pull thread may see them
    // while Init replaces them.
    Sink GetSink() const;
    // Pull side: when the buffer holds no more than the `frames` about to
    // be played while later packets wait in the reorder queue for a missing
    // one, the missing ones are given up (concealed) and the waiting
    // packets go in now: a lost packet holds the others only as long as the
    // buffer can play on, not until the window (which follows the target
    // delay) overflows.
    void GiveUpOverdueGaps(media::ISyncStretchBuffer& buffer, std::uint64_t frames);

    std::wstring m_name;
    std::shared_ptr<IDebugLog> m_log;
    bool m_logFlag = false;
    bool m_stateFlag = false;
    bool m_traceFlag = false;
    bool m_streamsFlag = true;
    metrics::Registry& m_registry;
    RtpStretchReceiverParams m_params;
    INetManager* m_netManager = nullptr;
    std::array<std::shared_ptr<IUdpSock>, 2> m_sockets;
    // Input #1's socket, for telling the inputs apart on the packet path.
    std::atomic<IUdpSock*> m_input1{nullptr};
    std::shared_ptr<PacketPipe> m_pipe;
    RtpInQueue m_queue;
    std::uint32_t m_window = 0;
    mutable std::mutex m_targetsMutex;
    std::set<ISyncTarget*> m_targets;
    std::unique_ptr<IRtpAudioPacketRenderer> m_renderer;
    mutable std::mutex m_sinkMutex;
    Sink m_sink;
    // Serialises the packet path with Init and Deinit, which replace what
    // it uses (a socket callback may still run while its socket closes).
    std::recursive_mutex m_packetMutex;
    PerfCounterReader m_clock = GetPerfCounter;
    std::shared_ptr<media::IAudioStreamDecoderSync> m_decoder;
    std::atomic<std::uint64_t> m_lastPacketTime{0};
    std::atomic<std::int32_t> m_streamState{kUndecided};
    std::uint64_t m_timeout = 0;
    std::unique_ptr<Packet> m_silence;
    std::atomic<std::int64_t> m_position{0};
    media::AudioBufferHandle m_decodeBuffer;
    media::AudioBufferHandle m_pullBuffer;
};
} // namespace Network
