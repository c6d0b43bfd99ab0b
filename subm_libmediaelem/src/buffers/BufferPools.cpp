#include "buffers/BufferPools.h"

#include "buffers/AudioBuffer.h"

#include <atomic>

namespace media::impl
{
namespace
{
constinit std::atomic<ObjectPool<AudioBuffer>*> s_audioPool{nullptr};
} // namespace

void CreateAudioBufferPool()
{
    delete s_audioPool.exchange(new ObjectPool<AudioBuffer>(), std::memory_order_acq_rel);
}

void DestroyAudioBufferPool()
{
    delete s_audioPool.exchange(nullptr, std::memory_order_acq_rel);
}

ObjectPool<AudioBuffer>* GetAudioBufferPool()
{
    return s_audioPool.load(std::memory_order_acquire);
}

AudioBuffer* NewAudioBuffer(uint64_t sizeHint)
{
    if (ObjectPool<AudioBuffer>* pool = GetAudioBufferPool())
        return pool->Allocate(sizeHint);
    return new AudioBuffer();
}
} // namespace media::impl
