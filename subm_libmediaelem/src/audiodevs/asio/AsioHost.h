#pragma once
// The ASIO host layer: the records and calls of an ASIO driver as the
// driver object uses them, and the list of drivers by name. There is no ASIO
// driver on this platform; the list holds the drivers registered in the
// process (none in production, simulated ones in tests and benchmarks).
//
// Every call returns 0 on success (ASE_OK), anything else on failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media
{
// Sample types of ASIO channels; the names come from AsioSampleTypeToString.
enum : int32_t
{
    kAsioInt16MSB = 0,
    kAsioInt24MSB = 1,
    kAsioInt32MSB = 2,
    kAsioFloat32MSB = 3,
    kAsioFloat64MSB = 4,
    kAsioInt16LSB = 16,
    kAsioInt24LSB = 17,
    kAsioInt32LSB = 18,
    kAsioFloat32LSB = 19,
    kAsioFloat64LSB = 20,
};

// Bytes per sample of a sample type: 2, 3, 8 or 4.
uint32_t AsioSampleBytes(int32_t type);

// "ASIOSTInt16MSB" and so on; the empty text for a value without a name.
const std::wstring& AsioSampleTypeToString(int32_t type);

struct AsioDriverInfo
{
    int32_t asioVersion = 0;
    int32_t driverVersion = 0;
    char name[32] = {};
    char errorMessage[124] = {};
    void* sysRef = nullptr;
};

struct AsioBufferInfo
{
    int32_t isInput = 0;
    int32_t channelNum = 0;
    void* buffers[2] = {nullptr, nullptr};
};

struct AsioChannelInfo
{
    int32_t channel = 0;
    int32_t isInput = 0;
    int32_t isActive = 0;
    int32_t channelGroup = 0;
    int32_t type = 0;
    // Not necessarily zero-terminated: readers stop at 32 bytes.
    char name[32] = {};
};

struct AsioTime
{
    int64_t samplePosition = 0;
    int64_t systemTime = 0;
    // 1: system time valid, 2: sample position valid.
    uint32_t flags = 0;
};

struct AsioCallbacks
{
    void (*bufferSwitch)(long index, int32_t directProcess) = nullptr;
    void (*sampleRateDidChange)(double rate) = nullptr;
    long (*asioMessage)(long selector, long value, void* message, double* options) = nullptr;
    AsioTime* (*bufferSwitchTimeInfo)(AsioTime* time, long index, int32_t directProcess) = nullptr;
};

// One loaded driver.
class IAsioDriver
{
public:
    virtual ~IAsioDriver() = default;

    virtual int32_t Init(AsioDriverInfo& info) = 0;
    virtual int32_t Exit() = 0;
    virtual int32_t GetChannels(int32_t& inputs, int32_t& outputs) = 0;
    virtual int32_t GetBufferSize(int32_t& minSize, int32_t& maxSize, int32_t& preferredSize,
                                  int32_t& granularity) = 0;
    virtual int32_t GetSampleRate(double& rate) = 0;
    virtual int32_t SetSampleRate(double rate) = 0;
    virtual int32_t OutputReady() = 0;
    // Fills both buffer halves of every record; `callbacks` stays valid
    // until DisposeBuffers.
    virtual int32_t CreateBuffers(AsioBufferInfo* infos, int32_t count, int32_t bufferSize,
                                  const AsioCallbacks* callbacks) = 0;
    virtual int32_t DisposeBuffers() = 0;
    // Completes a record whose channel and direction are set.
    virtual int32_t GetChannelInfo(AsioChannelInfo& info) = 0;
    virtual int32_t GetLatencies(int32_t& input, int32_t& output) = 0;
    virtual int32_t Start() = 0;
    virtual int32_t Stop() = 0;
    virtual int32_t GetSamplePosition(int64_t& position, int64_t& systemTime) = 0;
};

using AsioDriverFactory = std::function<std::unique_ptr<IAsioDriver>()>;

// Registers a driver under its name (replacing one of that name); the list
// keeps registration order.
void RegisterAsioDriver(const std::wstring& name, AsioDriverFactory factory);
void UnregisterAsioDriver(const std::wstring& name);

// The list of registered drivers, read when constructed; loads one driver at
// a time by name.
class AsioDrivers
{
public:
    AsioDrivers();
    ~AsioDrivers();
    AsioDrivers(const AsioDrivers&) = delete;
    AsioDrivers& operator=(const AsioDrivers&) = delete;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_names.size()); }
    const std::wstring& GetName(uint32_t index) const { return m_names[index]; }
    // Removes the current driver, then loads the registered driver of
    // exactly that name; false when there is none.
    bool LoadDriver(const std::wstring& name);
    void RemoveCurrentDriver();
    // The loaded driver, or null.
    IAsioDriver* Current() const { return m_current.get(); }

private:
    std::vector<std::wstring> m_names;
    std::unique_ptr<IAsioDriver> m_current;
};
} // namespace media
