#include "audiounits/IRtpAudioLink.h"

#include <mutex>

namespace Vantlink
{
namespace
{
struct FactorySlot
{
    std::mutex mutex;
    RtpAudioLinkFactory factory;
};

FactorySlot& Slot()
{
    static FactorySlot slot;
    return slot;
}
} // namespace

void SetRtpAudioLinkFactory(RtpAudioLinkFactory factory)
{
    FactorySlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.factory = std::move(factory);
}

std::unique_ptr<IRtpAudioLink> CreateRtpAudioLink(const std::wstring& name, Network::INetManager& netManager)
{
    RtpAudioLinkFactory factory;
    {
        FactorySlot& slot = Slot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        factory = slot.factory;
    }
    if (!factory)
        return nullptr;
    return factory(name, netManager);
}
} // namespace Vantlink
