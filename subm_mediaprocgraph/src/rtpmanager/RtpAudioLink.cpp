/*
 * Adapts the common library's audio link interface to an owned RTP audio manager. Init translates
 * the link's channel lists into the manager's setup structure, and the remaining calls go straight
 * through. The factory registered at the end lets the common library create such links by name
 * through a callback.
 */
#include "rtpmanager/RtpAudioLink.h"

#include "rtpmanager/RtpManagerFactory.h"

namespace Network
{
// The net manager is kept by reference further down in RtpManager, so it must outlive the link.
RtpAudioLink::RtpAudioLink(const std::wstring& name, INetManager& netManager)
    : m_manager(CreateRtpAudioManager(name, netManager))
{
}

void RtpAudioLink::AddTarget(ISyncTarget* target)
{
    m_manager->AddTarget(target);
}

ErrInfo RtpAudioLink::DelTarget(ISyncTarget* target)
{
    return m_manager->DelTarget(target);
}

ErrInfo RtpAudioLink::Init(const Vantlink::RtpAudioLinkInfo& info)
{
    RtpManagerInfo managerInfo;
    managerInfo.SampleFreq = info.SampleFreq;
    managerInfo.PacketSmplSize = info.PacketSmplSize;
    managerInfo.BufferSize = info.BufferSize;
    managerInfo.BufferDelay = info.BufferDelay;
    // List order is kept: entry i becomes channel i, which is also the order of the buffers in
    // RecvAudio and SendAudio. Fields not assigned here, such as AutoSockets, keep their defaults.
    for (const Vantlink::RtpAudioLinkChannel& channel : info.RecvChans)
    {
        RtpChanInfo chanInfo;
        chanInfo.Address1 = channel.Address;
        chanInfo.PayloadType = channel.PayloadType;
        managerInfo.RecvChans.push_back(chanInfo);
    }
    for (const Vantlink::RtpAudioLinkChannel& channel : info.SendChans)
    {
        RtpSendChanInfo chanInfo;
        chanInfo.Address1 = channel.Address;
        chanInfo.PayloadType = channel.PayloadType;
        managerInfo.SendChans.push_back(chanInfo);
    }
    return m_manager->Init(managerInfo);
}

ErrInfo RtpAudioLink::Start()
{
    return m_manager->Start();
}

void RtpAudioLink::Stop()
{
    m_manager->Stop();
}

void RtpAudioLink::RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples)
{
    m_manager->RecvAudio(buffers, samples);
}

void RtpAudioLink::SendAudio(const std::vector<float*>& buffers, std::uint32_t samples)
{
    m_manager->SendAudio(buffers, samples);
}

void RegisterRtpAudioLinkFactory()
{
    Vantlink::SetRtpAudioLinkFactory([](const std::wstring& name, INetManager& netManager) {
        return std::unique_ptr<Vantlink::IRtpAudioLink>(std::make_unique<RtpAudioLink>(name, netManager));
    });
}
} // namespace Network
