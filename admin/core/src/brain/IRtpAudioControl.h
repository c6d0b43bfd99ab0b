#pragma once
// What the administrator brain asks of the client's own intercom audio
// terminal: queue sizes and echo-cancellation settings, the capture and
// playback devices, the TCP audio pipes, the server's RTP parameters and
// stopping. The brain holds it through this interface so that the terminal
// can be replaced where no sound devices may be opened.
//
// Called on the brain thread (Init and Deinit on the main thread before and
// after it runs).

#include <cstdint>
#include <functional>
#include <memory>

#include "core/ErrInfo.h"

namespace media
{
struct AudioDeviceRef;
}

namespace metrics
{
class Registry;
}

namespace Network
{
class PacketPipeManager;
}

namespace Media
{
class RtpAudioClient;
namespace AudioProcessing
{
struct AudioProcessorSettings;
}
} // namespace Media

namespace Orvanel::Core
{
class ClientRtpParams;
}

namespace OrvAdmin
{
class IRtpAudioControl
{
public:
    virtual ~IRtpAudioControl() = default;

    // Capture and playback queue sizes in milliseconds, the processing
    // engine number, the echo-cancellation settings and the processing mode.
    virtual void SetQueueParams(std::uint32_t captureQueueMs, std::uint32_t playbackQueueMs, std::uint32_t engine,
                                const Media::AudioProcessing::AudioProcessorSettings& settings,
                                std::uint32_t mode) = 0;
    [[nodiscard]] virtual ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) = 0;
    [[nodiscard]] virtual ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) = 0;
    virtual void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> pipeManager) = 0;
    // Rebuilds the RTP transport from the server's parameters and restarts
    // capture and playback.
    [[nodiscard]] virtual ErrInfo ResetRtp(const Orvanel::Core::ClientRtpParams& params) = 0;
    // `verbose`: each step of the stop is logged.
    virtual void Stop(bool verbose) = 0;
    // The terminal behind the interface, for the user interface's own
    // controls (mute, gains); null when the interface stands for none.
    virtual Media::RtpAudioClient* GetClient() = 0;
};

// Makes the terminal of a brain, with the brain's metrics registry.
using RtpAudioControlFactory = std::function<std::unique_ptr<IRtpAudioControl>(metrics::Registry& registry)>;

// The computer's own microphone and loudspeaker (Media::RtpAudioClient).
std::unique_ptr<IRtpAudioControl> CreateRtpAudioClientControl(metrics::Registry& registry);
} // namespace OrvAdmin
