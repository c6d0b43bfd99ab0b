#include "brain/AdminBrain.h"

#include "audiodevs/IAudioSystem.h"
#include "brain/ControllerId.h"
#include "brain/JsonTcpController.h"
#include "brain/RestController.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "core/IDebugLog.h"
#include "formats/CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "json/CoreValueTypes.h"
#include "net/NetManagerFactory.h"
#include "net/PacketPipeManager.h"
#include "rest_client/IRestClient.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin
{
const wchar_t* const kClientRtpParamsKey = L"ClientRtpParams";

namespace
{
const wchar_t* const kInitOperation = L"AdminBrain::Init";

Media::AudioProcessing::AudioProcessorSettings ProcessingSettings()
{
    Media::AudioProcessing::AudioProcessorSettings settings;
    settings.Name.clear();
    for (media::AudioFormat* format : {&settings.CaptureFormat, &settings.RenderFormat, &settings.OutputFormat})
        format->SetNumChans(2);
    settings.BlockCount = 1;
    settings.BlockMs = 10;
    settings.DelayMs = 0;
    settings.ResetIntervalSeconds = 0;
    settings.EnableHighPassFilter = false;
    settings.EnableStatistics = false;
    settings.EnableEchoCanceller = true;
    settings.MobileMode = false;
    settings.EnableNoiseSuppression = false;
    settings.NoiseSuppressionLevel = 1;
    settings.EnableGainControl = false;
    settings.EnableTransientSuppression = false;
    settings.EnableSilenceBypass = true;
    settings.SilenceMs = 1000;
    return settings;
}

std::shared_ptr<Storage::OperationInfo> InitOperationInfo()
{
    auto info = Storage::MakeOperationInfo();
    info->sourceName = kInitOperation;
    return info;
}
} // namespace

AdminBrain::AdminBrain(const Core::BaseBrainParams& params, const RestClientFactory& restClientFactory,
                       RtpAudioControlFactory audioFactory)
    : Core::BaseBrain(params),
      m_netManager(Network::CreateNetManager(L"AdminBrainNetMan", true, 1, false)),
      m_audioFactory(std::move(audioFactory)), m_processingSettings(ProcessingSettings())
{
    if (restClientFactory)
        m_restClient = restClientFactory(*this);
    Log(L"Created", 1);
}

AdminBrain::~AdminBrain()
{
    // The handlers below use the brain's members; the storage outlives them.
    for (Storage::SubscriptionId id : m_storageSubscriptions)
        (void)m_storage->Unsubscribe(id); // "not found" needs no action
    m_storageSubscriptions.clear();
}

void AdminBrain::SetJsonTcpClientTimings(const OrvanelCommon::JsonTcpBinaryClientTimings& timings)
{
    m_jsonTcpTimings = std::make_shared<OrvanelCommon::JsonTcpBinaryClientTimings>(timings);
}

Media::RtpAudioClient* AdminBrain::GetRtpAudioClient() const
{
    return m_audio ? m_audio->GetClient() : nullptr;
}

void AdminBrain::Log(const std::wstring& text, int level) const
{
    if (m_debugLog)
        m_debugLog->Log(m_logPrefix + text, level);
}

ErrInfo AdminBrain::Init()
{
    ErrInfo err = Core::BaseBrain::Init();
    if (!err.IsOk())
        return err;

    // The settings storage keeps no backups here, so there is no backup to
    // keep the RTP parameters out of. What the server handed over belongs to
    // its session: a value a former run left behind (a crash, or a removal
    // posted after the brain thread had ended) must never start audio
    // toward an old server, so it goes before anyone follows the key.
    if (m_storage->GetValue(kClientRtpParamsKey))
    {
        m_storage->SetValue(kClientRtpParamsKey, nullptr, InitOperationInfo());
        Log(L"Removed ClientRtpParams left from an earlier run", 1);
    }

    PrepareConfiguration();

    RegisterController(std::make_unique<RestController>(*this, static_cast<int32_t>(ControllerId::Rest)));
    RegisterController(std::make_unique<JsonTcpController>(
        *this, static_cast<int32_t>(ControllerId::JsonTcp),
        m_jsonTcpTimings ? *m_jsonTcpTimings : OrvanelCommon::JsonTcpBinaryClientTimings()));
    if (m_guiFactory)
    {
        std::unique_ptr<Core::BaseController> gui(m_guiFactory(*this, static_cast<int>(ControllerId::Gui)));
        IAdminGuiController* candidate = static_cast<IAdminGuiController*>(gui.get());
        const bool free = gui && gui->GetControllerId() != 0 && !m_controllers.contains(gui->GetControllerId());
        RegisterController(std::move(gui));
        if (free)
            m_guiController = candidate;
    }

    m_storageSubscriptions.push_back(m_storage->SubscribeKey(
        kAdminConfigKey, [this](const std::vector<Storage::NotifyStruct>& changes) { OnAdminConfigChanged(changes); }));
    m_storageSubscriptions.push_back(m_storage->SubscribeKey(
        kClientRtpParamsKey,
        [this](const std::vector<Storage::NotifyStruct>& changes) { OnClientRtpParamsChanged(changes); }));

    m_pipeManager = std::make_shared<Network::PacketPipeManager>();

    // A storage that refused the prepared configuration leaves the defaults
    // to start the audio from.
    std::shared_ptr<AdminConfigValue> stored = Storage::GetTypedValue<AdminConfigValue>(*m_storage, kAdminConfigKey);
    const AdminConfig config = stored ? stored->Payload() : AdminConfig();
    m_audio.reset();
    if (m_audioFactory)
        m_audio = m_audioFactory(m_registry);
    if (m_audio)
    {
        SetQueueParams(config);
        // Errors report themselves to the debug log; the brain runs without
        // audio until the devices or parameters change.
        ErrInfo playback = m_audio->SetPlaybackDevice(config.OutputAudioDevice);
        ErrInfo capture = m_audio->SetCaptureDevice(config.InputAudioDevice);
        m_audio->SetPacketPipeManager(m_pipeManager);
    }

    Log(L"Initialized", 1);
    return ErrInfo(ERR_HERE);
}

void AdminBrain::RegisterController(std::unique_ptr<Core::BaseController> controller)
{
    if (!controller)
        return;
    const int32_t id = controller->GetControllerId();
    if (id == 0 || m_controllers.contains(id))
    {
        Log(L"Controller " + std::to_wstring(id) + L" not registered", 0);
        return; // destroyed here
    }
    m_controllers.emplace(id, std::move(controller));
}

bool AdminBrain::IsAudioDeviceAvailable(const media::AudioDeviceRef& device) const
{
    const media::AudioDeviceRef found = media::IAudioSystem::GetInstance()->FindDevice(
        device.Name, device.Type, {device.DriverType}, false);
    return found.DriverType != media::AudioDriverType::NullDevice;
}

void AdminBrain::PrepareConfiguration()
{
    if (std::shared_ptr<AdminConfigValue> stored = Storage::GetTypedValue<AdminConfigValue>(*m_storage, kAdminConfigKey))
    {
        std::shared_ptr<AdminConfigValue> repaired = Storage::CloneValue(*stored);
        AdminConfig& config = repaired->Payload();
        media::IAudioSystem* audioSystem = media::IAudioSystem::GetInstance();
        if (!config.ServerConnectionId.empty() &&
            !Storage::GetTypedValue<ServerConnectionValue>(*m_storage, config.ServerConnectionId))
            config.ServerConnectionId.clear();
        if (!IsAudioDeviceAvailable(config.OutputAudioDevice))
            config.OutputAudioDevice = audioSystem->GetDefaultDevice(media::AudioDeviceType::Playback);
        if (!IsAudioDeviceAvailable(config.InputAudioDevice))
            config.InputAudioDevice = audioSystem->GetDefaultDevice(media::AudioDeviceType::Capture);
        if (config != stored->Payload())
            Storage::StoreValue(*m_storage, kAdminConfigKey, repaired, InitOperationInfo());
        return;
    }

    std::shared_ptr<AdminConfigValue> created = Storage::CreateTypedValue<AdminConfigValue>();
    Storage::KeyValuePairs connections;
    if (!m_storage->GetKeyValuesByType(ServerConnectionTypeId, connections))
    {
        std::shared_ptr<ServerConnectionValue> connection = Storage::CreateTypedValue<ServerConnectionValue>();
        connection->Payload().SetDefaults();
        NewConnectionId(connection->Payload().Id);
        Storage::StoreValue(*m_storage, connection->Payload().Id, connection, InitOperationInfo());
        created->Payload().ServerConnectionId = connection->Payload().Id;
    }
    Storage::StoreValue(*m_storage, kAdminConfigKey, created, InitOperationInfo());
}

void AdminBrain::SetQueueParams(const AdminConfig& config)
{
    m_audio->SetQueueParams(config.RecordQueueSizeMs, config.PlaybackQueueSizeMs, m_processingEngine,
                            m_processingSettings, m_processingMode);
}

void AdminBrain::OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    if (changes.empty() || !m_audio)
        return;
    const auto oldValue = Storage::CastValue<AdminConfigValue>(changes.front().oldValue);
    const auto newValue = Storage::CastValue<AdminConfigValue>(changes.front().newValue);
    if (!newValue)
        return;
    const AdminConfig& now = newValue->Payload();
    const AdminConfig* before = oldValue ? &oldValue->Payload() : nullptr;
    if (!before || before->OutputAudioDevice != now.OutputAudioDevice)
        ErrInfo err = m_audio->SetPlaybackDevice(now.OutputAudioDevice); // reports itself
    if (!before || before->InputAudioDevice != now.InputAudioDevice)
        ErrInfo err = m_audio->SetCaptureDevice(now.InputAudioDevice); // reports itself
    if (!before || before->RecordQueueSizeMs != now.RecordQueueSizeMs ||
        before->PlaybackQueueSizeMs != now.PlaybackQueueSizeMs)
        SetQueueParams(now);
    // A change of codec or rate alone leaves the server's parameters as
    // they are: only the channel count shapes the terminal.
    if (!before || before->RtpAudioFormat.GetNumChans() != now.RtpAudioFormat.GetNumChans())
        ApplyStoredClientRtpParams();
}

void AdminBrain::StoreClientRtpParams(std::shared_ptr<Storage::ValueBase> params,
                                      std::shared_ptr<Storage::OperationInfo> info)
{
    m_storage->SetValue(kClientRtpParamsKey, std::move(params), std::move(info));
}

void AdminBrain::OnClientRtpParamsChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    if (changes.empty() || !m_audio || !Storage::GetTypedValue<AdminConfigValue>(*m_storage, kAdminConfigKey))
        return;
    const auto oldValue = Storage::CastValue<Orvanel::Core::ClientRtpParamsValue>(changes.front().oldValue);
    const auto newValue = Storage::CastValue<Orvanel::Core::ClientRtpParamsValue>(changes.front().newValue);
    if (!changes.front().newValue)
    {
        m_audio->Stop(false);
        return;
    }
    if (!newValue || (oldValue && oldValue->Payload() == newValue->Payload()))
        return;
    ApplyClientRtpParams(newValue->Payload());
}

void AdminBrain::ApplyStoredClientRtpParams()
{
    if (auto stored = Storage::GetTypedValue<Orvanel::Core::ClientRtpParamsValue>(*m_storage, kClientRtpParamsKey))
        ApplyClientRtpParams(stored->Payload());
}

void AdminBrain::ApplyClientRtpParams(Orvanel::Core::ClientRtpParams params)
{
    if (!m_audio)
        return;
    std::shared_ptr<media::CodecParameters> opus = media::CodecParameters::Create(media::CodecType::OPUS);
    if (auto* opusParameters = dynamic_cast<media::OpusAudioCodecParameters*>(opus.get()))
        opusParameters->FrameSize = media::kOpusFrameSize10ms;
    params.AudioFormat.Set(media::CodecType::OPUS, params.AudioFormat.GetSampleFreq(),
                           params.AudioFormat.GetNumChans(), opus);
    ErrInfo err = m_audio->ResetRtp(params); // reports itself to the debug log
}

ErrInfo AdminBrain::Start()
{
    ErrInfo err = Core::BaseBrain::Start();
    if (!err.IsOk())
        return err;
    Log(L"Started", 1);
    return ErrInfo(ERR_HERE);
}

void AdminBrain::Stop()
{
    Core::BaseBrain::Stop();
    Log(L"Stopped", 1);
}

void AdminBrain::Deinit()
{
    if (m_audio)
        m_audio->Stop(true);
    Core::BaseBrain::Deinit();
    m_guiController = nullptr;
    Log(L"Deinitialized", 1);
}
} // namespace OrvAdmin
