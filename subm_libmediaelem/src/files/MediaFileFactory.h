#pragma once
// The registry of media-file creators: the WAVE creator, then the MPEG audio
// creator. Each looks at the name (and the WAVE creator at the header) and
// builds an opened media file or declines.
//
// One ownership rule for the file object: a creator takes it only when it
// returns a media file; when it declines, or the media file it built did not
// open, the caller's pointer holds the file object again, so it can be
// offered to the next creator. (Should building a media file throw, the file
// object may be gone with it: the caller's pointer is then empty, never
// dangling.)
//
// The creator list is constant data: it needs no building and is there
// whenever a caller asks, also during static initialisation.

#include "files/IMediaFile.h"
#include "files/RiffWaveAudioFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace media
{
using MediaFileCreator = std::shared_ptr<IMediaFile> (*)(std::unique_ptr<fs::IFile>& file,
                                                         const std::wstring& fileName, uint64_t sizeHint,
                                                         MediaFileCreateCallback callback);

class MediaFileFactory
{
public:
    // The creators in the order they are tried.
    static std::span<const MediaFileCreator> GetCreators();
    // Offers the file to every creator in turn; the first media file made,
    // or null (the file object then stays with the caller).
    static std::shared_ptr<IMediaFile> CreateMediaFile(std::unique_ptr<fs::IFile>& file,
                                                       const std::wstring& fileName, uint64_t sizeHint = 0);
};
} // namespace media
