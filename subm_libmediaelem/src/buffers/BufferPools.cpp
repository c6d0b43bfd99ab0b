/*
 * Keeps one pool pointer per buffer class in an atomic and swaps it whole, so a getter sees either
 * null or a fully constructed pool. The create and destroy functions own the pools, while the
 * getters lend them out. The two allocation functions work in either state, through the pool or
 * with a plain new.
 */
#include "buffers/BufferPools.h"

#include "buffers/AudioBuffer.h"
#include "buffers/VideoBuffer.h"

#include <atomic>

namespace media::impl
{
namespace
{
constinit std::atomic<ObjectPool<AudioBuffer>*> s_audioPool{nullptr};
constinit std::atomic<ObjectPool<VideoBuffer>*> s_videoPool{nullptr};
} // namespace

void CreateAudioBufferPool()
{
    // The exchange hands back the previous pool, so a repeated create frees it; the first time
    // that is null and the delete does nothing.
    delete s_audioPool.exchange(new ObjectPool<AudioBuffer>(), std::memory_order_acq_rel);
}

void DestroyAudioBufferPool()
{
    delete s_audioPool.exchange(nullptr, std::memory_order_acq_rel);
}

ObjectPool<AudioBuffer>* GetAudioBufferPool()
{
    // Borrowed: the pointer dangles once the pool is destroyed or replaced, so fetch it anew for
    // each use.
    return s_audioPool.load(std::memory_order_acquire);
}

AudioBuffer* NewAudioBuffer(uint64_t sizeHint)
{
    if (ObjectPool<AudioBuffer>* pool = GetAudioBufferPool())
        return pool->Allocate(sizeHint);
    return new AudioBuffer();
}

void CreateVideoBufferPool()
{
    delete s_videoPool.exchange(new ObjectPool<VideoBuffer>(), std::memory_order_acq_rel);
}

void DestroyVideoBufferPool()
{
    delete s_videoPool.exchange(nullptr, std::memory_order_acq_rel);
}

ObjectPool<VideoBuffer>* GetVideoBufferPool()
{
    return s_videoPool.load(std::memory_order_acquire);
}

VideoBuffer* NewVideoBuffer(uint64_t sizeHint)
{
    if (ObjectPool<VideoBuffer>* pool = GetVideoBufferPool())
        return pool->Allocate(sizeHint);
    return new VideoBuffer();
}
} // namespace media::impl
