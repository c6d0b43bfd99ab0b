#pragma once
// Sample-rate conversion of interleaved or planar PCM with libsoxr, with an
// output store from which the owner takes the converted frames.
//
// The formats given by SetInputFormat / SetOutputFormat take effect at the
// next Init: the frame sizes that the converter was created for are kept
// with it, so a format change between Init and Process can never make
// libsoxr read or write past the caller's block or the store.
//
// A planar input block holds its planes one after another (plane c starts at
// sample c x frames of the block). A planar output is accepted for one
// channel only, where it is laid out as the interleaved form; a store that is
// read and consumed from the front has no planar layout for more channels.

#include "dsp/IAudioResampler.h"

#include <cstdint>
#include <memory>
#include <vector>

// libsoxr's types, declared here so that users of this header need not
// include soxr.h.
struct soxr;
struct soxr_io_spec;
struct soxr_quality_spec;
struct soxr_runtime_spec;

namespace dsp
{
class AudioResamplerSoX final : public IAudioResampler
{
public:
    static std::shared_ptr<AudioResamplerSoX> Create();

    ~AudioResamplerSoX() override;
    AudioResamplerSoX(const AudioResamplerSoX&) = delete;
    AudioResamplerSoX& operator=(const AudioResamplerSoX&) = delete;

    void Deinit() override;
    bool SetInputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                        bool planar) override;
    bool SetOutputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                         bool planar) override;
    bool Init(std::uint64_t primingFrames, bool variableRate, double maxRatio) override;
    std::int64_t GetDelay() const override;
    bool Process(const void* input, std::uint64_t frames) override;
    void PushSilence(std::uint64_t frames) override;
    bool Flush() override;
    std::uint64_t GetNumOutputFrames() const override;
    bool ReadOutput(void* destination, std::uint64_t frames) override;
    const void* PeekOutput(std::uint64_t frames) const override;
    bool ConsumeOutput(std::uint64_t frames) override;
    void Clear() override;
    bool SetRatio(double ratio, std::uint64_t slewFrames) override;

    // libsoxr datatype of each side (0 float32, 1 float64, 2 int32, 3 int16;
    // + 4 planar) and bytes per sample, as the format setters left them.
    std::uint32_t GetInputType() const { return m_inType; }
    std::uint32_t GetOutputType() const { return m_outType; }
    std::uint32_t GetInputBytesPerSample() const { return m_inBytes; }
    std::uint32_t GetOutputBytesPerSample() const { return m_outBytes; }
    std::uint32_t GetInputChannels() const { return m_inChannels; }
    std::uint32_t GetOutputChannels() const { return m_outChannels; }

private:
    AudioResamplerSoX();

    // The layout the current converter was created with.
    struct ActiveLayout
    {
        std::uint32_t channels = 0;
        double inRate = 0.0;
        double outRate = 0.0;
        std::uint64_t inBytes = 0;
        std::uint64_t inFrameBytes = 0;
        std::uint64_t outFrameBytes = 0;
        bool inPlanar = false;
        bool outPlanar = false;
    };

    void DeleteHandle();
    // Room for the output of `frames` input frames, by the estimate.
    std::uint64_t OutputRoom(std::uint64_t frames) const;
    // Makes the store hold room for `frames` more frames after the held ones.
    void ReserveRoom(std::uint64_t frames);
    // Moves the held frames to the front of the store.
    void Compact();
    // Where libsoxr writes the next output frame: the store position, or
    // the one-entry plane array for a planar (one-channel) output.
    void* OutputTarget(std::uint8_t* position);

    soxr* m_handle = nullptr;
    std::uint32_t m_inBytes = 4;
    std::uint32_t m_outBytes = 4;
    std::uint32_t m_inType = 2;
    std::uint32_t m_outType = 2;
    double m_inRate = 0.0;
    double m_outRate = 0.0;
    std::uint32_t m_inChannels = 0;
    std::uint32_t m_outChannels = 0;
    double m_delay = 0.0;
    std::unique_ptr<struct soxr_io_spec> m_ioSpec;
    std::unique_ptr<struct soxr_quality_spec> m_qualitySpec;
    std::unique_ptr<struct soxr_runtime_spec> m_runtimeSpec;
    // The store: m_held bytes of converted frames from m_start on (reading
    // moves m_start; the frames go back to the front when room is needed);
    // the rest of the vector is room that later calls reuse without
    // allocating.
    std::vector<std::uint8_t> m_store;
    std::uint64_t m_start = 0;
    std::uint64_t m_held = 0;
    bool m_variableRate = false;
    double m_maxRatio = 2.0;
    double m_ratio = 1.0;

    ActiveLayout m_active;
    // Plane pointers handed to libsoxr for planar sides, sized by Init.
    std::vector<const void*> m_inPlanes;
    std::vector<void*> m_outPlanes;
};
} // namespace dsp
