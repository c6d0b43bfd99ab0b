/*
 * Turns each command given through IRtpAudioControl into a line of text and keeps the lines in
 * call order, together with the last RTP parameters. Commands write and tests read under one lock,
 * and readers get a copy, so a test can compare at leisure while the brain goes on calling.
 */
#pragma once
// An intercom audio terminal that opens no device and records what the
// administrator brain asks of it, in order.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"
#include "brain/IRtpAudioControl.h"
#include "json/ClientRtpParams.h"
#include "processing/AudioProcessorSettings.h"

namespace OrvAdmin::testdouble
{
class RecordingAudioControl final : public IRtpAudioControl
{
public:
    struct Record
    {
        std::vector<std::wstring> calls; // "SetQueueParams 50 50 2 1", "SetPlaybackDevice Default", ...
        std::optional<Orvanel::Core::ClientRtpParams> lastReset;
        // Follows the latest call: handing over a null manager turns it back to false.
        bool pipeManagerSet = false;
    };

    Record Get() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_record;
    }
    std::vector<std::wstring> Calls() const { return Get().calls; }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Forgets the last reset and the pipe manager flag too, not just the calls.
        m_record = Record();
    }

    void SetQueueParams(std::uint32_t captureQueueMs, std::uint32_t playbackQueueMs, std::uint32_t engine,
                        const Media::AudioProcessing::AudioProcessorSettings& settings, std::uint32_t mode) override
    {
        // Mode comes after engine, and of the settings only the echo canceller shows. For 50, 50,
        // 2, 1 with it off the line is "SetQueueParams 50 50 2 1 aec=off".
        Add(L"SetQueueParams " + std::to_wstring(captureQueueMs) + L" " + std::to_wstring(playbackQueueMs) + L" " +
            std::to_wstring(engine) + L" " + std::to_wstring(mode) + L" aec=" +
            (settings.EnableEchoCanceller ? L"on" : L"off"));
    }
    ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) override
    {
        Add(L"SetPlaybackDevice " + device.Name);
        return ErrInfo(ERR_HERE);
    }
    ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) override
    {
        Add(L"SetCaptureDevice " + device.Name);
        return ErrInfo(ERR_HERE);
    }
    void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> pipeManager) override
    {
        // Locks here and does not go through Add: the mutex is not recursive, and the flag and the
        // call must change together.
        std::lock_guard<std::mutex> lock(m_lock);
        m_record.pipeManagerSet = pipeManager != nullptr;
        m_record.calls.push_back(L"SetPacketPipeManager");
    }
    ErrInfo ResetRtp(const Orvanel::Core::ClientRtpParams& params) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_record.calls.push_back(L"ResetRtp");
        m_record.lastReset = params;
        return ErrInfo(ERR_HERE);
    }
    void Stop(bool verbose) override { Add(verbose ? L"Stop verbose" : L"Stop"); }
    // Callers have to cope with having no client.
    Media::RtpAudioClient* GetClient() override { return nullptr; }

private:
    void Add(std::wstring call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_record.calls.push_back(std::move(call));
    }

    mutable std::mutex m_lock;
    Record m_record;
};
} // namespace OrvAdmin::testdouble
