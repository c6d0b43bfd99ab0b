#pragma once
// A simulated ASIO driver for tests and benchmarks: registered under a name
// for the span of the object, it answers the ASIO calls from a
// configuration and lets its owner run the buffer switch by hand, reading
// and writing the driver's buffers directly. Nothing is registered in
// production.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audiodevs/asio/AsioHost.h"

namespace media
{
struct SimulatedAsioConfig
{
    int32_t inputs = 2;
    int32_t outputs = 2;
    // Sample type per channel; missing entries are 32-bit float LSB.
    std::vector<int32_t> inputTypes;
    std::vector<int32_t> outputTypes;
    int32_t minSize = 32;
    int32_t maxSize = 4096;
    int32_t preferredSize = 256;
    double rate = 48000.0;
    // Channel names fill all 32 bytes, without a terminating zero.
    bool fullLengthNames = false;
    // Calls that fail: "Init", "CreateBuffers", "GetChannels", ...
    std::vector<std::string> failing;
};

class SimulatedAsio
{
public:
    SimulatedAsio(const std::wstring& name, SimulatedAsioConfig config);
    ~SimulatedAsio();
    SimulatedAsio(const SimulatedAsio&) = delete;
    SimulatedAsio& operator=(const SimulatedAsio&) = delete;

    // The driver's buffer switch for half `half`, when it runs (between
    // Start and Stop). False when it does not.
    bool Switch(int half);
    // The driver's buffers of a channel, once created; null otherwise.
    void* InputBuffer(int32_t channel, int half) const;
    void* OutputBuffer(int32_t channel, int half) const;
    int32_t BufferSize() const;
    double Rate() const;
    // Times the driver was loaded, started and exited; driver objects alive.
    int Loads() const;
    int Starts() const;
    int Exits() const;
    int Alive() const;

    struct State;

private:
    std::wstring m_name;
    std::shared_ptr<State> m_state;
};
} // namespace media
