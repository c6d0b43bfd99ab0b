#pragma once
// A media source that can be positioned.

#include "buffers/IMediaSource.h"
#include "files/IPositionable.h"

namespace media
{
class IPositionableMediaSource : public IMediaSource, public IPositionable
{
public:
    IPositionableMediaSource* GetIPositionableMediaSource() override { return this; }
};
} // namespace media
