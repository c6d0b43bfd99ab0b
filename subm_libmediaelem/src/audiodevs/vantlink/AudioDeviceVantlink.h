#pragma once
// The link to one audio-interface unit, shared by the capture and the
// playback device of its name: it opens the unit when the first half
// initialises, runs its audio while a half runs, and closes it when the last
// half deinitialises. Every block of 192 frames arrives on the link's RTP
// thread, which hands the recording channels to the capture half and lets
// the playback half point the playback channels at its samples.
//
// Locking: the mutex guards everything below against the block thread. The
// devices call Init*, Start* and Stop* with it held; the unit's own Stop and
// Deinit wait for a running block, which needs the mutex, so they run only
// after the caller released it (StopLink, Deinit*).

#include "audiounits/IVantlinkDevice.h"
#include "core/ErrInfo.h"
#include "formats/AudioDeviceNames.h"
#include "formats/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
} // namespace Network

namespace media
{
class AudioCaptureDeviceVantlink;
class AudioPlaybackDeviceVantlink;
class AudioDeviceInitSettingsVantlink;

class AudioDeviceVantlink
{
public:
    AudioDeviceVantlink(std::shared_ptr<Network::INetManager> jsonNetManager,
                        std::shared_ptr<Network::INetManager> rtpNetManager);
    virtual ~AudioDeviceVantlink();

    AudioDeviceVantlink(const AudioDeviceVantlink&) = delete;
    AudioDeviceVantlink& operator=(const AudioDeviceVantlink&) = delete;

    std::mutex& GetMutex() { return m_mutex; }

    // With the mutex held.
    [[nodiscard]] ErrInfo InitCapture(const AudioDeviceInitSettingsVantlink& settings,
                                      const Vantlink::DeviceInfoEx& info, AudioCaptureDeviceVantlink* device);
    [[nodiscard]] ErrInfo InitPlayback(const AudioDeviceInitSettingsVantlink& settings,
                                       const Vantlink::DeviceInfoEx& info, AudioPlaybackDeviceVantlink* device);
    // Check that the half may start. When the unit does not run yet, the
    // half claims its start and `start` receives the unit, which the caller
    // starts with StartLink after releasing the mutex: the unit's start and
    // stop wait on the RTP manager's tick lock, which a running block holds
    // while it takes this mutex.
    [[nodiscard]] ErrInfo StartCapture(std::shared_ptr<Vantlink::IDevice>& start);
    [[nodiscard]] ErrInfo StartPlayback(std::shared_ptr<Vantlink::IDevice>& start);
    // End the half; true when no half runs any more and the caller must call
    // StopLink once it has released the mutex.
    [[nodiscard]] bool StopCapture();
    [[nodiscard]] bool StopPlayback();
    std::uint32_t GetSampleFreq() const { return m_sampleFreq; }
    std::uint32_t GetBlockSize() const { return m_blockSize; }
    std::uint32_t GetCaptureChannels() const { return m_captureChannels; }
    std::uint32_t GetPlaybackChannels() const { return m_playbackChannels; }

    // Without the mutex.
    [[nodiscard]] ErrInfo StartLink(const std::shared_ptr<Vantlink::IDevice>& device);
    void StopLink();
    // Unregisters the half under the mutex; closes the unit outside it when
    // the other half is not initialised.
    void DeinitCapture(AudioCaptureDeviceVantlink* device);
    void DeinitPlayback(AudioPlaybackDeviceVantlink* device);
    std::uint32_t GetSampleFreqLocked();
    std::uint32_t GetBlockSizeLocked();

    // One block, on the link's thread.
    void OnAudioBlock(std::vector<float*>& capture, std::vector<float*>& playback, std::uint32_t frames);

    // The start parameters the unit gets (for inspection).
    const Vantlink::StartParams& GetStartParams() const { return m_startParams; }
    const std::wstring& GetLocalAddress() const { return m_localAddress; }

private:
    [[nodiscard]] ErrInfo InitDevice(const AudioDeviceInitSettingsVantlink& settings,
                                     const Vantlink::DeviceInfoEx& info);
    // Takes the unit out and clears the link facts (with the mutex held);
    // the caller deinitialises what it returns after releasing the mutex.
    std::shared_ptr<Vantlink::IDevice> DetachDevice();
    // Registers a half (`slot` is m_capture or m_playback) after the link's
    // first Init; with the mutex held.
    template <class Half>
    [[nodiscard]] ErrInfo AttachHalf(const AudioDeviceInitSettingsVantlink& settings,
                                     const Vantlink::DeviceInfoEx& info, Half* device, Half*& slot);
    // Unregisters a half under the mutex; the unit is closed outside it when
    // the `other` half is not initialised either.
    template <class Half, class Other>
    void DetachHalf(Half* device, Half*& slot, const Other* other);
    bool CaptureRunning() const;
    bool PlaybackRunning() const;

    const std::shared_ptr<Network::INetManager> m_jsonNetManager;
    const std::shared_ptr<Network::INetManager> m_rtpNetManager;
    std::mutex m_mutex;
    std::shared_ptr<Vantlink::IDevice> m_device;
    // The unit was started (or a half is starting it) and not stopped since.
    bool m_linkStarted = false;
    std::wstring m_deviceName;
    Vantlink::StartParams m_startParams;
    std::wstring m_localAddress;
    std::uint32_t m_sampleFreq = 0;
    std::uint32_t m_blockSize = 0;
    std::uint32_t m_playbackChannels = 0;
    std::uint32_t m_captureChannels = 0;
    AudioPlaybackDeviceVantlink* m_playback = nullptr;
    AudioCaptureDeviceVantlink* m_capture = nullptr;
};

// The first candidate a Vantlink unit takes for the direction: PCM, at the
// unit's frequency (any when it reported none) and with no more channels
// than it has; 0xFFFFFFFF when none fits.
std::uint32_t FindVantlinkFormat(const std::vector<AudioFormat>& formats, const Vantlink::DeviceInfoEx& info,
                                 AudioDeviceType type);
} // namespace media
