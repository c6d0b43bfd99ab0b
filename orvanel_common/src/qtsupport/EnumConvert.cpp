#include "qtsupport/EnumConvert.h"

#include "core/EnumStringMap.h"

#include <QtCore/QMetaEnum>

#include <optional>

namespace OrvanelCommon::Ui
{
namespace
{
// The service tap modes that name a tap: each is shown with the text of the
// intercom tap mode it stands for. `Disabled` and numbers outside have none.
const EnumTable<ServiceTapMode, std::optional<IntercomTapMode>>& ServiceTapModes()
{
    static const EnumTable<ServiceTapMode, std::optional<IntercomTapMode>> table(
        {
            {ServiceTapMode::TapIn, IntercomTapMode::TapIn},
            {ServiceTapMode::TapOut, IntercomTapMode::TapOut},
            {ServiceTapMode::TapAbonent, IntercomTapMode::TapAbonent},
            {ServiceTapMode::TapDevice, IntercomTapMode::TapDevice},
        },
        ServiceTapMode::Disabled, std::nullopt);
    return table;
}

// The empty text of a value without one (not null, as QML reads it alike).
QString NoText()
{
    return QStringLiteral("");
}
} // namespace

EnumConvert::EnumConvert(QObject* parent) : QObject(parent) {}

const EnumConvert& EnumConvert::Shared()
{
    static const EnumConvert shared;
    return shared;
}

QString EnumConvert::deviceConnectionStateToStr(DeviceConnectionState connState, const QString& /*language*/) const
{
    switch (connState)
    {
    case DeviceConnectionState::NotConfigured:
        return tr("Not configured");
    case DeviceConnectionState::Disconnected:
        return tr("Disconnected");
    case DeviceConnectionState::Connected:
        return tr("Connected");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::dectRegistrationModeToStr(DectRegistrationMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case DectRegistrationMode::Roaming:
        return tr("Roaming");
    case DectRegistrationMode::Direct:
        return tr("Direct");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::abonentTypeToStr(AbonentType aboType, const QString& /*language*/) const
{
    switch (aboType)
    {
    case AbonentType::Abonent:
        return tr("Abonent");
    case AbonentType::Group:
        return tr("Group");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::abonentCellTypeToStr(AbonentCellType aboCellType, const QString& /*language*/) const
{
    switch (aboCellType)
    {
    case AbonentCellType::Regular:
        return tr("Regular");
    case AbonentCellType::Enforced:
        return tr("Enforced");
    case AbonentCellType::PreAssigned:
        return tr("PreAssigned");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomConnectionStateToStr(IntercomConnectionState icomConnState,
                                                  const QString& /*language*/) const
{
    switch (icomConnState)
    {
    case IntercomConnectionState::Undefined:
        return tr("Undefined");
    case IntercomConnectionState::Off:
        return tr("Off");
    case IntercomConnectionState::Listen:
        return tr("Listen");
    case IntercomConnectionState::Speak:
        return tr("Speak");
    case IntercomConnectionState::Dialog:
        return tr("Dialog");
    case IntercomConnectionState::Tap:
        return tr("Tap");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomIoModeToStr(IntercomIoMode icomIoMode, const QString& /*language*/) const
{
    switch (icomIoMode)
    {
    case IntercomIoMode::Io:
        return tr("Dialog");
    case IntercomIoMode::In:
        return tr("Talk");
    case IntercomIoMode::Out:
        return tr("Listen");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomNetworkStatusToStr(IntercomNetworkStatus icomNetStatus, const QString& /*language*/) const
{
    switch (icomNetStatus)
    {
    case IntercomNetworkStatus::NetDisconnected:
        return tr("Disconnected", "Not connected");
    case IntercomNetworkStatus::NetConnected:
        return tr("Connected");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomPartnerCaptToStr(IntercomPartnerCaps icomCaps, const QString& /*language*/) const
{
    switch (icomCaps)
    {
    case IntercomPartnerCaps::WithControl:
        return tr("With control");
    case IntercomPartnerCaps::WithoutControl:
        return tr("Without control");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomOperationModeToStr(IntercomOperationMode opMode, const QString& /*language*/) const
{
    switch (opMode)
    {
    case IntercomOperationMode::Undefined:
        return tr("Undefined");
    case IntercomOperationMode::Any:
        return tr("Any");
    case IntercomOperationMode::Vox:
        return QStringLiteral("VOX");
    case IntercomOperationMode::ListenTap:
        return tr("Tap");
    case IntercomOperationMode::ListenDialog:
        return tr("Dialog");
    case IntercomOperationMode::ListenTapDialog:
        return tr("Dialog (T)");
    case IntercomOperationMode::OffTapDialog:
        return tr("Dialog (MT)");
    case IntercomOperationMode::OffListenDialog:
        return tr("Dialog (M)");
    case IntercomOperationMode::OffListen:
        return tr("Listen (M)");
    case IntercomOperationMode::OffSpeak:
        return tr("Speak (M)");
    case IntercomOperationMode::OffDialog:
        return tr("Dialog (TH)");
    case IntercomOperationMode::OffTap:
        return tr("Tap (M)");
    case IntercomOperationMode::ForcedOff:
        return tr("Off");
    case IntercomOperationMode::ForcedListen:
        return tr("Listen (F)");
    case IntercomOperationMode::ForcedTap:
        return tr("Tap (F)");
    case IntercomOperationMode::ForcedSpeak:
        return tr("Speak (F)");
    case IntercomOperationMode::ForcedDialog:
        return tr("Dialog (F)");
    case IntercomOperationMode::IndependentDialog:
        return tr("Dialog (I)");
    case IntercomOperationMode::IndependentTapDialog:
        return tr("Dialog (IT)");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomOperationModeCommentToStr(IntercomOperationModeComment comm,
                                                       const QString& /*language*/) const
{
    switch (comm)
    {
    case IntercomOperationModeComment::WithTap:
        return tr("with Tap");
    case IntercomOperationModeComment::Mutable:
        return tr("Mutable");
    case IntercomOperationModeComment::MutableWithTap:
        return tr("Mutable with Tap");
    case IntercomOperationModeComment::Forced:
        return tr("Forced");
    case IntercomOperationModeComment::TelephoneHybrid:
        return tr("Telephone Hybrid");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomRoleToStr(IntercomRole role, const QString& /*language*/) const
{
    switch (role)
    {
    case IntercomRole::Default:
        return tr("Participant");
    case IntercomRole::Master:
        return tr("Master");
    case IntercomRole::Program:
        return tr("Program");
    case IntercomRole::ReplicationMaster:
        return tr("Replication Master");
    case IntercomRole::TelephoneHybridAir:
        return tr("Telephone Hybrid");
    case IntercomRole::Assistant:
        return tr("Assistant");
    case IntercomRole::Reporter:
        return tr("Reporter");
    case IntercomRole::InGroupSource:
        return tr("InGroupSource");
    case IntercomRole::InGroupDestination:
        return tr("InGroupDestination");
    case IntercomRole::InGroupExternal:
        return tr("InGroupExternal");
    case IntercomRole::InGroupOut:
        return tr("InGroupOut");
    case IntercomRole::InGroupMaster:
        return tr("InGroupMaster");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomTapModeToStr(IntercomTapMode tapMode, const QString& /*language*/) const
{
    switch (tapMode)
    {
    case IntercomTapMode::TapIn:
        return tr("Input");
    case IntercomTapMode::TapOut:
        return tr("Output");
    case IntercomTapMode::TapAbonent:
        return tr("Abonent");
    case IntercomTapMode::TapDeviceIn:
        return tr("Microphone");
    case IntercomTapMode::TapDevice:
        return tr("Device");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::serviceTapModeToStr(ServiceTapMode tapMode, const QString& /*language*/) const
{
    if (tapMode == ServiceTapMode::Disabled)
        return tr("Disabled");
    const std::optional<IntercomTapMode> mapped = ServiceTapModes().Convert(tapMode);
    return mapped ? intercomTapModeToStr(*mapped) : NoText();
}

QString EnumConvert::intercomVoxModeToStr(IntercomVoxMode voxMode, const QString& /*language*/) const
{
    switch (voxMode)
    {
    case IntercomVoxMode::OffSpeak:
        return tr("Off-Speak");
    case IntercomVoxMode::OffDialog:
        return tr("Off-Dialog");
    case IntercomVoxMode::ListenSpeak:
        return tr("Listen-Speak");
    case IntercomVoxMode::ListenDialog:
        return tr("Listen-Dialog");
    case IntercomVoxMode::TapSpeak:
        return tr("Tap-Speak");
    case IntercomVoxMode::TapDialog:
        return tr("Tap-Dialog");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::eFreeChannelTypeToStr(EFreeChannelSlotType type, const QString& /*language*/) const
{
    switch (type)
    {
    case EFreeChannelSlotType::Permanent:
        return tr("Permanent");
    case EFreeChannelSlotType::Temporary:
        return tr("Temporary");
    case EFreeChannelSlotType::Invisible:
        return tr("Invisible");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomSpeakControlModeToStr(IntercomSpeakControlMode speakControlMode,
                                                   const QString& /*language*/) const
{
    switch (speakControlMode)
    {
    case IntercomSpeakControlMode::Auto:
        return tr("Auto");
    case IntercomSpeakControlMode::Click:
        return tr("Click");
    case IntercomSpeakControlMode::Hold:
        return tr("Hold");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomStateControlModeToStr(IntercomStateControlMode stateControlMode,
                                                   const QString& /*language*/) const
{
    switch (stateControlMode)
    {
    case IntercomStateControlMode::Classic:
        return tr("Classic");
    case IntercomStateControlMode::Cycle:
        return tr("Cycle");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomConnectionTypeToStr(IntercomConnectionType connType, const QString& /*language*/) const
{
    switch (connType)
    {
    case IntercomConnectionType::PartnerConnection:
        return tr("Partner Connection");
    case IntercomConnectionType::GroupConnection:
        return tr("Group");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomCommutationTypeToStr(IntercomCommutationType commType, const QString& /*language*/) const
{
    switch (commType)
    {
    case IntercomCommutationType::Admin:
        return tr("Admin");
    case IntercomCommutationType::Intercom:
        return tr("Intercom");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::deviceTypeToStr(DeviceType devType, const QString& /*language*/) const
{
    switch (devType)
    {
    case DeviceType::None:
        return tr("None");
    case DeviceType::VX604:
        return tr("VX-604");
    case DeviceType::Desktop:
        return tr("Abonent");
    case DeviceType::VX601:
        return tr("VX-601");
    case DeviceType::VX602:
        return tr("VX-602");
    case DeviceType::VX603:
        return tr("VX-603");
    case DeviceType::VX603BP:
        return tr("VX-603 Belt Pack");
    case DeviceType::VX605:
        return tr("VX-605");
    case DeviceType::VX608:
        return tr("VX-608");
    case DeviceType::VX610:
        return tr("VX-610");
    case DeviceType::VX612:
        return tr("VX-612");
    case DeviceType::VX616:
        return tr("VX-616");
    case DeviceType::VX616S:
        return tr("VX-616S");
    case DeviceType::VX620:
        return tr("VX-620");
    case DeviceType::VX624:
        return tr("VX-624");
    case DeviceType::VX632:
        return tr("VX-632");
    case DeviceType::VX640:
        return tr("VX-640");
    case DeviceType::VX640T:
        return tr("VX-640T");
    case DeviceType::SipProxy:
        return tr("SIP proxy");
    case DeviceType::Trunk:
        return tr("Trunk");
    case DeviceType::Ingest:
        return tr("Ingest");
    case DeviceType::Virtual:
        return tr("Virtual device");
    case DeviceType::DECT:
        return tr("DECT");
    case DeviceType::VX607:
        return tr("VX-607");
    case DeviceType::Merivo:
        return tr("Merivo");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::sipStatusToStr(SipStatus aboSipStatus, const QString& /*language*/) const
{
    switch (aboSipStatus)
    {
    case SipStatus::None:
        return tr("None");
    case SipStatus::Disabled:
        return tr("Disabled");
    case SipStatus::SipRegError:
        return tr("Registration error");
    case SipStatus::Online:
        return tr("Online");
    case SipStatus::Connecting:
        return tr("Connecting");
    case SipStatus::Conversation:
        return tr("Conversation");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::systemNameToStr(SystemName systemName, const QString& /*language*/) const
{
    // The key name itself, never translated.
    const QMetaEnum keys = QMetaEnum::fromType<SystemName>();
    const char* key = keys.valueToKey(static_cast<int>(systemName));
    return key ? QString::fromLatin1(key) : NoText();
}

QString EnumConvert::serverRoleToStr(ServerRedundancyRole serverRole, const QString& /*language*/) const
{
    switch (serverRole)
    {
    case ServerRedundancyRole::A:
        return QStringLiteral("A");
    case ServerRedundancyRole::B:
        return QStringLiteral("B");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::serverStateToStr(ServerRedundancyState serverState, const QString& /*language*/) const
{
    switch (serverState)
    {
    case ServerRedundancyState::Inactive:
        return tr("Inactive");
    case ServerRedundancyState::Standby:
        return tr("Standby");
    case ServerRedundancyState::Active:
        return tr("Active");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::redundancyConnectionStateToStr(RedundancyConnectionState connectionState,
                                                    const QString& /*language*/) const
{
    switch (connectionState)
    {
    case RedundancyConnectionState::Disconnected:
        return tr("Disconnected");
    case RedundancyConnectionState::ConnectSent:
        return tr("ConnectSent");
    case RedundancyConnectionState::WaitConnect:
        return tr("WaitConnect");
    case RedundancyConnectionState::Connected:
        return tr("Connected");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::streamingProtocolToStr(StreamingProtocol streamingProtocol, const QString& /*language*/) const
{
    switch (streamingProtocol)
    {
    case StreamingProtocol::RtpOverUdp:
        return QStringLiteral("UDP");
    case StreamingProtocol::RtpOverTcp:
        return QStringLiteral("TCP");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::callActionOnBusyAbonentToStr(CallActionOnBusyAbonent callAction, const QString& /*language*/) const
{
    switch (callAction)
    {
    case CallActionOnBusyAbonent::Join:
        return tr("Join");
    case CallActionOnBusyAbonent::Reject:
        return tr("Reject");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::dectAbonentTypeToStr(DectAbonentType dectAbonentType, const QString& /*language*/) const
{
    switch (dectAbonentType)
    {
    case DectAbonentType::Unit:
        return tr("Unit");
    case DectAbonentType::Router:
        return tr("Router");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::dectCtrlTypeToStr(DectCtrlType dectCtrlType, const QString& /*language*/) const
{
    switch (dectCtrlType)
    {
    case DectCtrlType::DECT_606:
        return QStringLiteral("VX606");
    case DectCtrlType::DECT_606M:
        return QStringLiteral("VX606M");
    case DectCtrlType::DECT_606M2:
        return QStringLiteral("VX606M2");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::audioIoModeToStr(AudioIoMode ioMode, const QString& /*language*/) const
{
    switch (ioMode)
    {
    case AudioIoMode::Default:
        return tr("Default");
    case AudioIoMode::MonoIo:
        return tr("Mono In/Out");
    case AudioIoMode::MonoIn:
        return tr("Mono In");
    case AudioIoMode::MonoOut:
        return tr("Mono Out");
    case AudioIoMode::StereoIo:
        return tr("Stereo In/Out");
    case AudioIoMode::StereoIn:
        return tr("Stereo In");
    case AudioIoMode::StereoOut:
        return tr("Stereo Out");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::interfaceLanguageToStr(UiLanguage uiLanguage, const QString& /*language*/) const
{
    switch (uiLanguage)
    {
    case UiLanguage::en_US:
        return tr("English");
    case UiLanguage::ru_RU:
        return tr("Russian");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::noiseReductionLevelToStr(NoiseReductionLevel noiseReductionLevelConv,
                                              const QString& /*language*/) const
{
    switch (noiseReductionLevelConv)
    {
    case NoiseReductionLevel::Low:
        return tr("Low");
    case NoiseReductionLevel::Moderate:
        return tr("Moderate");
    case NoiseReductionLevel::High:
        return tr("High");
    case NoiseReductionLevel::VeryHigh:
        return tr("VeryHigh");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::connectionSpecialAbilityToStr(EConnectionSpecialAbility connectionSpecialAbility,
                                                   const QString& /*language*/) const
{
    switch (connectionSpecialAbility)
    {
    case EConnectionSpecialAbility::CallPreDefinedNumber:
        return tr("Telephone book");
    case EConnectionSpecialAbility::OnAir:
        return tr("On air");
    case EConnectionSpecialAbility::OffAir:
        return tr("Off air");
    case EConnectionSpecialAbility::HangUp:
        return tr("Hang up");
    case EConnectionSpecialAbility::CallAnyNumber:
        return tr("Call any number");
    case EConnectionSpecialAbility::AllowingOffPartner:
        return tr("Allowing to off partner");
    case EConnectionSpecialAbility::DialAdditionalNumber:
        return tr("Dial additional number");
    case EConnectionSpecialAbility::SetSpeakControlMode:
        return tr("Speak control mode");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::serverRunningModeToStr(ServerRunningMode serverRunningMode, const QString& /*language*/) const
{
    switch (serverRunningMode)
    {
    case ServerRunningMode::Offline:
        return tr("Offline");
    case ServerRunningMode::Standalone:
        return tr("Standalone");
    case ServerRunningMode::Redundancy:
        return tr("Redundancy");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::userRoleToStr(UserRole usrRole, const QString& /*language*/) const
{
    switch (usrRole)
    {
    case UserRole::Abonent:
        return tr("Abonent");
    case UserRole::Operator:
        return tr("Operator");
    case UserRole::Coordinator:
        return tr("Coordinator");
    case UserRole::Admin:
        return tr("Administrator");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::pageSwitchingModeToStr(EPageSwitchingMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case EPageSwitchingMode::Cycle:
        return tr("Cycle");
    case EPageSwitchingMode::Shift:
        return tr("Shift");
    case EPageSwitchingMode::Combined:
        return tr("Combined");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::isolatedPageModeToStr(EVx6xxIsolatedPageMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case EVx6xxIsolatedPageMode::None:
        return tr("None", "IsolatedPageMode");
    case EVx6xxIsolatedPageMode::SwitchSelfConnectionStateToDefault:
        return tr("Turn off conversations");
    case EVx6xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections:
        return tr("Profile mode");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::stretchBufferTypeToStr(StretchBufferType type, const QString& /*language*/) const
{
    switch (type)
    {
    case StretchBufferType::Default:
        return tr("Default");
    case StretchBufferType::Channels:
        return tr("Channels");
    case StretchBufferType::Soxr:
        return tr("Soxr");
    case StretchBufferType::Bypass:
        return tr("Bypass");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::userValueToStr(UserValue value, const QString& /*language*/) const
{
    switch (value)
    {
    case UserValue::Undefined:
        return tr("Without fixation");
    case UserValue::False:
        return tr("Fixation OFF");
    case UserValue::True:
        return tr("Fixation ON");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::protocolVersionToStr(quint32 version, const QString& /*language*/) const
{
    switch (version)
    {
    case static_cast<quint32>(RtpPayloadProtocolVersion::Legacy):
    case static_cast<quint32>(RtpPayloadProtocolVersion::LegacyCorrection):
        return tr("Legacy 16-bit");
    case static_cast<quint32>(RtpPayloadProtocolVersion::MultiPcm):
        return tr("Custom PCM");
    default:
        return NoText();
    }
}

QString EnumConvert::audioCodecTypeToStr(AudioCodecType type, const QString& /*language*/) const
{
    switch (type)
    {
    case AudioCodecType::PCM16Fixed:
        return tr("PCM Fixed 16-bit");
    case AudioCodecType::PCM24Fixed:
        return tr("PCM Fixed 24-bit");
    case AudioCodecType::PCM32Fixed:
        return tr("PCM Fixed 32-bit");
    case AudioCodecType::PCM32Float:
        return tr("PCM Float 32-bit");
    case AudioCodecType::OPUS:
        return tr("Compressed (Opus)");
    case AudioCodecType::CompressedPCM:
        return tr("Compressed (PCM)");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::SourceTransmissionModeToStr(SourceTransmissionMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case SourceTransmissionMode::Default:
        return tr("Direct");
    case SourceTransmissionMode::ToAll:
        return tr("ToAll");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::telHybridConferenceModeToStr(TelHybridConferenceMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case TelHybridConferenceMode::Off:
        return tr("Off");
    case TelHybridConferenceMode::On:
        return tr("On");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::telHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup thcah,
                                                  const QString& /*language*/) const
{
    switch (thcah)
    {
    case TelephoneHybridCallAutoHangup::Off:
        return tr("Off");
    case TelephoneHybridCallAutoHangup::On:
        return tr("On");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::telephoneHybridAirSwitchModeToStr(TelephoneHybridAirSwitchMode mode,
                                                       const QString& /*language*/) const
{
    switch (mode)
    {
    case TelephoneHybridAirSwitchMode::Manual:
        return tr("Manual");
    case TelephoneHybridAirSwitchMode::Auto:
        return tr("Auto");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::automatonTypeToStr(AutomatonType type, const QString& /*language*/) const
{
    switch (type)
    {
    case AutomatonType::Full:
        return tr("Full");
    case AutomatonType::ConditionOperated:
        return tr("Condition operated");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::intercomConnectionSubtypeToStr(IntercomConnectionSubtype subtype,
                                                    const QString& /*language*/) const
{
    switch (subtype)
    {
    case IntercomConnectionSubtype::None:
        return tr("None");
    case IntercomConnectionSubtype::Multiabonent:
        return tr("Multiabonent");
    case IntercomConnectionSubtype::MultiabonentReferenced:
        return tr("Autogroup");
    case IntercomConnectionSubtype::Selector:
        return tr("Selector");
    case IntercomConnectionSubtype::Proxy:
        return tr("Proxy");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::audioResamplerTypeToStr(AudioResamplerType type, const QString& /*language*/) const
{
    switch (type)
    {
    case AudioResamplerType::ByPass:
        return tr("ByPass");
    case AudioResamplerType::Lin:
        return tr("Lin");
    case AudioResamplerType::Bez2:
        return tr("Bez2");
    case AudioResamplerType::Bez3:
        return tr("Bez3");
    case AudioResamplerType::Chb44:
        return tr("Chb44");
    case AudioResamplerType::Bez3f:
        return tr("Bez3f");
    case AudioResamplerType::Bez6:
        return tr("Bez6 (Recommended)");
    case AudioResamplerType::Lg6:
        return tr("Lg6");
    case AudioResamplerType::Soxr:
        return tr("Soxr");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::combinedTypeToStr(CombinedVariableType type, const QString& /*language*/) const
{
    switch (type)
    {
    case CombinedVariableType::DeviceEnabled:
        return tr("Device enabled");
    case CombinedVariableType::DeviceTitle:
        return tr("Device title");
    case CombinedVariableType::DeviceConnectionState:
        return tr("Device connection state");
    case CombinedVariableType::DeviceType:
        return tr("Device type");
    case CombinedVariableType::DeviceMicGain:
        return tr("Device mic gain");
    case CombinedVariableType::DeviceSpeakerGain:
        return tr("Device speaker gain");
    case CombinedVariableType::DeviceHeadsetMicGain:
        return tr("Device headset mic gain");
    case CombinedVariableType::DeviceHeadsetSpeakerGain:
        return tr("Device headset speaker gain");
    case CombinedVariableType::DeviceGPI:
        return tr("GPI");
    case CombinedVariableType::DeviceGPO:
        return tr("GPO");
    case CombinedVariableType::DeviceLifetime:
        return tr("Device lifetime");
    case CombinedVariableType::AbonentEnabled:
        return tr("Abonent enabled");
    case CombinedVariableType::AbonentTitle:
        return tr("Renaming");
    case CombinedVariableType::AbonentLifetime:
        return tr("Abonent lifetime");
    case CombinedVariableType::ConnectionTitle:
        return tr("Connection title");
    case CombinedVariableType::ConnectionCommutationType:
        return tr("Connection commutation type");
    case CombinedVariableType::ConnectionBlockState:
        return tr("Connection block state");
    case CombinedVariableType::ConnectionActivityState:
        return tr("Connection activity state");
    case CombinedVariableType::ConnectionAuthor:
        return tr("Connection author");
    case CombinedVariableType::ConnectionLifetime:
        return tr("Connection lifetime");
    case CombinedVariableType::InConnectionAbonentConnectState:
        return tr("InConnection abonent connect state");
    case CombinedVariableType::InConnectionAbonentOperationMode:
        return tr("InConnection abonent operation mode");
    case CombinedVariableType::InConnectionAbonentRole:
        return tr("InConnection abonent role");
    case CombinedVariableType::InConnectionAbonentSlot:
        return tr("InConnection abonent slot");
    case CombinedVariableType::InConnectionAbonentLifetime:
        return tr("InConnection abonent lifetime");
    case CombinedVariableType::InConnectionAbonentPartnerName:
        return tr("InConnection abonent partner name");
    case CombinedVariableType::InConnectionChannelMicGain:
        return tr("InConnection channel mic gain");
    case CombinedVariableType::InConnectionChannelSpeakerGain:
        return tr("InConnection channel speaker gain");
    case CombinedVariableType::ServerOperationState:
        return tr("Server operation state");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::opusAppTypeToStr(OpusAppType type, const QString& /*language*/) const
{
    switch (type)
    {
    case OpusAppType::Voip:
        return tr("VoIP");
    case OpusAppType::Audio:
        return tr("Audio");
    case OpusAppType::RestrictedDelay:
        return tr("Min Delay");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::opusFrameSizeToStr(OpusFrameSize size, const QString& /*language*/) const
{
    switch (size)
    {
    case OpusFrameSize::MS_2_5:
        return tr("2.5");
    case OpusFrameSize::MS_5:
        return tr("5");
    case OpusFrameSize::MS_10:
        return tr("10");
    case OpusFrameSize::MS_20:
        return tr("20");
    case OpusFrameSize::MS_40:
        return tr("40");
    case OpusFrameSize::MS_60:
        return tr("60");
    case OpusFrameSize::MS_80:
        return tr("80");
    case OpusFrameSize::MS_100:
        return tr("100");
    case OpusFrameSize::MS_120:
        return tr("120");
    case OpusFrameSize::Default:
        return tr("Default");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::opusBandwidthToStr(OpusBandwidth bandwidth, const QString& /*language*/) const
{
    switch (bandwidth)
    {
    case OpusBandwidth::NB:
        return tr("Narrow Band (4 kHz)");
    case OpusBandwidth::MB:
        return tr("Medium Band (6 kHz)");
    case OpusBandwidth::WB:
        return tr("Wide Band (8 kHz)");
    case OpusBandwidth::SWB:
        return tr("Super-wide Band (12kHz)");
    case OpusBandwidth::FB:
        return tr("Full Band (20kHz)");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::incomingConnectionIndicationToStr(EIncomingConnectionIndication indication,
                                                       const QString& /*language*/) const
{
    switch (indication)
    {
    case EIncomingConnectionIndication::FlashingScreen:
        return tr("Flashing screen");
    case EIncomingConnectionIndication::FlashingIcon:
        return tr("Flashing icon");
    case EIncomingConnectionIndication::Off:
        return tr("Off");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::vx604BoardTypeToStr(Vx604BoardType type, const QString& /*language*/) const
{
    switch (type)
    {
    case Vx604BoardType::None:
        return tr("None");
    case Vx604BoardType::AES:
        return tr("AES");
    case Vx604BoardType::Analog:
        return tr("Analog");
    case Vx604BoardType::Dante:
        return tr("Dante");
    case Vx604BoardType::Dante_Ex:
        return tr("Dante_Ex");
    case Vx604BoardType::DECT:
        return tr("DECT");
    case Vx604BoardType::MIC:
        return tr("MIC");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::audioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType type,
                                                          const QString& /*language*/) const
{
    switch (type)
    {
    case AudioSpectrumAnalyzerWindowType::NotUsed:
        return tr("NotUsed");
    case AudioSpectrumAnalyzerWindowType::Dirichlet:
        return tr("Dirichlet");
    case AudioSpectrumAnalyzerWindowType::Lanczos:
        return tr("Lanczos");
    case AudioSpectrumAnalyzerWindowType::Hanning:
        return tr("Hanning");
    case AudioSpectrumAnalyzerWindowType::Hamming:
        return tr("Hamming");
    case AudioSpectrumAnalyzerWindowType::Blackman:
        return tr("Blackman");
    case AudioSpectrumAnalyzerWindowType::Nuttall:
        return tr("Nuttall");
    case AudioSpectrumAnalyzerWindowType::BlackmanNuttall:
        return tr("BlackmanNuttall");
    case AudioSpectrumAnalyzerWindowType::BlackmanHarris:
        return tr("BlackmanHarris");
    case AudioSpectrumAnalyzerWindowType::FlatTop:
        return tr("FlatTop");
    default:
        break;
    }
    return QString();
}

QString EnumConvert::trunkRoleToStr(TrunkRole role, const QString& /*language*/) const
{
    switch (role)
    {
    case TrunkRole::Master:
        return tr("Master");
    case TrunkRole::Partner:
        return tr("Partner");
    case TrunkRole::Unknown:
        return tr("Unknown");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::trunkOperationModeToStr(TrunkOperationMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case TrunkOperationMode::Conference:
        return tr("Conference");
    case TrunkOperationMode::Proxy:
        return tr("Proxy");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::auditActionTypeToStr(EAuditActionType type, const QString& /*language*/) const
{
    switch (type)
    {
    case EAuditActionType::Authorization:
        return tr("Login");
    case EAuditActionType::Logout:
        return tr("Logout");
    case EAuditActionType::CreateUser:
        return tr("User creation");
    case EAuditActionType::DeleteUser:
        return tr("User deletion");
    case EAuditActionType::ChangeUserRole:
        return tr("User role change");
    case EAuditActionType::ChangeUserName:
        return tr("User name change");
    case EAuditActionType::ChangeUserPassword:
        return tr("User password change");
    case EAuditActionType::ResetUserPassword:
        return tr("User password reset");
    case EAuditActionType::AbonentEnableDBLogging:
        return tr("Abonent enabled DB logging");
    case EAuditActionType::LoginDoppelgangerVx6xx:
        return tr("Login doppelganger VX6xx");
    case EAuditActionType::NotAuditEvent:
        return tr("Not audit event");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::vx604MicBoardGainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode mode,
                                                         const QString& /*language*/) const
{
    switch (mode)
    {
    case Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate:
        return tr("ImmediateGainUpdate");
    case Vx604MicBoardGainAdjustingMode::ZeroCrossingGainUpdate:
        return tr("ZeroCrossingGainUpdate");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::merivoServiceTypeToStr(MerivoServiceType type, const QString& /*language*/) const
{
    switch (type)
    {
    case MerivoServiceType::Undefined:
        return tr("Undefined");
    case MerivoServiceType::Logging:
        return tr("Logging");
    case MerivoServiceType::RtpProxy:
        return tr("Transcoder");
    case MerivoServiceType::SharedMem:
        return tr("ShMemGateway");
    case MerivoServiceType::SysAudio:
        return tr("SysAudioGateway");
    case MerivoServiceType::Orvanel:
        return tr("OrvanelGateway");
    case MerivoServiceType::HttpStreamer:
        return tr("HttpStreamer");
    case MerivoServiceType::VoiceRecognition:
        return tr("VoiceRecognition");
    case MerivoServiceType::Meter:
        return tr("Meter");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::dbgLevelToStr(DbgLevel level, const QString& /*language*/) const
{
    switch (level)
    {
    case DbgLevel::NoLevel:
        return tr("No level");
    case DbgLevel::ErrorsOnly:
        return tr("0 Errors only");
    case DbgLevel::ObjsThreads:
        return tr("1 Objects threads");
    case DbgLevel::ConnStatus:
        return tr("2 Connection status");
    case DbgLevel::Statistics:
        return tr("3 Statistics");
    case DbgLevel::ProcDetails:
        return tr("4 Process details");
    case DbgLevel::Everything:
        return tr("5 Everything");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::commutatorTapControlModeToStr(CommutatorTapControlMode mode, const QString& /*language*/) const
{
    switch (mode)
    {
    case CommutatorTapControlMode::Auto:
        return tr("Auto");
    case CommutatorTapControlMode::Click:
        return tr("Click");
    case CommutatorTapControlMode::Hold:
        return tr("Hold");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::qtQuickBackendToStr(QtQuickBackend backend, const QString& /*language*/) const
{
    switch (backend)
    {
    case QtQuickBackend::Default:
        return tr("Default");
    case QtQuickBackend::Software:
        return tr("Software");
    case QtQuickBackend::OpenGL:
        return tr("OpenGL");
    case QtQuickBackend::Direct3D11:
        return tr("Direct3D11");
    case QtQuickBackend::Direct3D12:
        return tr("Direct3D12");
    default:
        break;
    }
    return NoText();
}

QString EnumConvert::windowBehaviorToStr(WindowBehavior behavior, const QString& /*language*/) const
{
    switch (behavior)
    {
    case WindowBehavior::Ordinary:
        return tr("Ordinary");
    case WindowBehavior::Modal:
        return tr("Modal");
    case WindowBehavior::StaysOnTop:
        return tr("Always on top");
    default:
        break;
    }
    return NoText();
}
} // namespace OrvanelCommon::Ui
