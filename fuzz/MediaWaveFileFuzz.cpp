// Fuzzes the RIFF WAVE probe and reader with arbitrary file contents: the
// probe, then the reader's open sequence; an opened file is set up to
// deliver 32-bit float (the last input byte picks mono or stereo and a
// rate, so conversion chains are built too), read to its end, positioned
// by a sample position or a time taken from the input and read again.
// Anything but a result (a crash, a sanitizer report, a hang) is a fault.

#include "MemoryReadFile.h"
#include "buffers/AudioBuffer.h"
#include "files/RiffWaveAudioFile.h"
#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"
#include "fs/IFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
// The media library's static tables stay built for the whole run, as in a
// program that uses the library: without a holder they would be built and
// freed again for every input.
const media::impl::LibraryInitTerm s_library;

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
    uint32_t outputRate = kRates[pick & 3];
    // A file of a few hertz resampled to tens of kilohertz makes thousands
    // of frames of each one it holds, and libsoxr grows its buffer for them
    // by realloc, which AddressSanitizer turns into a copy of the whole
    // buffer every time: one such input took half a minute. Past a ratio no
    // real file needs the file keeps its own rate (its reading and the other
    // conversions are still fuzzed).
    const std::shared_ptr<media::AudioFormat> source = media->GetAudioFormat(0);
    const uint32_t sourceRate = source ? source->GetSampleFreq() : 0;
    if (sourceRate != 0 && outputRate / sourceRate > 64)
        outputRate = sourceRate;
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, outputRate,
                                                       (pick & 4) != 0 ? 2u : 1u);
    if (!media->SetupAudioStreaming(0, format, L"fuzz"))
        return 0;
    media->SetDefaultBufferLength(1 + (pick >> 3) * 64);
    Drain(*media);
    // One seek per input, by sample position or by time as a byte of the
    // input says: each seek restarts the conversion chain, whose resampler
    // libsoxr can only rebuild (it has no cheap reset), and a second seek
    // reaches no code the first did not.
    if (size >= 8 && (data[size / 4] & 1) != 0)
    {
        const uint32_t rate = media->GetAudioFormat(0) ? media->GetAudioFormat(0)->GetSampleFreq() : 0;
        const int64_t target = static_cast<int64_t>(data[size / 2]) * 997;
        (void)media->SetPositionByAudio(media::SamplePosition(target, rate)); // refusals are fine
    }
    else
    {
        (void)media->SetPositionByTime(static_cast<double>(pick) / 7.0);
    }
    Drain(*media);
    return 0;
}
