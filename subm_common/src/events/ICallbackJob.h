#pragma once
// A job run by a socket manager's post-processing thread: a receive callback
// that a socket hands over instead of calling its owner on the service
// thread. Held by shared reference.

#include <cstdint>

namespace Network
{

class ICallbackJob
{
public:
    // Kinds of job. The queue records the run time by kind and may drop a
    // UDP job when it is full, never a TCP job while the manager runs.
    static constexpr uint32_t kUdpRecvJob = 1;
    static constexpr uint32_t kTcpRecvJob = 3;

    explicit ICallbackJob(uint32_t kind) : m_kind(kind) {}
    ICallbackJob(const ICallbackJob&) = delete;
    ICallbackJob& operator=(const ICallbackJob&) = delete;
    virtual ~ICallbackJob() = default;

    virtual void Run() = 0;

    uint32_t GetKind() const { return m_kind; }

private:
    const uint32_t m_kind;
};

} // namespace Network
