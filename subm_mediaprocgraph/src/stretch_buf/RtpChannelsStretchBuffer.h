#pragma once
// A stretch buffer that stretches every channel on its own: one
// single-channel soxr stretch buffer per channel ("<name> #<i>"), fed from
// and read into the planes of planar float audio. Only channel 0 writes log
// lines. Channels can also be pushed and pulled one by one.
//
// No lock of its own: each channel buffer has its mutex, so a multi-channel
// push or pull is not atomic across channels. The planar work area belongs
// to whichever side converts (one producer, one consumer: each has its own).

#include <memory>
#include <string>
#include <vector>

#include "metrics/Labels.h"
#include "stretch_buf/IAsyncStretchBuffer.h"
#include "stretch_buf/RtpStretchBufferSettings.h"

namespace metrics
{
class Registry;
}

namespace media
{
class SoxrStretchBuffer;

class RtpChannelsStretchBuffer final : public IAsyncStretchBuffer
{
public:
    RtpChannelsStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                             const Network::RtpStretchBufferSettings& settings, const std::wstring& name);
    ~RtpChannelsStretchBuffer() override;

    bool Push(const AudioBuffer& buffer) override;
    bool PushWith(const StretchBufferWriter& writer, std::size_t* count) override;
    bool PushSamples(const float* planar, std::size_t* count) override;
    bool PullSamples(float* planar, std::size_t* count) override;
    bool Pull(AudioBuffer& buffer) override;
    // Channel 0's size; 0 without channels.
    std::size_t* GetSize(std::size_t* out) override;
    void SetCallback(std::function<void()> callback) override;
    void SetMessageCallback(std::function<void(const std::wstring&)> callback) override;
    double GetRatio() override { return 1.0; }
    void SetRatio(const double&) override {}
    void OnSyncError() override {}
    void PrintStatistics(std::wostream& stream) override;

    bool PushChannel(std::size_t channel, const float* data, std::size_t* count) override;
    bool PullChannel(std::size_t channel, float* data, std::size_t* count) override;
    std::pair<std::size_t, std::size_t>* GetSizeRange(std::pair<std::size_t, std::size_t>* out) override;

    const std::vector<std::shared_ptr<SoxrStretchBuffer>>& GetChannels() const { return m_channels; }

private:
    std::vector<std::shared_ptr<SoxrStretchBuffer>> m_channels;
    std::vector<float> m_pushPlanes;
    std::vector<float> m_pullPlanes;
};
} // namespace media
