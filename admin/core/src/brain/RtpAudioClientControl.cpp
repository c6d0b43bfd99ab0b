/*
 * Adapts Media::RtpAudioClient to the IRtpAudioControl interface: calls go straight to the one
 * client the adapter owns, and results come back unchanged. The class is local to this unit, so
 * the rest of the program creates it through CreateRtpAudioClientControl and sees only the
 * interface.
 */
#include "brain/IRtpAudioControl.h"

#include "json/ClientRtpParams.h"
#include "processing/AudioProcessorSettings.h"
#include "rtp/RtpAudioClient.h"

namespace OrvAdmin
{
namespace
{
class RtpAudioClientControl final : public IRtpAudioControl
{
public:
    explicit RtpAudioClientControl(metrics::Registry& registry) : m_client(registry) {}

    void SetQueueParams(std::uint32_t captureQueueMs, std::uint32_t playbackQueueMs, std::uint32_t engine,
                        const Media::AudioProcessing::AudioProcessorSettings& settings, std::uint32_t mode) override
    {
        m_client.SetAudioParams(captureQueueMs, playbackQueueMs, engine, settings, mode);
    }
    ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) override
    {
        return m_client.SetPlaybackDevice(device);
    }
    ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) override
    {
        return m_client.SetCaptureDevice(device);
    }
    void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> pipeManager) override
    {
        // Moved because the parameter is not used again here.
        m_client.SetPacketPipeManager(std::move(pipeManager));
    }
    ErrInfo ResetRtp(const Orvanel::Core::ClientRtpParams& params) override { return m_client.ResetRtp(params); }
    void Stop(bool verbose) override { m_client.Stop(verbose); }
    // Never null, but borrowed: the client is a member, so the pointer is valid only while this
    // object lives, and the caller must not delete it.
    Media::RtpAudioClient* GetClient() override { return &m_client; }

private:
    Media::RtpAudioClient m_client;
};
} // namespace

std::unique_ptr<IRtpAudioControl> CreateRtpAudioClientControl(metrics::Registry& registry)
{
    return std::make_unique<RtpAudioClientControl>(registry);
}
} // namespace OrvAdmin
