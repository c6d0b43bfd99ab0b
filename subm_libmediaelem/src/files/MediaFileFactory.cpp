/*
 * Tries a constant table of creator functions in order until one returns a media file.
 */
#include "files/MediaFileFactory.h"

#include "files/MpegV1AudioFile.h"
#include "fs/IFile.h"

#include <array>

namespace media
{
namespace
{
constexpr std::array<MediaFileCreator, 2> kCreators = {&CreateRiffWaveAudioFile, &CreateMpegV1AudioFile};
} // namespace

std::span<const MediaFileCreator> MediaFileFactory::GetCreators()
{
    // The span refers to static storage, so it outlives this call.
    return kCreators;
}

std::shared_ptr<IMediaFile> MediaFileFactory::CreateMediaFile(std::unique_ptr<fs::IFile>& file,
                                                              const std::wstring& fileName, uint64_t sizeHint)
{
    for (MediaFileCreator create : kCreators)
    {
        // Checked before each attempt, so no creator is ever called with a null file.
        if (!file)
            break;
        if (auto media = create(file, fileName, sizeHint, nullptr))
            return media;
    }
    return nullptr;
}
} // namespace media
