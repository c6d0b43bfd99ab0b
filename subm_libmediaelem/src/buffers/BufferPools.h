#pragma once
// The pool instances of the media library's static tables. The tables'
// build function creates the audio pool after the name tables, then the
// video pool; their clear function destroys them in reverse order.

#include "buffers/ObjectPool.h"

namespace media
{
class AudioBuffer;
class VideoBuffer;

namespace impl
{
void CreateAudioBufferPool();
void DestroyAudioBufferPool();
// Null while the tables are not built.
ObjectPool<AudioBuffer>* GetAudioBufferPool();

// A new buffer from the audio pool. A pool holds no state, so the buffer is
// the same whether or not the pool exists at this moment.
AudioBuffer* NewAudioBuffer(uint64_t sizeHint);

void CreateVideoBufferPool();
void DestroyVideoBufferPool();
// Null while the tables are not built.
ObjectPool<VideoBuffer>* GetVideoBufferPool();

// A new buffer from the video pool; as NewAudioBuffer, the same whether or
// not the pool exists at this moment.
VideoBuffer* NewVideoBuffer(uint64_t sizeHint);
} // namespace impl
} // namespace media
