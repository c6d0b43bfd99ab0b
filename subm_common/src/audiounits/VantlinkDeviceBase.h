#pragma once
// What the three unit models share: the acknowledged control connection to
// the unit, its description and sample frequency, requests with an
// acknowledgement wait, answers to the unit's time requests, and the unit's
// RTP audio with one period of buffers exchanged with the owner per tick.
//
// Threads: the owner calls Init, Start, Stop, Deinit and the model
// operations from one thread at a time; the message handlers run on the
// connection's worker; OnSync, OnInputBuffers and OnProcess run on the
// thread that receives the unit's RTP packets. The state lock guards the
// device information, the input destinations and the models' state.

#include "audiounits/IRtpAudioLink.h"
#include "audiounits/IVantlinkDevice.h"
#include "core/IDebugLog.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "jsonmsg/IJsonUdpManager.h"
#include "net/ISyncTarget.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Network
{
class INetManager;
class JsonUdpConnect;
} // namespace Network

namespace Vantlink
{
class DeviceBase : public Network::IJsonUdpReceiver, public IDevice, public Network::ISyncTarget
{
public:
    DeviceBase(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager);
    ~DeviceBase() override;

    DeviceBase(const DeviceBase&) = delete;
    DeviceBase& operator=(const DeviceBase&) = delete;

    // Network::IJsonUdpReceiver
    void OnMsgSent(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg) override;
    void OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override;
    void OnError(Network::IJsonUdpManager* source, ErrInfo err) override;

    // IDevice
    [[nodiscard]] ErrInfo Init(const InitParams& params) override;
    void Deinit() override;
    [[nodiscard]] ErrInfo Start(const StartParams& params) override;
    void Stop() override;
    DeviceState GetState() const override;
    std::wstring GetUnitId() const override;
    DeviceInfo GetDeviceInfo() const override;
    std::uint32_t GetInputs() const override;
    std::uint32_t GetOutputs() const override;
    std::uint32_t GetSampleFreq() const override;
    IDeviceVx922* AsVx922() override { return nullptr; }
    IDeviceVx305* AsVx305() override { return nullptr; }
    IDeviceVx3* AsVx3() override { return nullptr; }

    // Network::ISyncTarget: one period of audio with the owner.
    void OnSync(Network::ISyncSource* source, std::int64_t position, std::uint32_t rate) override;

    // Sends `msg` to the unit; with `wait`, returns only once the unit
    // acknowledged it (or the acknowledgement wait ran out).
    [[nodiscard]] ErrInfo SendMessageToDevice(const std::shared_ptr<Network::JsonMsg>& msg, bool wait);
    [[nodiscard]] virtual ErrInfo SendMsgGetDevInfo(bool wait);
    [[nodiscard]] ErrInfo SendMsgGetState(bool wait);
    [[nodiscard]] ErrInfo SendMsgGetInputs(bool wait);

    // The addresses the unit last reported for its inputs.
    std::vector<Network::SockAddr> GetInputDestinations() const;

protected:
    // At the end of a successful Init, and when a connected device is
    // deinitialised.
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}
    virtual void OnDevInfo(const Network::JsonMsgDevInfo& msg, const Network::SockAddr& from);
    virtual void OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from);
    virtual void OnInputs(const Network::JsonMsgInputs& msg, const Network::SockAddr& from);
    virtual void OnGetTime(const Network::JsonMsgGetTime& msg, const Network::SockAddr& from);

    // Waits under the state lock until `condition` holds (tested first) or
    // the answer wait runs out; the condition is evaluated with the lock held.
    bool WaitForAnswer(const std::wstring& request, const std::function<bool()>& condition);
    // The models' requests: reads `stamp` (an answer stamp guarded by the
    // state lock), sends `request` waiting for its acknowledgement and, with
    // `wait`, waits until an answer changed the stamp. A send error goes into
    // `err`; false only when the answer did not come in time.
    [[nodiscard]] bool RequestAnswer(ErrInfo& err, const std::shared_ptr<Network::JsonMsg>& request, const std::uint32_t& stamp,
                       bool wait);
    std::mutex& StateMutex() const { return m_stateMutex; }
    // The device information; the state lock must be held.
    const DeviceInfo& DeviceInfoLocked() const { return m_deviceInfo; }

    std::shared_ptr<IDebugLog> m_debugLog;

private:
    void Close();
    void StopRtp();
    [[nodiscard]] ErrInfo SendMsgSetInputs(const std::vector<Network::SockAddr>& recvAddrs);
    [[nodiscard]] ErrInfo ResetInputs();
    void AllocateBuffers();
    bool TakeAck(std::uint32_t msgId);

    // Acknowledged message ids not yet taken by a waiter. More than one
    // request can be in flight (the worker answers "get_time" while the owner
    // waits), so a single "last acknowledged" id could be overwritten before
    // its waiter looks.
    std::mutex m_ackMutex;
    std::condition_variable m_ackCond;
    std::deque<std::uint32_t> m_acked;

    mutable std::mutex m_stateMutex;
    std::condition_variable m_stateCond;

    Network::INetManager& m_jsonNetManager;
    Network::INetManager& m_rtpNetManager;
    std::shared_ptr<Network::JsonUdpConnect> m_connect;
    std::unique_ptr<IRtpAudioLink> m_rtp;
    std::atomic<DeviceState> m_state{DeviceState::Disconnected};

    BufferList m_inputBuffers;
    BufferList m_outputBuffers;
    // The memory behind the buffers this object allocates, zeroed.
    std::vector<float> m_inputMemory;
    std::vector<float> m_outputMemory;
    bool m_processSet = false;
    bool m_inputsSupplied = false;
    bool m_outputsSupplied = false;

    InitParams m_initParams;
    StartParams m_startParams;
    DeviceInfo m_deviceInfo;
    std::vector<Network::SockAddr> m_inputDests;
};
} // namespace Vantlink
