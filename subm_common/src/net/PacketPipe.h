#pragma once
// A named meeting point that hands byte packets from producers to consumers
// inside the process, without either side knowing the other.
//
// Parties join through the PacketPipeManager with a member key (an opaque
// pointer, usually the party's own address). Under that key they register
// receivers and subscribers; leaving removes them all. A pushed packet is
// offered to the receivers in registration order; the first that takes it
// owns it, and a packet nobody takes is deleted.
//
// Receivers and subscribers are plain pointers that the pipe neither owns nor
// checks: a member leaves before it goes away.
//
// Locks: the pipe's own mutex guards its members and lists; join and leave
// take the manager's mutex first. Receivers are called with the pipe's mutex
// held (not recursive).

#include "net/Packet.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Network
{
class IPacketPipeReceiver;
class IPacketPipeSubscriber;
class PacketPipeManager;

class PacketPipe
{
public:
    using MemberKey = const void*;

    // Made by the manager on the first join of `name`; `firstMember` is
    // already a member.
    PacketPipe(PacketPipeManager& manager, std::wstring name, MemberKey firstMember);
    virtual ~PacketPipe();

    PacketPipe(const PacketPipe&) = delete;
    PacketPipe& operator=(const PacketPipe&) = delete;

    // Append under `key` when it is a member; ignored otherwise. The same
    // entry may be added more than once and then counts more than once.
    void AddReceiver(MemberKey key, IPacketPipeReceiver* receiver);
    void AddSubscriber(MemberKey key, IPacketPipeSubscriber* subscriber);

    // Removes the member with all its receivers and subscribers. The last
    // member leaving removes the pipe's name from its manager; the object
    // lives on while someone holds it.
    void Leave(MemberKey key);

    // Offers the packet to the receivers; deletes it when nobody takes it.
    // `packet` is empty afterwards.
    void Push(std::unique_ptr<Packet>& packet);

    const std::wstring& GetName() const { return m_name; }

private:
    friend class PacketPipeManager;

    // Both under the pipe's mutex; the manager holds its own mutex around them.
    void AddMemberLocked(MemberKey key);
    // True when the member set is empty afterwards.
    [[nodiscard]] bool RemoveMemberLocked(MemberKey key);

    PacketPipeManager& m_manager;
    std::mutex m_mutex;
    const std::wstring m_name;
    std::set<MemberKey> m_members;
    std::vector<std::pair<MemberKey, IPacketPipeReceiver*>> m_receivers;
    std::vector<std::pair<MemberKey, IPacketPipeSubscriber*>> m_subscribers;
};
} // namespace Network
