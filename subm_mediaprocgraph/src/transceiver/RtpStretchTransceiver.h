#pragma once
// A client's bidirectional RTP endpoint: one stretch receiver and one sender
// (the soxr stretch sender when the sync scheme asks the outgoing stream to
// follow the received one), both set up from one RtpIoInfo and sharing one
// socket manager and metrics registry.
//
// Threads: Init, Deinit, Start, Stop and SetEventCallback on the owner's
// control thread; sends on the capture thread, pulls on the playback
// thread. `started` is atomic, and each real-time call works on its own
// reference to the receiver or sender, so a Deinit on the control thread
// never frees one under a running send or pull.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "core/ErrInfo.h"
#include "transceiver/RtpIoInfo.h"

class IDebugLog;

namespace media
{
class AudioBuffer;
}

namespace metrics
{
class Registry;
}

namespace Network
{
class INetManager;
class RtpStretchReceiver;
class IRtpAudioSender;
class RtpSoxrStretchSender;

class RtpStretchTransceiver : public std::enable_shared_from_this<RtpStretchTransceiver>
{
public:
    // Stream events given to the event callback.
    static constexpr int kEventStreamOk = 0;
    static constexpr int kEventStreamError = 1;

    static std::shared_ptr<RtpStretchTransceiver> Create(metrics::Registry& registry, INetManager* netManager,
                                                         const std::wstring& name);
    RtpStretchTransceiver(metrics::Registry& registry, INetManager* netManager, const std::wstring& name);
    virtual ~RtpStretchTransceiver();
    RtpStretchTransceiver(const RtpStretchTransceiver&) = delete;
    RtpStretchTransceiver& operator=(const RtpStretchTransceiver&) = delete;

    bool PrintStats(std::wostream& stream);
    [[nodiscard]] ErrInfo Init(const RtpIoInfo& info);
    void Deinit();
    ErrInfo Start();
    void Stop();
    bool IsStarted() const { return m_started.load(); }
    const RtpIoInfo& GetInfo() const { return m_info; }
    void ReceivePlanar(float* const* channels, std::uint64_t frames);
    void ReceiveAudio(media::AudioBuffer& buffer);
    void ReceiveChannel(std::size_t& frames, float* data, std::size_t channel);
    void SendPlanar(const float* const* channels, std::uint64_t frames);
    void SendAudio(const media::AudioBuffer& buffer);
    void SendChannel(const float* data, std::uint64_t frames, std::uint32_t channel);
    bool IsStreamOk();
    void SetEventCallback(const std::function<void(int)>& callback);
    void ResetReceiver();

    const std::wstring& GetName() const { return m_name; }
    std::shared_ptr<RtpStretchReceiver> GetReceiver() const;
    std::shared_ptr<IRtpAudioSender> GetSender() const;
    bool HasSoxrSender() const;

private:
    [[nodiscard]] ErrInfo InitReceiver(const RtpIoInfo& info, std::int32_t kind);
    [[nodiscard]] ErrInfo InitSender(const RtpIoInfo& info, std::int32_t kind);
    void TearDownReceiver();
    // What a send works with, taken together under the lock.
    struct SendSide
    {
        std::shared_ptr<IRtpAudioSender> sender;
        std::shared_ptr<RtpSoxrStretchSender> soxr;
        std::shared_ptr<RtpStretchReceiver> receiver;
    };
    SendSide GetSendSide() const;
    // The send factor: the inverse of the receiver's stretch ratio.
    void PrepareSend(const std::shared_ptr<RtpSoxrStretchSender>& soxr,
                     const std::shared_ptr<RtpStretchReceiver>& receiver);

    mutable std::mutex m_mutex; // the receiver and sender references
    std::shared_ptr<RtpStretchReceiver> m_receiver;
    std::shared_ptr<IRtpAudioSender> m_sender;
    std::shared_ptr<RtpSoxrStretchSender> m_soxrSender;
    std::function<void(int)> m_eventCallback;
    std::mutex m_callbackMutex;
    std::wstring m_name;
    RtpIoInfo m_info;
    std::shared_ptr<IDebugLog> m_log;
    bool m_logEnabled = false;
    bool m_stateEnabled = false;
    bool m_traceEnabled = false;
    INetManager* m_netManager = nullptr;
    metrics::Registry& m_registry;
    bool m_initialized = false;
    std::atomic<bool> m_started{false};
};
} // namespace Network
