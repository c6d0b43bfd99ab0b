#pragma once
// Builds the chain of processing elements that turns a stream of one format
// into another: decoder, down-mixer, resampler, up-mixer, encoder and a
// final copy-convert, each only where the two formats need it. The chain is
// connected to the upstream source only when every element agreed to its
// part; otherwise nothing is connected and the elements are released.

#include <memory>
#include <utility>

#include "buffers/IMediaSource.h"
#include "formats/AudioFormat.h"
#include "formats/MediaStreamDesc.h"
#include "formats/VideoFormat.h"

namespace media
{
// The last element (or `upstream` itself when nothing is needed) and true;
// a null source and false when the formats cannot be converted.
std::pair<std::shared_ptr<IMediaSource>, bool> BuildAudioConversionChain(std::shared_ptr<AudioFormat> source,
                                                                         std::shared_ptr<AudioFormat> target,
                                                                         std::shared_ptr<MediaStreamDesc> stream,
                                                                         std::shared_ptr<IMediaSource> upstream);

// Video is not converted: `upstream` itself when both formats have the same
// codec type and frame rate and the stream is named; failure otherwise.
std::pair<std::shared_ptr<IMediaSource>, bool> BuildVideoConversionChain(std::shared_ptr<VideoFormat> source,
                                                                         std::shared_ptr<VideoFormat> target,
                                                                         std::shared_ptr<MediaStreamDesc> stream,
                                                                         std::shared_ptr<IMediaSource> upstream);
} // namespace media
