#include "audiounits/VantlinkDeviceVx305.h"

#include "debuglog/DebugLogWrite.h"

#include <algorithm>

namespace Vantlink
{
namespace
{
// Copies `stored` into the caller's span, which must have room for every
// tuner: the caller's array size is checked, never assumed.
template <class T> bool CopyOut(const std::vector<T>& stored, std::span<T> out)
{
    if (out.size() < stored.size())
        return false;
    std::copy(stored.begin(), stored.end(), out.begin());
    return true;
}
} // namespace

DeviceVx305::DeviceVx305(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager)
    : DeviceBase(jsonNetManager, rtpNetManager)
{
}

DeviceVx305::~DeviceVx305()
{
    Deinit();
}

ErrInfo DeviceVx305::SendMsgGetFmFreq(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!RequestAnswer(err, std::make_shared<Network::JsonMsgGetFmFreq>(), m_freqStamp, wait))
        err.SetError(L"Device response timeout expired for expected \"fm_freq\"").SetHandled();
    return err;
}

ErrInfo DeviceVx305::SendMsgGetFmQuality(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!RequestAnswer(err, std::make_shared<Network::JsonMsgGetFmQuality>(), m_qualityStamp, wait))
        err.SetError(L"Device response timeout expired for expected \"fm_quality\"").SetHandled();
    return err;
}

ErrInfo DeviceVx305::SendMsgGetRdsData(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!RequestAnswer(err, std::make_shared<Network::JsonMsgGetRdsData>(), m_rdsStamp, wait))
        err.SetError(L"Device response timeout expired for expected \"rds_data\"").SetHandled();
    return err;
}

void DeviceVx305::OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                                const Network::SockAddr& from)
{
    if (const auto* freq = dynamic_cast<const Network::JsonMsgFmFreq*>(msg.get()))
    {
        std::unique_lock<std::mutex> lock(StateMutex());
        if (freq->GetFreq().size() == m_freq.size())
        {
            m_freq = freq->GetFreq();
            m_freqStamp = freq->GetMsgId();
        }
        else
        {
            lock.unlock();
            WriteDebugLogText(m_debugLog, 0, L"Freq list size is not correct");
        }
    }
    else if (const auto* quality = dynamic_cast<const Network::JsonMsgFmQuality*>(msg.get()))
    {
        std::unique_lock<std::mutex> lock(StateMutex());
        const size_t n = m_quality.size();
        if (quality->GetRssi().size() == n && quality->GetSnr().size() == n && quality->GetMultipath().size() == n &&
            quality->GetPilot().size() == n && quality->GetValid().size() == n)
        {
            for (size_t i = 0; i < n; ++i)
                m_quality[i] = FmQuality{quality->GetRssi()[i], quality->GetSnr()[i], quality->GetMultipath()[i],
                                         quality->GetPilot()[i], quality->GetValid()[i]};
            m_qualityStamp = quality->GetMsgId();
        }
        else
        {
            lock.unlock();
            WriteDebugLogText(m_debugLog, 0, L"Fm quality list size is not correct");
        }
    }
    else if (const auto* rds = dynamic_cast<const Network::JsonMsgRdsData*>(msg.get()))
    {
        std::unique_lock<std::mutex> lock(StateMutex());
        const size_t n = m_rds.size();
        if (rds->GetPsrv().size() == n && rds->GetText().size() == n && rds->GetTime().size() == n)
        {
            for (size_t i = 0; i < n; ++i)
                m_rds[i] = RdsData{rds->GetPsrv()[i], rds->GetText()[i], rds->GetTime()[i]};
            m_rdsStamp = rds->GetMsgId();
        }
        else
        {
            lock.unlock();
            WriteDebugLogText(m_debugLog, 0, L"Fm RDS data list size is not correct");
        }
    }
    DeviceBase::OnMsgReceived(source, msg, from);
}

void DeviceVx305::ClearTuners()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    m_freqStamp = 0;
    m_qualityStamp = 0;
    m_rdsStamp = 0;
    m_freq.clear();
    m_quality.clear();
    m_rds.clear();
}

void DeviceVx305::OnConnected()
{
    ClearTuners();
    {
        // The tuner count is the unit's input count, which Init has already
        // held to kMaxUnitStreams.
        std::lock_guard<std::mutex> lock(StateMutex());
        const std::uint32_t n = DeviceInfoLocked().Inputs;
        m_freq.assign(n, kDefaultFmFreq);
        m_quality.assign(n, FmQuality());
        m_rds.assign(n, RdsData());
    }
    ErrInfo err = SendMsgGetFmFreq(true);
    err.SetHandled();
    err = SendMsgGetFmQuality(true);
    err.SetHandled();
    err = SendMsgGetRdsData(true);
    err.SetHandled();
}

void DeviceVx305::OnDisconnected()
{
    ClearTuners();
}

bool DeviceVx305::GetFmFreq(std::span<std::int32_t> freq, bool refresh)
{
    if (refresh)
    {
        ErrInfo err = SendMsgGetFmFreq(true);
        if (!err.SetHandled().IsOk())
            return false;
    }
    std::lock_guard<std::mutex> lock(StateMutex());
    return CopyOut(m_freq, freq);
}

bool DeviceVx305::SetFmFreq(std::span<const std::int32_t> freq)
{
    const std::uint32_t n = GetInputs();
    if (freq.size() < n)
        return false;
    auto msg = std::make_shared<Network::JsonMsgSetFmFreq>();
    msg->SetFreq(std::vector<std::int32_t>(freq.begin(), freq.begin() + n));
    ErrInfo err = SendMessageToDevice(msg, true);
    if (err.IsOk())
        err = SendMsgGetFmFreq(true);
    return err.SetHandled().IsOk();
}

bool DeviceVx305::GetFmQuality(std::span<FmQuality> quality, bool refresh)
{
    if (refresh)
    {
        ErrInfo err = SendMsgGetFmQuality(true);
        if (!err.SetHandled().IsOk())
            return false;
    }
    std::lock_guard<std::mutex> lock(StateMutex());
    return CopyOut(m_quality, quality);
}

bool DeviceVx305::GetRdsData(std::span<RdsData> rds, bool refresh)
{
    if (refresh)
    {
        ErrInfo err = SendMsgGetRdsData(true);
        if (!err.SetHandled().IsOk())
            return false;
    }
    std::lock_guard<std::mutex> lock(StateMutex());
    return CopyOut(m_rds, rds);
}
} // namespace Vantlink
