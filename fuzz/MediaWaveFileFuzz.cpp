// Fuzzes the RIFF WAVE probe and reader with arbitrary file contents: the
// probe, then the reader's open sequence; an opened file is set up to
// deliver 32-bit float (the first input byte picks mono or stereo and a
// rate, so conversion chains are built too), read to its end, positioned
// by a sample position taken from the input and read again. Anything but a
// result (a crash, a sanitizer report, a hang) is a fault.

#include "MemoryReadFile.h"
#include "buffers/AudioBuffer.h"
#include "files/RiffWaveAudioFile.h"
#include "formats/AudioFormat.h"
#include "fs/IFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
void Drain(media::IMediaFile& file)
{
    // Bounded: a reader must end, but the input may describe a long stream.
    for (int i = 0; i < 2000; ++i)
        if (file.GetNextBuffer().IsEmpty())
            return;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<fs::IFile> file = std::make_unique<testsupport::MemoryReadFile>(std::span<const uint8_t>(data, size));
    auto media = media::CreateRiffWaveAudioFile(file, L"input.wav", size, nullptr);
    if (!media)
        return 0;
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    static const uint32_t kRates[4] = {8000, 22050, 44100, 48000};
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRates[pick & 3],
                                                       (pick & 4) != 0 ? 2u : 1u);
    if (!media->SetupAudioStreaming(0, format, L"fuzz"))
        return 0;
    media->SetDefaultBufferLength(1 + (pick >> 3) * 64);
    Drain(*media);
    const uint32_t rate = media->GetAudioFormat(0) ? media->GetAudioFormat(0)->GetSampleFreq() : 0;
    const int64_t target = size >= 8 ? static_cast<int64_t>(data[size / 2]) * 997 : 0;
    (void)media->SetPositionByAudio(media::SamplePosition(target, rate)); // refusals are fine
    Drain(*media);
    (void)media->SetPositionByTime(static_cast<double>(pick) / 7.0);
    Drain(*media);
    return 0;
}
