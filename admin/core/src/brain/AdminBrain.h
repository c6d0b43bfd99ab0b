#pragma once
// The core object of the administrator client: a brain (event thread, tick,
// watchdog, settings storage, metrics) that adds the REST client of the
// server's REST interface, the three controllers (GUI 1, REST 2,
// JSON-over-TCP 3), the stored administrator configuration and saved server
// connections, which it repairs or creates at Init, and the client's own
// intercom audio, kept in step with "AdminConfig" and "ClientRtpParams".
//
// The entry creates one on its stack and calls SetGuiControllerFactory,
// Init, Start, then (after the user interface has run) Stop and Deinit, all
// on the main thread. Storage notifications and events are handled on the
// brain thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audiodevs/AudioSystemGuard.h"
#include "brain/BaseBrain.h"
#include "brain/IAdminGuiController.h"
#include "brain/IRtpAudioControl.h"
#include "processing/AudioProcessorSettings.h"
#include "storage/StorageNotifyStruct.h"

namespace Network
{
class INetManager;
class PacketPipeManager;
}

namespace RestApi
{
class IRestClient;
}

namespace Orvanel::Core
{
class ClientRtpParams;
}

namespace OrvanelCommon
{
struct JsonTcpBinaryClientTimings;
}

namespace media
{
struct AudioDeviceRef;
}

namespace Storage
{
struct OperationInfo;
}

namespace OrvAdmin
{
class AdminBrain;
struct AdminConfig;

using GuiControllerFactory = IAdminGuiController* (*)(AdminBrain& brain, int controllerId);
// Makes the brain's REST client, which posts its events through `events`.
using RestClientFactory = std::function<std::shared_ptr<RestApi::IRestClient>(Sync::IEventSender& events)>;

// The storage key of the server's RTP parameters for this client.
extern const wchar_t* const kClientRtpParamsKey;

class AdminBrain : public Core::BaseBrain
{
public:
    // Without a REST client factory the brain has no REST client.
    explicit AdminBrain(const Core::BaseBrainParams& params, const RestClientFactory& restClientFactory = {},
                        RtpAudioControlFactory audioFactory = &CreateRtpAudioClientControl);
    ~AdminBrain() override;

    // Before Init.
    void SetGuiControllerFactory(GuiControllerFactory factory) { m_guiFactory = factory; }
    // Before Init: the JSON-over-TCP client's retry and idle times (tests
    // shorten them).
    void SetJsonTcpClientTimings(const OrvanelCommon::JsonTcpBinaryClientTimings& timings);

    ErrInfo Init() override;
    void Deinit() override;
    ErrInfo Start() override;
    void Stop() override;

    // Valid until Deinit; null when the factory gave none.
    IAdminGuiController* GetGuiController() const { return m_guiController; }
    // Valid until the brain is destroyed; null without a REST client
    // factory.
    RestApi::IRestClient* GetRestClient() const { return m_restClient.get(); }
    // Null before Init, and for a terminal that stands for none.
    Media::RtpAudioClient* GetRtpAudioClient() const;
    IRtpAudioControl* GetRtpAudioControl() const { return m_audio.get(); }
    std::shared_ptr<Network::PacketPipeManager> GetPacketPipeManager() const { return m_pipeManager; }
    // The brain's socket manager "AdminBrainNetMan": running from
    // construction, stopped when the brain and everything that borrowed it
    // are gone. The JSON-over-TCP client keeps a manager of its own, so its
    // socket callbacks never wait behind the brain's.
    const std::shared_ptr<Network::INetManager>& GetNetManager() const { return m_netManager; }
    const std::wstring& GetBaseFolderSetting() const { return m_params.baseFolder; }

    // Brain thread: stores the server's RTP parameters under
    // "ClientRtpParams".
    void StoreClientRtpParams(std::shared_ptr<Storage::ValueBase> params, std::shared_ptr<Storage::OperationInfo> info);

private:
    void PrepareConfiguration();
    bool IsAudioDeviceAvailable(const media::AudioDeviceRef& device) const;
    void RegisterController(std::unique_ptr<Core::BaseController> controller);
    void OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes);
    void OnClientRtpParamsChanged(const std::vector<Storage::NotifyStruct>& changes);
    // Applies the stored RTP parameters again, when there are any.
    void ApplyStoredClientRtpParams();
    // Opus at the parameters' own rate and channel count with 10 ms frames.
    void ApplyClientRtpParams(Orvanel::Core::ClientRtpParams params);
    void SetQueueParams(const AdminConfig& config);
    void Log(const std::wstring& text, int level) const;

    std::wstring m_logPrefix = L"AdminBrain: ";
    // Made before anything can borrow it and shared with whoever does, so it
    // outlives them even when the base destroys its controllers after these
    // members (a brain destroyed without Deinit).
    std::shared_ptr<Network::INetManager> m_netManager;
    GuiControllerFactory m_guiFactory = nullptr;
    std::shared_ptr<OrvanelCommon::JsonTcpBinaryClientTimings> m_jsonTcpTimings;
    IAdminGuiController* m_guiController = nullptr;
    // Keeps the audio system alive for the brain's audio and settings.
    media::AudioSystemGuardRef m_audioSystemGuard;
    std::shared_ptr<RestApi::IRestClient> m_restClient;
    RtpAudioControlFactory m_audioFactory;
    std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
    std::unique_ptr<IRtpAudioControl> m_audio;
    std::uint32_t m_processingEngine = 2;
    Media::AudioProcessing::AudioProcessorSettings m_processingSettings;
    std::uint32_t m_processingMode = 1;
    std::vector<Storage::SubscriptionId> m_storageSubscriptions;
};
} // namespace OrvAdmin
