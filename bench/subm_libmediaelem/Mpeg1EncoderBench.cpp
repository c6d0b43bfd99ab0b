// Cost of the MPEG-1 audio encoders per 1,152-frame block of 48 kHz stereo
// float audio (the audio logger's input form), against the same library
// driven directly: the difference is what the wrapper's kept-output copy
// costs on top of the encoding itself.

#include <benchmark/benchmark.h>

#include <lame/lame.h>
#include <twolame.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "codecs/Mpeg1Encoder.h"

namespace
{
// Times repeated encoding of one fixed stereo block, once through the wrapper and once through
// each library. Encoder setup, the input signal and the output buffer come before the timed loop,
// so an iteration is one encode call. The encoder keeps its state from one iteration to the next,
// and no run flushes it. Wrapper argument 2 is read against the TwoLAME run and argument 3 against
// the LAME run.
constexpr std::uint32_t kMpeg1EncoderFrames = 1152;

std::vector<float> Mpeg1EncoderSignal()
{
    std::vector<float> s(kMpeg1EncoderFrames * 2);
    for (std::size_t i = 0; i < kMpeg1EncoderFrames; ++i)
    {
        // Samples are interleaved, even indexes for the first channel and odd for the second. At
        // 48 kHz, 0.03 radians per frame is about 229 Hz and 0.05 about 382 Hz, so the channels
        // differ and joint stereo has real work to do.
        s[2 * i] = static_cast<float>(0.5 * std::sin(static_cast<double>(i) * 0.03));
        s[2 * i + 1] = static_cast<float>(0.4 * std::sin(static_cast<double>(i) * 0.05));
    }
    return s;
}

void BM_Mpeg1EncoderWrapper(benchmark::State& state)
{
    MPEG::EncoderSettings settings;
    settings.SetDefaults(static_cast<std::uint16_t>(state.range(0)));
    settings.sampleRateIn = 48000;
    settings.Validate();
    auto encoder = MPEG::Encoder::Create(settings);
    const std::vector<float> input = Mpeg1EncoderSignal();
    std::vector<std::uint8_t> out(16384);
    for (auto _ : state)
    {
        std::uint32_t written = 0;
        encoder->EncodeInterleavedFloat(input.data(), kMpeg1EncoderFrames, out.data(),
                                        static_cast<std::uint32_t>(out.size()), written);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_Mpeg1EncoderWrapper)->Arg(2)->Arg(3);

void BM_Mpeg1EncoderTwoLameDirect(benchmark::State& state)
{
    twolame_options* o = twolame_init();
    twolame_set_verbosity(o, 0);
    twolame_set_in_samplerate(o, 48000);
    twolame_set_out_samplerate(o, 48000);
    twolame_set_num_channels(o, 2);
    twolame_set_mode(o, TWOLAME_JOINT_STEREO);
    twolame_set_bitrate(o, 192);
    twolame_set_psymodel(o, 3);
    // The parameters take effect here, so every setter has to come before this call and every
    // encode after it.
    twolame_init_params(o);
    const std::vector<float> input = Mpeg1EncoderSignal();
    // At 192 kbit/s a block of 1,152 frames lasts 24 ms and averages 576 bytes, so this room is
    // never the limit.
    std::vector<unsigned char> out(16384);
    for (auto _ : state)
        benchmark::DoNotOptimize(twolame_encode_buffer_float32_interleaved(o, input.data(), kMpeg1EncoderFrames,
                                                                           out.data(), static_cast<int>(out.size())));
    twolame_close(&o);
}
BENCHMARK(BM_Mpeg1EncoderTwoLameDirect);

void BM_Mpeg1EncoderLameDirect(benchmark::State& state)
{
    lame_global_flags* g = lame_init();
    lame_set_in_samplerate(g, 48000);
    lame_set_num_channels(g, 2);
    lame_set_mode(g, JOINT_STEREO);
    lame_set_brate(g, 192);
    // LAME's scale runs backwards: a lower number means better quality and slower encoding, so
    // changing it shifts the baseline.
    lame_set_quality(g, 3);
    lame_init_params(g);
    const std::vector<float> input = Mpeg1EncoderSignal();
    std::vector<unsigned char> out(16384);
    for (auto _ : state)
        benchmark::DoNotOptimize(lame_encode_buffer_interleaved_ieee_float(g, input.data(), kMpeg1EncoderFrames,
                                                                           out.data(), static_cast<int>(out.size())));
    lame_close(g);
}
BENCHMARK(BM_Mpeg1EncoderLameDirect);
} // namespace
