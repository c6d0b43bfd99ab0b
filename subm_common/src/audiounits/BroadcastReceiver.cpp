#include "audiounits/BroadcastReceiver.h"

#include "audiounits/UnitTiming.h"
#include "core/ComponentInfo.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "jsonmsg/JsonUdpConnect.h"

#include <algorithm>

namespace Vantlink
{
Network::SockAddr DirectedBroadcast(const std::wstring& ip, const std::wstring& mask, int port)
{
    Network::SockAddr address;
    Network::SockAddr maskAddr;
    if (!address.Set(ip, port) || !maskAddr.Set(mask, port))
        return Network::SockAddr();
    sockaddr_in value = address.GetSockAddrIn();
    value.sin_addr.s_addr = ~maskAddr.GetSockAddrIn().sin_addr.s_addr | value.sin_addr.s_addr;
    return Network::SockAddr(value);
}

BroadcastReceiver::BroadcastReceiver(const Network::SockAddr& localAddr, const Network::SockAddr& broadcastAddr)
    : m_localAddr(localAddr), m_broadcastAddr(broadcastAddr)
{
}

ErrInfo BroadcastReceiver::FindActiveDevices(std::vector<DeviceInfoEx>& list, Network::INetManager& netManager)
{
    ErrInfo err(ERR_HERE);
    list.clear();
    std::shared_ptr<Network::JsonUdpConnect> connect =
        Network::JsonUdpConnect::Create(ComponentInfo{L"BroadcastReceiver.JsonUdpConnect"}, netManager);
    if (!connect)
        return err.SetError(L"Can not create JsonUdpConnect").SetHandled();

    Network::JsonUdpConnectParams params = UnitConnectParams(this, true);
    params.LocalAddr = m_localAddr;
    err = connect->Init(params);
    if (err.IsOk())
        err = connect->Start();
    if (err.IsOk())
        err = connect->SendDirect(std::make_shared<Network::JsonMsgDevFind>(), m_broadcastAddr);
    if (!err.IsOk())
    {
        connect->Stop();
        return err;
    }

    const UnitTiming timing = GetUnitTiming();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_answered.wait_for(lock, timing.collectTime, [&] {
            return timing.collectEnough && timing.collectEnough(m_localAddr, m_answers);
        });
    }
    list = GetFound();
    connect->Stop();
    return err;
}

void BroadcastReceiver::OnMsgSent(Network::IJsonUdpManager* /*source*/, const std::shared_ptr<Network::JsonMsg>& /*msg*/)
{
}

void BroadcastReceiver::OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                                      const Network::SockAddr& from)
{
    const auto* devInfo = dynamic_cast<const Network::JsonMsgDevInfo*>(msg.get());
    if (devInfo == nullptr)
        return;
    DeviceInfoEx record;
    FillDeviceInfo(record.Info, *devInfo);
    record.LocalAddr = source != nullptr ? source->GetLocalAddr() : m_localAddr;
    record.UnitAddr = from;

    // A unit that answers again (or a flood of answers) replaces its record
    // instead of adding one, so the list stays one record per unit and
    // address.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_answers;
        const auto same = std::find_if(m_found.begin(), m_found.end(), [&](const DeviceInfoEx& found) {
            return found.Info.UnitId == record.Info.UnitId && found.UnitAddr == record.UnitAddr;
        });
        if (same != m_found.end())
            *same = std::move(record);
        else
            m_found.push_back(std::move(record));
    }
    m_answered.notify_all();
}

void BroadcastReceiver::OnError(Network::IJsonUdpManager* /*source*/, ErrInfo err)
{
    err.SetHandled();
}

std::vector<DeviceInfoEx> BroadcastReceiver::GetFound() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_found;
}
} // namespace Vantlink
