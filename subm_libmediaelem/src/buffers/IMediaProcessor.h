#pragma once
// A processing element: a source for the element downstream and a
// connection point for the one upstream. It answers the source and
// connection-point queries with those parts of itself and the processor
// query with itself; interfaces of particular processors derive from it.

#include "buffers/IMediaConnPoint.h"
#include "buffers/IMediaSource.h"

namespace media
{
class IMediaProcessor : public IMediaSource, public IMediaConnPoint
{
public:
    // Disconnects the source and the stream and returns the element's
    // settings to their initial values.
    virtual void Reset() = 0;
    // Discards buffered data and positions, after a discontinuity.
    virtual void Flush() = 0;

    IMediaProcessor* GetIMediaProcessor() override { return this; }
};
} // namespace media
