#pragma once
// Creates the AEC3 echo canceller with the system's configuration. Includes
// the WebRTC headers: only the engine's source file includes this one.
#include <memory>

#include <api/audio/echo_control.h>

namespace Media::AudioProcessing
{
class OrvanelEchoControlFactory final : public webrtc::EchoControlFactory
{
public:
    // None when the configuration does not validate; the module then runs
    // without echo control.
    std::unique_ptr<webrtc::EchoControl> Create(int sampleRateHz, int numRenderChannels,
                                                int numCaptureChannels) override;
};
} // namespace Media::AudioProcessing
