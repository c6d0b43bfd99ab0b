/*
 * Simulates an ASIO driver in memory, configured and triggered by its owner instead of by
 * hardware. Constructing the owner registers a factory under a name; each driver that the factory
 * makes works on the same shared state. CreateBuffers allocates the channel memory and keeps the
 * callbacks, Start sets the running flag, and Switch then plays the part of the hardware interrupt
 * by calling the buffer switch. Between switches the owner reaches the same memory through
 * InputBuffer and OutputBuffer, and the counters show how the driver was used.
 */
#include "audiodevs/asio/SimulatedAsioDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace media
{
// Held by shared pointer from the owner, the registered factory and each driver, so the counters
// and configuration outlast a single driver.
struct SimulatedAsio::State
{
    std::mutex mutex;
    SimulatedAsioConfig config;
    std::vector<AsioBufferInfo> infos;
    // Two entries per channel, one for each buffer half; the pointers in infos point into these
    // blocks.
    std::vector<std::vector<uint8_t>> memory;
    const AsioCallbacks* callbacks = nullptr;
    int32_t bufferSize = 0;
    bool running = false;
    int loads = 0;
    int starts = 0;
    int exits = 0;
    int alive = 0;

    // Compares by call name, so an entry must match the method's literal exactly, as in
    // "CreateBuffers".
    bool Fails(const char* call) const
    {
        return std::find(config.failing.begin(), config.failing.end(), call) != config.failing.end();
    }
    // Channels beyond the configured list fall back to 32-bit float: with one input type listed,
    // input 0 uses it and input 1 is float.
    int32_t TypeOf(bool input, int32_t channel) const
    {
        const std::vector<int32_t>& types = input ? config.inputTypes : config.outputTypes;
        return channel >= 0 && static_cast<size_t>(channel) < types.size() ? types[static_cast<size_t>(channel)]
                                                                            : kAsioFloat32LSB;
    }
};

namespace
{
constexpr int32_t kFail = -1000;

class SimulatedDriver final : public IAsioDriver
{
public:
    explicit SimulatedDriver(std::shared_ptr<SimulatedAsio::State> state) : m_state(std::move(state))
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        ++m_state->loads;
        ++m_state->alive;
    }
    // Takes back only the alive count: after two loads and one release, loads is 2 and alive is 1.
    ~SimulatedDriver() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        --m_state->alive;
    }

    int32_t Init(AsioDriverInfo& info) override
    {
        std::snprintf(info.name, sizeof info.name, "Simulated");
        return m_state->Fails("Init") ? kFail : 0;
    }
    int32_t Exit() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        ++m_state->exits;
        return 0;
    }
    int32_t GetChannels(int32_t& inputs, int32_t& outputs) override
    {
        inputs = m_state->config.inputs;
        outputs = m_state->config.outputs;
        return m_state->Fails("GetChannels") ? kFail : 0;
    }
    int32_t GetBufferSize(int32_t& minSize, int32_t& maxSize, int32_t& preferredSize, int32_t& granularity) override
    {
        minSize = m_state->config.minSize;
        maxSize = m_state->config.maxSize;
        preferredSize = m_state->config.preferredSize;
        // In ASIO, a granularity of -1 means that the sizes between minimum and maximum go in
        // powers of two.
        granularity = -1;
        return m_state->Fails("GetBufferSize") ? kFail : 0;
    }
    int32_t GetSampleRate(double& rate) override
    {
        rate = m_state->config.rate;
        return m_state->Fails("GetSampleRate") ? kFail : 0;
    }
    int32_t SetSampleRate(double rate) override
    {
        if (m_state->Fails("SetSampleRate"))
            return kFail;
        // Written to the shared configuration, so a driver loaded later from the same owner starts
        // with this rate.
        m_state->config.rate = rate;
        return 0;
    }
    int32_t OutputReady() override { return m_state->Fails("OutputReady") ? kFail : 0; }
    int32_t CreateBuffers(AsioBufferInfo* infos, int32_t count, int32_t bufferSize,
                          const AsioCallbacks* callbacks) override
    {
        if (m_state->Fails("CreateBuffers"))
            return kFail;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Copied before the pointers exist, which is why the loop below stores each pointer in
        // both the caller's array and this copy.
        m_state->infos.assign(infos, infos + count);
        m_state->memory.clear();
        for (int32_t i = 0; i < count; ++i)
            for (int half = 0; half < 2; ++half)
            {
                const int32_t type = m_state->TypeOf(infos[i].isInput != 0, infos[i].channelNum);
                // Zero-filled, so a half reads as zeros until written. 256 samples of a 4-byte
                // type take 1024 bytes. Growing the outer vector moves the inner ones without
                // moving their data, so pointers already handed out stay valid.
                m_state->memory.emplace_back(static_cast<size_t>(bufferSize) * AsioSampleBytes(type), 0);
                infos[i].buffers[half] = m_state->memory.back().data();
                m_state->infos[static_cast<size_t>(i)].buffers[half] = infos[i].buffers[half];
            }
        m_state->callbacks = callbacks;
        m_state->bufferSize = bufferSize;
        return 0;
    }
    int32_t DisposeBuffers() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Pointers handed out earlier dangle from here on; with callbacks null, Switch returns
        // false even while running is still set.
        m_state->infos.clear();
        m_state->memory.clear();
        m_state->callbacks = nullptr;
        return 0;
    }
    int32_t GetChannelInfo(AsioChannelInfo& info) override
    {
        if (m_state->Fails("GetChannelInfo"))
            return kFail;
        info.isActive = 1;
        info.channelGroup = 0;
        info.type = m_state->TypeOf(info.isInput != 0, info.channel);
        // A full-length name fills the whole array and has no terminating zero, so a reader must
        // stop at the array's size.
        std::memset(info.name, m_state->config.fullLengthNames ? 'x' : 0, sizeof info.name);
        if (!m_state->config.fullLengthNames)
            std::snprintf(info.name, sizeof info.name, "%s %d", info.isInput != 0 ? "In" : "Out", info.channel);
        return 0;
    }
    int32_t GetLatencies(int32_t& input, int32_t& output) override
    {
        input = output = m_state->bufferSize;
        return 0;
    }
    int32_t Start() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        ++m_state->starts;
        m_state->running = true;
        return m_state->Fails("Start") ? kFail : 0;
    }
    int32_t Stop() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->running = false;
        return 0;
    }
    int32_t GetSamplePosition(int64_t& position, int64_t& systemTime) override
    {
        position = 0;
        systemTime = 0;
        return 0;
    }

private:
    std::shared_ptr<SimulatedAsio::State> m_state;
};
} // namespace

SimulatedAsio::SimulatedAsio(const std::wstring& name, SimulatedAsioConfig config)
    : m_name(name), m_state(std::make_shared<State>())
{
    m_state->config = std::move(config);
    std::shared_ptr<State> state = m_state;
    // The factory captures the state and not the owner, so a driver still loaded when the owner is
    // destroyed keeps valid state.
    RegisterAsioDriver(name, [state] { return std::make_unique<SimulatedDriver>(state); });
}

SimulatedAsio::~SimulatedAsio()
{
    UnregisterAsioDriver(m_name);
}

// Runs the buffer switch synchronously on the calling thread, and returns false without a call
// unless the driver is running and has buffers.
bool SimulatedAsio::Switch(int half)
{
    const AsioCallbacks* callbacks = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (!m_state->running || m_state->callbacks == nullptr)
            return false;
        callbacks = m_state->callbacks;
    }
    // Called with the mutex released: it is not recursive, so a callback that reached a locking
    // method such as Stop would otherwise deadlock.
    callbacks->bufferSwitch(half, 1);
    return true;
}

namespace
{
// Finds the channel among those passed to CreateBuffers and returns null for others. Only the
// lowest bit of half counts, so 2 selects half 0. The pointer lasts until the next CreateBuffers
// or DisposeBuffers.
void* BufferOf(SimulatedAsio::State& state, bool input, int32_t channel, int half)
{
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const AsioBufferInfo& info : state.infos)
        if ((info.isInput != 0) == input && info.channelNum == channel)
            return info.buffers[half & 1];
    return nullptr;
}
} // namespace

void* SimulatedAsio::InputBuffer(int32_t channel, int half) const
{
    return BufferOf(*m_state, true, channel, half);
}

void* SimulatedAsio::OutputBuffer(int32_t channel, int half) const
{
    return BufferOf(*m_state, false, channel, half);
}

// Field is pasted after the state pointer, so it can be a nested path such as config.rate; the
// value is copied out under the lock.
#define SIMULATED_ASIO_GETTER(Type, Name, Field)                                                                       \
    Type SimulatedAsio::Name() const                                                                                   \
    {                                                                                                                  \
        std::lock_guard<std::mutex> lock(m_state->mutex);                                                              \
        return m_state->Field;                                                                                         \
    }
SIMULATED_ASIO_GETTER(int32_t, BufferSize, bufferSize)
SIMULATED_ASIO_GETTER(double, Rate, config.rate)
SIMULATED_ASIO_GETTER(int, Loads, loads)
SIMULATED_ASIO_GETTER(int, Starts, starts)
SIMULATED_ASIO_GETTER(int, Exits, exits)
SIMULATED_ASIO_GETTER(int, Alive, alive)
#undef SIMULATED_ASIO_GETTER
} // namespace media
