#pragma once
// A source whose play position can be moved by a stream position or a time.

#include "buffers/IMediaIfaceBase.h"
#include "buffers/MediaTimestamp.h"
#include "buffers/SamplePosition.h"

namespace media
{
class IPositionable : public virtual IMediaIfaceBase
{
public:
    [[nodiscard]] virtual bool SetPositionByVideo(const MediaTimestamp& position) = 0;
    [[nodiscard]] virtual bool SetPositionByAudio(const SamplePosition& position) = 0;
    [[nodiscard]] virtual bool SetPositionByTime(double seconds) = 0;
    // Seconds of the longest stream of known length; -9999.0 when none.
    virtual double GetDuration() = 0;

    IPositionable* GetIPositionable() override { return this; }
};
} // namespace media
