#pragma once
// Gathers the channels of a per-channel stream in a channels stretch buffer
// (one stretch buffer per channel) and, at every tick of its own clock, pulls
// one frame of planar float audio and hands it to the sender it feeds. The
// stretch buffers absorb the difference between the rate the channels are
// pushed at and the rate of this clock.
//
// The clock ticks once per frame: rate 2000 clock units per second, a step
// of twice the frame length in milliseconds. By default it runs on its own
// thread from the performance counter; tests put it on a time source they
// move and tick it by hand (RtpChannelsClockSetup, DoSync).
//
// Threads: PushChannel on the owner's audio thread, OnSync on the clock's;
// the channels stretch buffer is where they meet and does the locking.
// OnSync calls the sender's SendBuffer with no lock of this class held.
// Stop (and destruction) waits for a running tick to end.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "buffers/AudioBufferHandle.h"
#include "metrics/Labels.h"
#include "net/ISyncTarget.h"
#include "senders/IRtpAudioChannelsRenderer.h"
#include "senders/RtpSenderInfo.h"

class IDebugLog;

namespace metrics
{
class Registry;
}

namespace media
{
class RtpChannelsStretchBuffer;
}

namespace Network
{
class IRtpAudioSender;
class ISyncTimeSource;
class SyncManager;

// Where the renderer's clock takes its time from and who ticks it.
struct RtpChannelsClockSetup
{
    // Null: the performance counter.
    std::shared_ptr<ISyncTimeSource> timeSource;
    // True: no thread of its own; the owner ticks it with DoSync.
    bool ownerDriven = false;
};

class RtpAudioChannelsRenderer final : public IRtpAudioChannelsRenderer, public ISyncTarget
{
public:
    RtpAudioChannelsRenderer(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                             IRtpAudioSender* sender, std::shared_ptr<IDebugLog> log,
                             RtpChannelsClockSetup clock = {});
    ~RtpAudioChannelsRenderer() override;

    RtpAudioChannelsRenderer(const RtpAudioChannelsRenderer&) = delete;
    RtpAudioChannelsRenderer& operator=(const RtpAudioChannelsRenderer&) = delete;

    bool WriteStats(std::wostream& stream) override;
    [[nodiscard]] ErrInfo Init(const RtpSenderInfo& info) override;
    void Stop() override;
    void PushChannel(std::uint64_t frames, const float* samples, std::uint32_t channel) override;
    void Configure(const RtpSenderInfo& info) override;

    // One tick: one frame from the buffer to the sender.
    void OnSync(ISyncSource* source, int64_t position, uint32_t rate) override;

    // Ticks the due periods of an owner-driven clock; nothing otherwise.
    void DoSync();
    // Clock units per second and per tick after Init (0 before).
    std::uint32_t GetClockRate() const;
    std::uint32_t GetClockStep() const { return m_step; }
    const std::shared_ptr<media::RtpChannelsStretchBuffer>& GetStretchBuffer() const { return m_buffer; }

private:
    void Log(const std::wstring& text, int level) const;

    metrics::Registry& m_registry;
    const metrics::Labels m_labels;
    const std::wstring m_name;
    std::atomic<IRtpAudioSender*> m_sender;
    const std::shared_ptr<IDebugLog> m_log;
    bool m_logFlag = false;
    bool m_stateFlag = false;
    bool m_traceFlag = false;
    const RtpChannelsClockSetup m_clockSetup;
    std::unique_ptr<SyncManager> m_clock;
    RtpSenderInfo m_info;
    // Set before the clock starts and released after it stopped.
    std::shared_ptr<media::RtpChannelsStretchBuffer> m_buffer;
    media::AudioBufferHandle m_frame;
    std::uint32_t m_step = 0;
    bool m_targetAdded = false;
};

std::unique_ptr<RtpAudioChannelsRenderer> CreateRtpAudioChannelsRenderer(
    metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name, IRtpAudioSender* sender,
    std::shared_ptr<IDebugLog> log, RtpChannelsClockSetup clock = {});
} // namespace Network
