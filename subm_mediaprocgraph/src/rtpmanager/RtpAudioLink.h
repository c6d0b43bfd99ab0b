#pragma once
// The RTP audio manager behind the audio-interface device objects of the
// common library: it takes their channel lists and passes their ticks on.

#include "audiounits/IRtpAudioLink.h"
#include "rtpmanager/RtpAudioManager.h"

#include <memory>
#include <string>

namespace Network
{
class INetManager;

class RtpAudioLink : public Vantlink::IRtpAudioLink
{
public:
    RtpAudioLink(const std::wstring& name, INetManager& netManager);

    void AddTarget(ISyncTarget* target) override;
    [[nodiscard]] ErrInfo DelTarget(ISyncTarget* target) override;
    [[nodiscard]] ErrInfo Init(const Vantlink::RtpAudioLinkInfo& info) override;
    [[nodiscard]] ErrInfo Start() override;
    void Stop() override;
    void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;
    void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;

    RtpAudioManager& GetManager() { return *m_manager; }

private:
    std::unique_ptr<RtpAudioManager> m_manager;
};

// Makes the audio-interface device objects run their audio through this
// library's RTP audio manager; call once at program start.
void RegisterRtpAudioLinkFactory();
} // namespace Network
