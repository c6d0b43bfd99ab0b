#include "net/PacketPipeManager.h"

#include "net/PacketPipe.h"

namespace Network
{
PacketPipeManager::PacketPipeManager() = default;

PacketPipeManager::~PacketPipeManager() = default;

std::shared_ptr<PacketPipe> PacketPipeManager::JoinPipe(const std::wstring& name, const void* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<PacketPipe>& slot = m_pipes[name];
    if (!slot)
        slot = std::make_shared<PacketPipe>(*this, name, key);
    std::lock_guard<std::mutex> pipeLock(slot->m_mutex);
    slot->AddMemberLocked(key);
    return slot;
}

void PacketPipeManager::Leave(PacketPipe& pipe, const void* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool empty = false;
    {
        std::lock_guard<std::mutex> pipeLock(pipe.m_mutex);
        empty = pipe.RemoveMemberLocked(key);
    }
    if (!empty)
        return;
    // A holder of a pipe that was already emptied must not remove the newer
    // pipe that a later join made under the same name.
    const auto found = m_pipes.find(pipe.GetName());
    if (found != m_pipes.end() && found->second.get() == &pipe)
        m_pipes.erase(found);
}
} // namespace Network
