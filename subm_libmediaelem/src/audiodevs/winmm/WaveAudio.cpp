#include "audiodevs/winmm/WaveAudio.h"

#include "audiodevs/winmm/AlsaWaveAudio.h"

#include <mutex>

namespace media
{
namespace
{
std::mutex& LayerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IWaveAudio>& LayerSlot()
{
    static std::shared_ptr<IWaveAudio> layer;
    return layer;
}
} // namespace

std::shared_ptr<IWaveAudio> GetWaveAudio()
{
    std::lock_guard<std::mutex> lock(LayerMutex());
    std::shared_ptr<IWaveAudio>& layer = LayerSlot();
    if (!layer)
        layer = CreateAlsaWaveAudio();
    return layer;
}

std::shared_ptr<IWaveAudio> SetWaveAudio(std::shared_ptr<IWaveAudio> layer)
{
    std::lock_guard<std::mutex> lock(LayerMutex());
    std::shared_ptr<IWaveAudio> previous = std::move(LayerSlot());
    LayerSlot() = std::move(layer);
    return previous;
}
} // namespace media
