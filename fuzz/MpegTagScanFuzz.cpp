// Fuzzes the tag scan of MPEG audio files (ID3v2 at the start, ID3v1,
// Lyrics3v2 and APEv2 at the end) and the MPEG audio file's open sequence
// over arbitrary file contents. The scan's result must lie inside the file.
// Anything but a result (a crash, a sanitizer report, a wrong range) is a
// fault.

#include "MemoryReadFile.h"
#include "files/MpegTagScanner.h"
#include "files/MpegV1AudioFile.h"
#include "fs/IFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<fs::IFile> file = std::make_unique<testsupport::MemoryReadFile>(std::span<const uint8_t>(data, size));
    auto media = media::CreateMpegV1AudioFile(file, L"input.mp3", size, nullptr);
    if (auto* mpeg = dynamic_cast<media::MpegV1AudioFile*>(media.get()))
    {
        const media::MpegTagLayout& tags = mpeg->GetTagLayout();
        if (tags.dataLength == 0 || tags.dataStart + tags.dataLength > size)
            std::abort();
        for (int i = 0; i < 50; ++i)
            if (!mpeg->SetupAudioStreaming(0, std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed,
                                                                                   mpeg->GetAudioFormat(0)->GetSampleFreq(), 2),
                                           L"fuzz") ||
                mpeg->GetNextBuffer().IsEmpty())
                break;
    }
    return 0;
}
