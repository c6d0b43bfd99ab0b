#pragma once
// Keeps the process's packet pipes by name (one manager per application
// core). A pipe exists from the first join of its name until its last member
// leaves; a later join of the name makes a new pipe.
//
// The manager must outlive every member of its pipes. Lock order: the
// manager's mutex before a pipe's.

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Network
{
class PacketPipe;

class PacketPipeManager
{
public:
    PacketPipeManager();
    virtual ~PacketPipeManager();

    PacketPipeManager(const PacketPipeManager&) = delete;
    PacketPipeManager& operator=(const PacketPipeManager&) = delete;

    // The pipe of that name (names compare exactly; the empty name is a
    // name), made on first use, with `key` as a member. Joining twice with
    // the same key has no further effect.
    std::shared_ptr<PacketPipe> JoinPipe(const std::wstring& name, const void* key);

private:
    friend class PacketPipe;

    // Leave of `pipe`, under the manager's mutex and then the pipe's.
    void Leave(PacketPipe& pipe, const void* key);

    std::mutex m_mutex;
    std::map<std::wstring, std::shared_ptr<PacketPipe>> m_pipes;
};
} // namespace Network
