#include "audiounits/VantlinkDeviceVx922.h"

#include "core/FormatWString.h"
#include "debuglog/DebugLogWrite.h"

namespace Vantlink
{
DeviceVx922::DeviceVx922(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager)
    : DeviceBase(jsonNetManager, rtpNetManager)
{
}

DeviceVx922::~DeviceVx922()
{
    Deinit();
}

ErrInfo DeviceVx922::SendMsgGetBypass(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!RequestAnswer(err, std::make_shared<Network::JsonMsgGetBypass>(), m_bypassStamp, wait))
        err.SetError(L"Device response timeout expired for expected \"bypass\"").SetHandled();
    return err;
}

ErrInfo DeviceVx922::SendMsgGetState(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!RequestAnswer(err, std::make_shared<Network::JsonMsgGetState>(), m_stateStamp, wait))
        err.SetError(L"Device response timeout expired for expected \"state\"").SetHandled();
    return err;
}

void DeviceVx922::OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                                const Network::SockAddr& from)
{
    if (const auto* bypass = dynamic_cast<const Network::JsonMsgBypass*>(msg.get()))
    {
        WriteDebugLogString(m_debugLog, 0,
                            FormatWString(L"\"bypass\" status from %ls; bypass is %ls", from.ToString().c_str(),
                                          bypass->GetBypass() ? L"ON" : L"OFF"));
        std::lock_guard<std::mutex> lock(StateMutex());
        m_bypass = bypass->GetBypass() ? 3u : 2u;
        m_bypassStamp = bypass->GetMsgId();
    }
    DeviceBase::OnMsgReceived(source, msg, from);
}

void DeviceVx922::OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from)
{
    DeviceBase::OnState(msg, from);
    if (msg.GetInputs().empty())
    {
        WriteDebugLogString(m_debugLog, 0,
                            FormatWString(L"\"state\" from %ls DeviceFreq=%u contains empty inputs vector",
                                          from.ToString().c_str(), msg.GetDeviceFreq()));
        return;
    }
    const Network::DeviceInputState& input = msg.GetInputs().front();
    const wchar_t* selectText = L"*undef*";
    const wchar_t* gainText = L"*undef*";
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        if (input.freq != 0)
            m_inputFreq = input.freq;
        if (input.select == Network::DeviceInputSelect::Analog)
        {
            m_digital = 0;
            selectText = L"Analog";
        }
        else if (input.select == Network::DeviceInputSelect::Aes)
        {
            m_digital = 1;
            selectText = L"Digital(AES)";
        }
        if (input.gain == Network::DeviceInputGain::Minus10dBu)
        {
            m_minus10dBu = 1;
            gainText = L"-10dBu";
        }
        else if (input.gain == Network::DeviceInputGain::Plus4dBu)
        {
            m_minus10dBu = 0;
            gainText = L"+4dBu";
        }
        m_stateStamp = msg.GetMsgId();
    }
    WriteDebugLogString(
        m_debugLog, 0,
        FormatWString(L"\"state\" from %ls Device.Freq=%u Input.Freq=%u Input.Select=%ls Analog.Gain=%ls",
                      from.ToString().c_str(), msg.GetDeviceFreq(), input.freq, selectText, gainText));
}

void DeviceVx922::OnConnected()
{
    std::uint32_t controlProtocol = 0;
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        m_bypassStamp = 0;
        m_bypass = 0;
        controlProtocol = DeviceInfoLocked().ControlProtocol;
        if (controlProtocol < 2)
            return;
        m_bypass = 1;
    }
    ErrInfo err = SendMsgGetBypass(true);
    err.SetHandled();
}

void DeviceVx922::OnDisconnected()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    m_digital = 0;
    m_inputFreq = 48000;
    m_minus10dBu = 0;
    m_bypass = 0;
    m_bypassStamp = 0;
    m_stateStamp = 0;
}

bool DeviceVx922::SetDeviceFreq(std::uint32_t freq)
{
    auto msg = std::make_shared<Network::JsonMsgSetState>();
    msg->SetDeviceFreq(freq);
    ErrInfo err = SendMessageToDevice(msg, true);
    if (err.IsOk())
        err = SendMsgGetState(true);
    return err.SetHandled().IsOk();
}

bool DeviceVx922::GetInputState(std::uint32_t& select, std::uint32_t& gain, std::uint32_t& freq, bool refresh)
{
    if (refresh)
    {
        ErrInfo err = SendMsgGetState(true);
        if (!err.SetHandled().IsOk())
            return false;
    }
    std::lock_guard<std::mutex> lock(StateMutex());
    select = m_digital;
    gain = m_minus10dBu;
    freq = m_inputFreq;
    return true;
}

bool DeviceVx922::SetInputState(std::uint32_t select, std::uint32_t gain)
{
    Network::DeviceInputState input;
    input.select = select == 0   ? Network::DeviceInputSelect::Analog
                   : select == 1 ? Network::DeviceInputSelect::Aes
                                 : Network::DeviceInputSelect::None;
    input.gain = gain == 1   ? Network::DeviceInputGain::Minus10dBu
                 : gain == 0 ? Network::DeviceInputGain::Plus4dBu
                             : Network::DeviceInputGain::None;
    auto msg = std::make_shared<Network::JsonMsgSetState>();
    msg->SetInputs({input});
    ErrInfo err = SendMessageToDevice(msg, true);
    if (err.IsOk())
        err = SendMsgGetState(true);
    return err.SetHandled().IsOk();
}

bool DeviceVx922::GetBypass(std::uint32_t& bypass, bool refresh)
{
    if (refresh)
    {
        ErrInfo err = SendMsgGetBypass(true);
        if (!err.SetHandled().IsOk())
            return false;
    }
    std::lock_guard<std::mutex> lock(StateMutex());
    bypass = m_bypass;
    return true;
}

bool DeviceVx922::SetBypass(bool on)
{
    if (GetDeviceInfo().ControlProtocol < 2)
        return false;
    auto msg = std::make_shared<Network::JsonMsgSetBypass>();
    msg->SetBypass(on);
    ErrInfo err = SendMessageToDevice(msg, true);
    if (err.IsOk())
        err = SendMsgGetBypass(true);
    return err.SetHandled().IsOk();
}
} // namespace Vantlink
