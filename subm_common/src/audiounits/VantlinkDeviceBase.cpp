#include "audiounits/VantlinkDeviceBase.h"

#include "audiounits/UnitTiming.h"
#include "core/ComponentInfo.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "debuglog/DebugLogWrite.h"
#include "jsonmsg/JsonUdpConnect.h"

#include <algorithm>

namespace Vantlink
{
namespace
{
// Acknowledged ids kept for waiters; far more than can be in flight.
constexpr size_t kAckedKept = 64;
} // namespace

DeviceBase::DeviceBase(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager)
    : m_debugLog(GetProcessDebugLog()), m_jsonNetManager(jsonNetManager), m_rtpNetManager(rtpNetManager)
{
}

DeviceBase::~DeviceBase()
{
    // The models deinitialise in their own destructors so that their hook
    // runs; this only closes what a model left open.
    if (m_state.load() != DeviceState::Disconnected)
    {
        Stop();
        Close();
        m_state.store(DeviceState::Disconnected);
    }
}

// ---- connection callbacks --------------------------------------------------

void DeviceBase::OnMsgSent(Network::IJsonUdpManager* /*source*/, const std::shared_ptr<Network::JsonMsg>& msg)
{
    if (!msg)
        return;
    std::lock_guard<std::mutex> lock(m_ackMutex);
    m_acked.push_back(msg->GetMsgId());
    if (m_acked.size() > kAckedKept)
        m_acked.pop_front();
    m_ackCond.notify_all();
}

void DeviceBase::OnMsgReceived(Network::IJsonUdpManager* /*source*/, const std::shared_ptr<Network::JsonMsg>& msg,
                               const Network::SockAddr& from)
{
    if (!msg)
        return;
    if (const auto* devInfo = dynamic_cast<const Network::JsonMsgDevInfo*>(msg.get()))
        OnDevInfo(*devInfo, from);
    else if (const auto* state = dynamic_cast<const Network::JsonMsgState*>(msg.get()))
        OnState(*state, from);
    else if (const auto* inputs = dynamic_cast<const Network::JsonMsgInputs*>(msg.get()))
        OnInputs(*inputs, from);
    else if (const auto* getTime = dynamic_cast<const Network::JsonMsgGetTime*>(msg.get()))
        OnGetTime(*getTime, from);

    m_stateCond.notify_all();
    if (m_initParams.OnMessage)
        m_initParams.OnMessage(msg);
}

void DeviceBase::OnError(Network::IJsonUdpManager* /*source*/, ErrInfo err)
{
    err.SetHandled();
}

// ---- message handlers ------------------------------------------------------

void DeviceBase::OnDevInfo(const Network::JsonMsgDevInfo& msg, const Network::SockAddr& from)
{
    WriteDebugLogString(m_debugLog, 0,
                        FormatWString(L"Unit %ls : \"dev_info\" from %ls type=%ls id=%ls; rec.chans=%u play.chans=%u",
                                      msg.GetUnitId().c_str(), from.ToString().c_str(), msg.GetUnitType().c_str(),
                                      msg.GetUnitId().c_str(), msg.GetInputs(), msg.GetOutputs()));
    if (DeviceTypeFromString(msg.GetUnitType()) != GetDeviceType())
    {
        WriteDebugLogString(m_debugLog, 0,
                            FormatWString(L"Unexpected device type: '%ls' instead of '%ls'", msg.GetUnitType().c_str(),
                                          DeviceTypeToString(GetDeviceType()).c_str()));
        return;
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    FillDeviceInfo(m_deviceInfo, msg);
}

void DeviceBase::OnState(const Network::JsonMsgState& msg, const Network::SockAddr& /*from*/)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_deviceInfo.SampleFreq = msg.GetDeviceFreq();
}

void DeviceBase::OnInputs(const Network::JsonMsgInputs& msg, const Network::SockAddr& /*from*/)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_inputDests = msg.GetInputs();
}

void DeviceBase::OnGetTime(const Network::JsonMsgGetTime& /*msg*/, const Network::SockAddr& /*from*/)
{
    // The worker delivers acknowledgements itself, so it must not wait here.
    ErrInfo err = SendMessageToDevice(std::make_shared<Network::JsonMsgCurTime>(), false);
    err.SetHandled();
}

// ---- requests --------------------------------------------------------------

bool DeviceBase::TakeAck(std::uint32_t msgId)
{
    auto found = std::find(m_acked.begin(), m_acked.end(), msgId);
    if (found == m_acked.end())
        return false;
    m_acked.erase(found);
    return true;
}

ErrInfo DeviceBase::SendMessageToDevice(const std::shared_ptr<Network::JsonMsg>& msg, bool wait)
{
    ErrInfo err(ERR_HERE);
    std::shared_ptr<Network::JsonUdpConnect> connect = m_connect;
    if (!msg || !connect)
        return err.SetError(L"Vantlink device : not connected").SetHandled();
    err = connect->Send(msg, Network::SockAddr());
    if (!err.IsOk() || !wait)
        return err;

    const std::uint32_t id = msg->GetMsgId();
    std::unique_lock<std::mutex> lock(m_ackMutex);
    if (m_ackCond.wait_for(lock, GetUnitTiming().ackTimeout, [&] { return TakeAck(id); }))
        return err;
    return err.SetError(L"Vantlink device : send '" + msg->GetName() + L"' : Timeout on 'ack' response").SetHandled();
}

ErrInfo DeviceBase::SendMsgGetDevInfo(bool wait)
{
    return SendMessageToDevice(std::make_shared<Network::JsonMsgGetDevInfo>(), wait);
}

ErrInfo DeviceBase::SendMsgGetState(bool wait)
{
    return SendMessageToDevice(std::make_shared<Network::JsonMsgGetState>(), wait);
}

ErrInfo DeviceBase::SendMsgGetInputs(bool wait)
{
    return SendMessageToDevice(std::make_shared<Network::JsonMsgGetInputs>(), wait);
}

bool DeviceBase::WaitForAnswer(const std::wstring& request, const std::function<bool()>& condition)
{
    const std::chrono::milliseconds timeout = GetUnitTiming().AnswerTimeout(request);
    std::unique_lock<std::mutex> lock(m_stateMutex);
    return m_stateCond.wait_for(lock, timeout, condition);
}

bool DeviceBase::RequestAnswer(ErrInfo& err, const std::shared_ptr<Network::JsonMsg>& request,
                               const std::uint32_t& stamp, bool wait)
{
    std::uint32_t before = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        before = stamp;
    }
    ErrInfo sent = SendMessageToDevice(request, true);
    if (!sent.IsOk())
    {
        err = std::move(sent);
        return true;
    }
    if (!wait)
        return true;
    return WaitForAnswer(request->GetName(), [&] { return stamp != before; });
}

// ---- life cycle ------------------------------------------------------------

ErrInfo DeviceBase::Init(const InitParams& params)
{
    ErrInfo err(ERR_HERE);
    if (m_state.load() != DeviceState::Disconnected)
        return err.SetError(L"Can not init object, device already connected").SetHandled();
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_deviceInfo = DeviceInfo();
    }
    m_connect = Network::JsonUdpConnect::Create(ComponentInfo{L"VantlinkDevice.JsonUdpConnect"}, m_jsonNetManager);
    if (!m_connect)
        return err.SetError(L"Can not create objects").SetHandled();
    m_initParams = params;

    Network::JsonUdpConnectParams connectParams = UnitConnectParams(this, false);
    // An address that does not resolve is logged by Set and stays unset.
    (void)connectParams.DefaultSendAddr.Set(params.DeviceIp, params.DevicePort);
    (void)connectParams.LocalAddr.Set(params.LocalIp, params.LocalPort);
    err = m_connect->Init(connectParams);
    if (err.IsOk())
        err = m_connect->Start();
    if (err.IsOk())
        err = SendMsgGetDevInfo(true);
    if (!err.IsOk())
    {
        Close();
        return err;
    }

    if (!WaitForAnswer(L"get_dev_info", [this] { return !m_deviceInfo.UnitId.empty(); }))
    {
        Close();
        return err.SetError(L"Vantlink device Init() : Timeout on response to 'get_dev_info'").SetHandled();
    }
    // Each input and output costs two buffers and a port pair on both sides;
    // a unit that claims more than any model has is refused, not trusted.
    const DeviceInfo learnt = GetDeviceInfo();
    if (learnt.Inputs > kMaxUnitStreams || learnt.Outputs > kMaxUnitStreams)
    {
        Close();
        return err
            .SetError(FormatWString(L"Vantlink device Init() : unit reports %u inputs and %u outputs, at most %u supported",
                                    learnt.Inputs, learnt.Outputs, kMaxUnitStreams))
            .SetHandled();
    }

    if (GetDeviceType() == DeviceType::VX3)
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_deviceInfo.SampleFreq = 48000;
    }
    else
    {
        err = SendMsgGetState(true);
        if (!err.IsOk())
        {
            Close();
            return err;
        }
        if (!WaitForAnswer(L"get_state", [this] { return m_deviceInfo.SampleFreq != 0; }))
        {
            Close();
            return err.SetError(L"Vantlink device Init() : Timeout on response to 'get_state'").SetHandled();
        }
    }

    m_state.store(DeviceState::Connected);
    OnConnected();

    const DeviceInfo info = GetDeviceInfo();
    WriteDebugLogString(m_debugLog, 0,
                        FormatWString(L"Device connected: %ls type=%ls id=%ls; rec.chans=%u play.chans=%u",
                                      connectParams.DefaultSendAddr.ToString().c_str(),
                                      DeviceTypeToString(GetDeviceType()).c_str(), info.UnitId.c_str(), info.Inputs,
                                      info.Outputs));
    return err;
}

void DeviceBase::Close()
{
    if (m_connect)
    {
        ErrInfo err = m_connect->SetDefaultSendAddr(Network::SockAddr());
        err.SetHandled();
        m_connect->Stop();
        m_connect.reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_deviceInfo = DeviceInfo();
    }
    m_initParams = InitParams();
}

void DeviceBase::Deinit()
{
    if (m_state.load() == DeviceState::Disconnected)
        return;
    Stop();
    Close();
    m_state.store(DeviceState::Disconnected);
    OnDisconnected();
}

ErrInfo DeviceBase::Start(const StartParams& params)
{
    ErrInfo err(ERR_HERE);
    if (m_state.load() != DeviceState::Connected)
        return err.SetError(L"Cannot start: device not connected").SetHandled();

    const DeviceInfo info = GetDeviceInfo();
    std::uint8_t payloadType = 0;
    if (info.SampleFreq == 48000)
        payloadType = info.AudioProtocol < 2 ? 72 : 100;
    else if (info.SampleFreq == 44100)
        payloadType = info.AudioProtocol < 2 ? 74 : 101;
    else
        return err.SetError(L"Cannot start: invalid sample frequency").SetHandled();

    // Input i arrives on RtpPort + 2 + 2i and output j goes to the unit's
    // port + 2j; every one of them must be a real port.
    const std::uint32_t lastRecvPort = std::uint32_t{params.RtpPort} + 2u * info.Inputs;
    const std::uint32_t lastSendPort = std::uint32_t{info.RtpPort} + (info.Outputs > 0 ? 2u * (info.Outputs - 1) : 0u);
    if ((info.Inputs > 0 && lastRecvPort > 0xFFFFu) || lastSendPort > 0xFFFFu)
        return err.SetError(L"Cannot start: RTP ports out of range").SetHandled();

    m_rtp.reset();
    m_rtp = CreateRtpAudioLink(L"VantlinkDevice.RtpManager", m_rtpNetManager);
    if (!m_rtp)
        return err.SetError(L"Can not create objects").SetHandled();

    m_startParams = params;
    m_processSet = static_cast<bool>(params.OnProcess);
    m_inputsSupplied = static_cast<bool>(params.OnInputBuffers);
    m_outputsSupplied = !params.AllocateOutputBuffers;
    m_rtp->AddTarget(this);
    AllocateBuffers();

    RtpAudioLinkInfo rtpInfo;
    rtpInfo.SampleFreq = info.SampleFreq;
    rtpInfo.PacketSmplSize = GetSamplesPerPeriod();
    rtpInfo.BufferSize = params.MaxQueuePackets;
    rtpInfo.BufferDelay = params.MinQueuePackets;
    for (std::uint32_t i = 0; i < info.Inputs; ++i)
    {
        RtpAudioLinkChannel channel;
        (void)channel.Address.Set(m_initParams.LocalIp, static_cast<int>(params.RtpPort + 2u + 2u * i));
        rtpInfo.RecvChans.push_back(channel);
    }
    for (std::uint32_t j = 0; j < info.Outputs; ++j)
    {
        RtpAudioLinkChannel channel;
        (void)channel.Address.Set(m_initParams.DeviceIp, static_cast<int>(info.RtpPort + 2u * j));
        channel.PayloadType = payloadType;
        rtpInfo.SendChans.push_back(channel);
    }

    err = m_rtp->Init(rtpInfo);
    if (err.IsOk())
    {
        std::vector<Network::SockAddr> recvAddrs;
        for (const RtpAudioLinkChannel& channel : rtpInfo.RecvChans)
            recvAddrs.push_back(channel.Address);
        err = SendMsgSetInputs(recvAddrs);
    }
    if (err.IsOk())
        err = m_rtp->Start();
    if (!err.IsOk())
    {
        StopRtp();
        return err;
    }
    m_state.store(DeviceState::RtpActive);
    return err;
}

void DeviceBase::Stop()
{
    DeviceState active = DeviceState::RtpActive;
    if (m_state.compare_exchange_strong(active, DeviceState::Connected))
        StopRtp();
}

void DeviceBase::StopRtp()
{
    // Stop returns only once no tick runs any more, so the buffers below are
    // no longer in use when they are freed.
    if (m_rtp)
        m_rtp->Stop();
    ErrInfo err = ResetInputs();
    err.SetHandled();
    m_rtp.reset();
    m_inputBuffers.clear();
    m_outputBuffers.clear();
    std::vector<float>().swap(m_inputMemory);
    std::vector<float>().swap(m_outputMemory);
    m_processSet = false;
    m_inputsSupplied = false;
    m_outputsSupplied = false;
    m_startParams = StartParams();
}

ErrInfo DeviceBase::SendMsgSetInputs(const std::vector<Network::SockAddr>& recvAddrs)
{
    auto msg = std::make_shared<Network::JsonMsgSetInputs>();
    for (const Network::SockAddr& addr : recvAddrs)
        msg->GetInputs().push_back({true, addr});
    ErrInfo err = SendMessageToDevice(msg, true);
    if (!err.IsOk())
        return err;
    return SendMsgGetInputs(true);
}

ErrInfo DeviceBase::ResetInputs()
{
    auto msg = std::make_shared<Network::JsonMsgSetInputs>();
    msg->GetInputs().assign(GetInputs(), Network::DeviceInputRoute{true, Network::SockAddr()});
    ErrInfo err = SendMessageToDevice(msg, true);
    if (!err.IsOk())
        return err;
    return SendMsgGetInputs(true);
}

void DeviceBase::AllocateBuffers()
{
    const DeviceInfo info = GetDeviceInfo();
    const size_t samples = GetSamplesPerPeriod();
    m_inputBuffers.assign(2u * info.Inputs, nullptr);
    m_outputBuffers.assign(2u * info.Outputs, nullptr);
    // Zeroed, so that a period whose audio did not arrive reads as silence.
    if (!m_inputsSupplied)
    {
        m_inputMemory.assign(m_inputBuffers.size() * samples, 0.0f);
        for (size_t i = 0; i < m_inputBuffers.size(); ++i)
            m_inputBuffers[i] = m_inputMemory.data() + i * samples;
    }
    if (!m_outputsSupplied)
    {
        m_outputMemory.assign(m_outputBuffers.size() * samples, 0.0f);
        for (size_t i = 0; i < m_outputBuffers.size(); ++i)
            m_outputBuffers[i] = m_outputMemory.data() + i * samples;
    }
}

void DeviceBase::OnSync(Network::ISyncSource* /*source*/, std::int64_t position, std::uint32_t /*rate*/)
{
    if (position < 0 || m_state.load() != DeviceState::RtpActive || !m_rtp)
        return;
    const std::uint32_t samples = GetSamplesPerPeriod();
    if (m_inputsSupplied)
        m_startParams.OnInputBuffers(m_inputBuffers, samples);
    m_rtp->RecvAudio(m_inputBuffers, samples);
    if (m_processSet)
        m_startParams.OnProcess(m_inputBuffers, m_outputBuffers, samples);
    m_rtp->SendAudio(m_outputBuffers, samples);
    if (m_inputsSupplied)
        std::fill(m_inputBuffers.begin(), m_inputBuffers.end(), nullptr);
    if (m_outputsSupplied)
        std::fill(m_outputBuffers.begin(), m_outputBuffers.end(), nullptr);
}

// ---- getters ---------------------------------------------------------------
// The worker writes the device information while the owner reads it, so the
// getters copy it under the state lock.

DeviceState DeviceBase::GetState() const
{
    return m_state.load();
}

std::wstring DeviceBase::GetUnitId() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_deviceInfo.UnitId;
}

DeviceInfo DeviceBase::GetDeviceInfo() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_deviceInfo;
}

std::uint32_t DeviceBase::GetInputs() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_deviceInfo.Inputs;
}

std::uint32_t DeviceBase::GetOutputs() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_deviceInfo.Outputs;
}

std::uint32_t DeviceBase::GetSampleFreq() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_deviceInfo.SampleFreq;
}

std::vector<Network::SockAddr> DeviceBase::GetInputDestinations() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_inputDests;
}
} // namespace Vantlink
