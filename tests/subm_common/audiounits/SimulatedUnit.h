#pragma once
// A simulated audio-interface unit for the tests: it answers discovery and
// the control messages over its own acknowledged JSON-over-UDP connection on
// a 127.0.0.x address, and records every message it receives. What it
// answers is set in its configuration; a test may replace the answer to any
// message with a hook.

#include "core/ComponentInfo.h"
#include "jsonmsg/AsioDriverJsonMsgFactory.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "jsonmsg/JsonUdpConnect.h"
#include "net/INetManager.h"
#include "net/SockAddr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace unittest
{
struct UnitConfig
{
    std::wstring unitId = L"unit-1";
    std::wstring unitType = L"VX922";
    std::uint32_t audioProtocol = 2;
    std::uint32_t controlProtocol = 2;
    std::uint32_t rtpPort = 5004;
    std::uint32_t inputs = 1;
    std::uint32_t outputs = 1;
    std::uint32_t deviceFreq = 48000; // 0: "state" carries none
    bool stateInputs = true;          // "state" carries one input record
    Network::DeviceInputState input{Network::DeviceInputSelect::Analog, Network::DeviceInputGain::Plus4dBu, 48000};
    bool bypass = false;
    bool answerFm = true; // answers the three FM requests
    int devFindAnswers = 1;
    bool acknowledge = true; // false: the connection never acks (messages are not even read)
};

class SimulatedUnit : public Network::IJsonUdpReceiver
{
public:
    // Returns true when it answered the message itself.
    using Hook = std::function<bool(SimulatedUnit& unit, const Network::JsonMsg& msg, const Network::SockAddr& from)>;

    SimulatedUnit(Network::INetManager& netManager, const Network::SockAddr& address, UnitConfig config)
        : m_address(address), m_config(std::move(config))
    {
        m_connect = Network::JsonUdpConnect::Create(ComponentInfo{L"SimulatedUnit"}, netManager);
        Network::JsonUdpConnectParams params;
        params.Receiver = this;
        params.MsgFactory = &Network::AsioDriverJsonMsgFactory::Instance();
        params.LocalAddr = address;
        ErrInfo err = m_connect->Init(params);
        if (err.IsOk() && m_config.acknowledge)
            err = m_connect->Start();
        m_started = err.SetHandled().IsOk();
    }
    ~SimulatedUnit() override { m_connect->Stop(); }

    bool IsStarted() const { return m_started; }
    const Network::SockAddr& GetAddress() const { return m_address; }

    void SetHook(Hook hook)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hook = std::move(hook);
    }
    UnitConfig Config() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_config;
    }
    void UpdateConfig(const std::function<void(UnitConfig&)>& change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(m_config);
    }

    // Names of the messages received, in order.
    std::vector<std::wstring> Names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::wstring> names;
        for (const auto& msg : m_received)
            names.push_back(msg->GetName());
        return names;
    }
    size_t Count(const std::wstring& name) const
    {
        size_t count = 0;
        for (const std::wstring& received : Names())
            count += received == name ? 1 : 0;
        return count;
    }
    // The last message of that name (null when none came).
    template <class T> std::shared_ptr<T> Last(const std::wstring& name) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_received.rbegin(); it != m_received.rend(); ++it)
            if ((*it)->GetName() == name)
                return std::dynamic_pointer_cast<T>(*it);
        return nullptr;
    }
    // Where the host asked for input i to be sent (unset: off or not given).
    std::vector<Network::SockAddr> InputDestinations() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_destinations;
    }

    // Sends `msg` to `to` over the acknowledged connection.
    void Send(const std::shared_ptr<Network::JsonMsg>& msg, const Network::SockAddr& to)
    {
        ++m_sends;
        ErrInfo err = m_connect->Send(msg, to);
        err.SetHandled();
    }
    // Every message sent was acknowledged or given up. A unit answering a
    // host that has just closed keeps that answer in flight for its
    // retransmissions, and answers nobody else meanwhile.
    bool Idle() const { return m_done.load() >= m_sends.load(); }
    // How many messages of that name the unit has finished with, its answer
    // (if any) queued. The connection acknowledges a message before the
    // unit's worker reads it, so a host that closes right after its last
    // request was acknowledged may find the unit Idle() before it has even
    // queued the answer: wait for the request to be handled first, then for
    // Idle().
    size_t Handled(const std::wstring& name) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t count = 0;
        for (size_t i = 0; i < m_handled; ++i)
            count += m_received[i]->GetName() == name ? 1 : 0;
        return count;
    }
    // Handled(name) reached `count` and every answer is done with.
    bool IdleAfter(const std::wstring& name, size_t count) const { return Handled(name) >= count && Idle(); }
    std::shared_ptr<Network::JsonMsgDevInfo> MakeDevInfo() const
    {
        auto info = std::make_shared<Network::JsonMsgDevInfo>();
        info->SetUnitId(m_config.unitId);
        info->SetUnitType(m_config.unitType);
        info->SetAudioProtocol(m_config.audioProtocol);
        info->SetControlProtocol(m_config.controlProtocol);
        info->SetRtpPort(m_config.rtpPort);
        info->SetInputs(m_config.inputs);
        info->SetOutputs(m_config.outputs);
        return info;
    }
    std::shared_ptr<Network::JsonMsgState> MakeState() const
    {
        auto state = std::make_shared<Network::JsonMsgState>();
        state->SetDeviceFreq(m_config.deviceFreq);
        if (m_config.stateInputs)
            state->SetInputs({m_config.input});
        return state;
    }

    void OnMsgSent(Network::IJsonUdpManager*, const std::shared_ptr<Network::JsonMsg>&) override { ++m_done; }
    void OnError(Network::IJsonUdpManager*, ErrInfo err) override
    {
        // A message given up after its last retransmission.
        if (err.GetText().find(L"No ack received") != std::wstring::npos)
            ++m_done;
        err.SetHandled();
    }
    void OnMsgReceived(Network::IJsonUdpManager*, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override
    {
        Hook hook;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.push_back(msg);
            hook = m_hook;
        }
        if (!hook || !hook(*this, *msg, from))
            Answer(*msg, from);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_handled;
    }

private:
    void Answer(const Network::JsonMsg& msg, const Network::SockAddr& from)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::wstring& name = msg.GetName();
        if (name == L"dev_find")
        {
            const int answers = m_config.devFindAnswers;
            for (int i = 0; i < answers; ++i)
                Send(MakeDevInfo(), from);
        }
        else if (name == L"get_dev_info")
            Send(MakeDevInfo(), from);
        else if (name == L"get_state")
            Send(MakeState(), from);
        else if (name == L"set_state")
        {
            const auto& set = dynamic_cast<const Network::JsonMsgSetState&>(msg);
            if (set.GetDeviceFreq() != 0)
                m_config.deviceFreq = set.GetDeviceFreq();
            if (!set.GetInputs().empty())
            {
                const Network::DeviceInputState& input = set.GetInputs().front();
                if (input.select != Network::DeviceInputSelect::None)
                    m_config.input.select = input.select;
                if (input.gain != Network::DeviceInputGain::None)
                    m_config.input.gain = input.gain;
            }
        }
        else if (name == L"set_inputs")
        {
            const auto& set = dynamic_cast<const Network::JsonMsgSetInputs&>(msg);
            m_destinations.resize(set.GetInputs().size());
            for (size_t i = 0; i < set.GetInputs().size(); ++i)
                if (set.GetInputs()[i].given)
                    m_destinations[i] = set.GetInputs()[i].address;
        }
        else if (name == L"get_inputs")
        {
            auto inputs = std::make_shared<Network::JsonMsgInputs>();
            inputs->SetInputs(m_destinations);
            Send(inputs, from);
        }
        else if (name == L"set_bypass")
            m_config.bypass = dynamic_cast<const Network::JsonMsgSetBypass&>(msg).GetBypass();
        else if (name == L"get_bypass")
        {
            auto bypass = std::make_shared<Network::JsonMsgBypass>();
            bypass->SetBypass(m_config.bypass);
            Send(bypass, from);
        }
        else if (name == L"set_fm_freq")
            m_fmFreq = dynamic_cast<const Network::JsonMsgSetFmFreq&>(msg).GetFreq();
        else if (name == L"get_fm_freq" && m_config.answerFm)
        {
            auto freq = std::make_shared<Network::JsonMsgFmFreq>();
            freq->SetFreq(m_fmFreq.empty() ? std::vector<std::int32_t>(m_config.inputs, 98000) : m_fmFreq);
            Send(freq, from);
        }
        else if (name == L"get_fm_quality" && m_config.answerFm)
        {
            auto quality = std::make_shared<Network::JsonMsgFmQuality>();
            for (std::uint32_t i = 0; i < m_config.inputs; ++i)
            {
                const auto v = static_cast<std::int32_t>(i);
                quality->GetRssi().push_back(10 + v);
                quality->GetSnr().push_back(20 + v);
                quality->GetMultipath().push_back(30 + v);
                quality->GetPilot().push_back(40 + v);
                quality->GetValid().push_back(1);
            }
            Send(quality, from);
        }
        else if (name == L"get_rds_data" && m_config.answerFm)
        {
            auto rds = std::make_shared<Network::JsonMsgRdsData>();
            for (std::uint32_t i = 0; i < m_config.inputs; ++i)
            {
                rds->GetPsrv().push_back(L"PS" + std::to_wstring(i));
                rds->GetText().push_back(L"text " + std::to_wstring(i));
                rds->GetTime().push_back(L"12:0" + std::to_wstring(i));
            }
            Send(rds, from);
        }
    }

    std::atomic<size_t> m_sends{0};
    std::atomic<size_t> m_done{0};
    const Network::SockAddr m_address;
    std::shared_ptr<Network::JsonUdpConnect> m_connect;
    bool m_started = false;
    mutable std::mutex m_mutex;
    UnitConfig m_config;
    Hook m_hook;
    std::vector<std::shared_ptr<Network::JsonMsg>> m_received;
    size_t m_handled = 0; // m_received[0, m_handled) are answered
    std::vector<Network::SockAddr> m_destinations;
    std::vector<std::int32_t> m_fmFreq;
};

inline Network::SockAddr UnitAddr(const wchar_t* ip, int port)
{
    return Network::SockAddr(ip, port);
}
} // namespace unittest
