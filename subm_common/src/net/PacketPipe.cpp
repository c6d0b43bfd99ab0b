/*
 * Offers a pushed packet to the registered receivers in turn until one of them empties the
 * caller's pointer. Registration tests membership under the same mutex, so a key that has left
 * cannot slip an entry in afterwards. Leaving goes through the manager, which takes both locks and
 * then calls back into RemoveMemberLocked.
 */
#include "net/PacketPipe.h"

#include "net/IPacketPipeReceiver.h"
#include "net/PacketPipeManager.h"

#include <algorithm>

namespace Network
{
namespace
{
constexpr size_t kReservedEntries = 10;

template <typename List>
void EraseKey(List& list, PacketPipe::MemberKey key)
{
    list.erase(std::remove_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; }),
               list.end());
}
} // namespace

PacketPipe::PacketPipe(PacketPipeManager& manager, std::wstring name, MemberKey firstMember)
    : m_manager(manager), m_name(std::move(name))
{
    m_members.insert(firstMember);
    m_receivers.reserve(kReservedEntries);
    m_subscribers.reserve(kReservedEntries);
}

PacketPipe::~PacketPipe() = default;

void PacketPipe::AddReceiver(MemberKey key, IPacketPipeReceiver* receiver)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_members.count(key) != 0)
        m_receivers.emplace_back(key, receiver);
}

void PacketPipe::AddSubscriber(MemberKey key, IPacketPipeSubscriber* subscriber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_members.count(key) != 0)
        m_subscribers.emplace_back(key, subscriber);
}

void PacketPipe::Leave(MemberKey key)
{
    m_manager.Leave(*this, key);
}

void PacketPipe::Push(std::unique_ptr<Packet>& packet)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_receivers)
        {
            // A receiver takes the packet by emptying the reference, so a null pointer ends the
            // round; a null packet passed in reaches nobody.
            if (!packet)
                break;
            if (entry.second != nullptr)
                entry.second->OnPipePacket(packet);
        }
    }
    // Nobody took it: delete it outside the lock.
    packet.reset();
}

void PacketPipe::AddMemberLocked(MemberKey key)
{
    m_members.insert(key);
}

bool PacketPipe::RemoveMemberLocked(MemberKey key)
{
    if (m_members.erase(key) != 0)
    {
        // Push holds this mutex for its whole loop, so none of the key's entries is called once
        // they are erased here.
        EraseKey(m_receivers, key);
        EraseKey(m_subscribers, key);
    }
    return m_members.empty();
}
} // namespace Network
