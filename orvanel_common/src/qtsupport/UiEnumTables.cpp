#include "qtsupport/UiEnumTables.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace OrvanelCommon::Ui
{
namespace
{
using Pairs = std::initializer_list<std::pair<std::int64_t, std::int64_t>>;

// A table from its pairs written as numbers, in the order listed: a pair
// whose first value is already present is dropped; a second value shared by
// two first values finds the larger first value.
template <class A, class B> Table<A, B> Make(Pairs pairs, std::int64_t defaultFirst = 0, std::int64_t defaultSecond = 0)
{
    std::map<A, B> toSecond;
    for (const auto& [first, second] : pairs)
        toSecond.emplace(static_cast<A>(first), static_cast<B>(second));
    return Table<A, B>(toSecond, static_cast<A>(defaultFirst), static_cast<B>(defaultSecond));
}

// Every listed value is paired with itself.
template <class A, class B>
Table<A, B> Identity(std::initializer_list<std::int64_t> values, std::int64_t defaultFirst = 0,
                     std::int64_t defaultSecond = 0)
{
    std::map<A, B> toSecond;
    for (const std::int64_t value : values)
        toSecond.emplace(static_cast<A>(value), static_cast<B>(value));
    return Table<A, B>(toSecond, static_cast<A>(defaultFirst), static_cast<B>(defaultSecond));
}

template <class A, class B> Table<A, B> IdentityRange(std::int64_t first, std::int64_t last)
{
    std::map<A, B> toSecond;
    for (std::int64_t value = first; value <= last; ++value)
        toSecond.emplace(static_cast<A>(value), static_cast<B>(value));
    return Table<A, B>(toSecond);
}

// The toolkit's numbers of the graphics interfaces this program offers.
constexpr std::int32_t kGraphicsApiUnknown = 0;
constexpr std::int32_t kGraphicsApiDirect3D11 = 4;
constexpr std::int32_t kGraphicsApiDirect3D12 = 8;
} // namespace

#define ORV_TABLE(Name, A, B, ...)                                                                                     \
    const Table<A, B>& Name()                                                                                          \
    {                                                                                                                  \
        static const Table<A, B> table = __VA_ARGS__;                                                                  \
        return table;                                                                                                  \
    }

// Devices and their settings
ORV_TABLE(DeviceTypeTable, OrvanelCommon::DeviceType, DeviceType,
          Make<OrvanelCommon::DeviceType, DeviceType>({{0, 0},   {1, 1},   {3, 2},   {4, 3},   {5, 4},
                                                       {6, 5},   {7, 6},   {8, 7},   {12, 8},  {13, 9},
                                                       {14, 10}, {15, 11}, {16, 12}, {17, 13}, {18, 14},
                                                       {21, 15}, {19, 16}, {20, 17}, {22, 18}, {23, 19},
                                                       {24, 20}, {25, 21}, {26, 22}, {2, 23},  {27, 24}}))
ORV_TABLE(DeviceConnectionStateTable, OrvanelCommon::DeviceConnectionState, DeviceConnectionState,
          Make<OrvanelCommon::DeviceConnectionState, DeviceConnectionState>({{0, 1}, {1, 2}, {2, 0}}))
ORV_TABLE(RtpStreamStateTable, std::int32_t, RtpStreamState, Identity<std::int32_t, RtpStreamState>({-1, 0, 1, 2}))
ORV_TABLE(AudioCodecTypeTable, media::CodecType, AudioCodecType,
          Identity<media::CodecType, AudioCodecType>({3, 7, 11, 15, 27, 28}))
// 5 is listed twice; the second pair is dropped.
ORV_TABLE(AudioResamplerTypeTable, dsp::ResamplerType, AudioResamplerType,
          Identity<dsp::ResamplerType, AudioResamplerType>({-1, 0, 1, 2, 3, 4, 5, 6, 7, 5}))
// 0 and 5 are listed twice (the lowest and highest versions under their
// second names); the second pairs are dropped.
ORV_TABLE(RtpPayloadProtocolVersionTable, OrvanelCommon::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion,
          Identity<OrvanelCommon::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>({0, 1, 2, 3, 4, 5, 0, 5}))
ORV_TABLE(StreamingProtocolTable, Orvanel::Core::StreamingProtocol, StreamingProtocol,
          Identity<Orvanel::Core::StreamingProtocol, StreamingProtocol>({1, 0}))
ORV_TABLE(StretchBufferTypeTable, Orvanel::Core::StretchBufferType, StretchBufferType,
          Make<Orvanel::Core::StretchBufferType, StretchBufferType>({{0, 0}, {4, 2}, {2, 3}, {3, 4}}))
ORV_TABLE(OpusAppTypeTable, std::int32_t, OpusAppType, Identity<std::int32_t, OpusAppType>({2048, 2049, 2051}))
ORV_TABLE(OpusBandwidthTable, std::int32_t, OpusBandwidth,
          Identity<std::int32_t, OpusBandwidth>({1101, 1102, 1103, 1104, 1105}))
ORV_TABLE(OpusFrameSizeTable, std::int32_t, OpusFrameSize,
          Make<std::int32_t, OpusFrameSize>(
              {{5001, 0}, {5002, 1}, {5003, 2}, {5004, 3}, {5005, 4}, {5006, 5}, {5007, 6}, {5008, 7}, {5009, 8},
               {5000, 9}}))
ORV_TABLE(MerivoServiceTypeTable, OrvanelCommon::MediaServiceType, MerivoServiceType,
          Identity<OrvanelCommon::MediaServiceType, MerivoServiceType>({0, 1, 2, 10, 3, 4, 6, 5, 8, 9}))
ORV_TABLE(Vx604BoardTypeTable, OrvanelCommon::Vx604BoardType, Vx604BoardType,
          (IdentityRange<OrvanelCommon::Vx604BoardType, Vx604BoardType>(0, 6)))
ORV_TABLE(Vx604MicBoardGainAdjustingModeTable, OrvanelCommon::Vx604MicBoardGainAdjustingMode,
          Vx604MicBoardGainAdjustingMode,
          Identity<OrvanelCommon::Vx604MicBoardGainAdjustingMode, Vx604MicBoardGainAdjustingMode>({0, 1}))
// "Unknown" (2) has no twin of its own: it shows as Undefined (2).
ORV_TABLE(DectRegistrationModeTable, OrvanelCommon::DectRegistrationMode, DectRegistrationMode,
          Identity<OrvanelCommon::DectRegistrationMode, DectRegistrationMode>({0, 1}, 0, 2))
ORV_TABLE(DectCtrlTypeTable, OrvanelCommon::DectCtrlType, DectCtrlType,
          Identity<OrvanelCommon::DectCtrlType, DectCtrlType>({0, 1, 2}))
ORV_TABLE(DectAbonentTypeTable, OrvanelCommon::DectAbonentType, DectAbonentType,
          Identity<OrvanelCommon::DectAbonentType, DectAbonentType>({0, 1}))
ORV_TABLE(Vx601ModeTable, RestApi::DeviceStreamMode, Vx601Mode, Identity<RestApi::DeviceStreamMode, Vx601Mode>({0, 1}))
ORV_TABLE(TrunkOperationModeTable, OrvanelCommon::TrunkOperationMode, TrunkOperationMode,
          Identity<OrvanelCommon::TrunkOperationMode, TrunkOperationMode>({0, 1}))
// Both ways an unknown role is Unknown (2).
ORV_TABLE(TrunkRoleTable, OrvanelCommon::TrunkRole, TrunkRole,
          Identity<OrvanelCommon::TrunkRole, TrunkRole>({0, 1, 2}, 2, 2))
ORV_TABLE(IncomingConnectionIndicationTable, OrvanelCommon::EIncomingConnectionIndication,
          EIncomingConnectionIndication,
          Identity<OrvanelCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>({0, 1, 2}))
ORV_TABLE(DeviceClassTable, OrvanelCommon::DeviceClass, Vx6xxDeviceClass,
          Identity<OrvanelCommon::DeviceClass, Vx6xxDeviceClass>({0, 1}))
ORV_TABLE(PageSwitchingModeTable, OrvanelCommon::EPageSwitchingMode, EPageSwitchingMode,
          Identity<OrvanelCommon::EPageSwitchingMode, EPageSwitchingMode>({0, 1, 2}))
ORV_TABLE(IsolatedPageModeTable, OrvanelCommon::EVx6xxIsolatedPageMode, EVx6xxIsolatedPageMode,
          Identity<OrvanelCommon::EVx6xxIsolatedPageMode, EVx6xxIsolatedPageMode>({0, 1, 2}))
ORV_TABLE(TapControlModeTable, OrvanelCommon::TapControlMode, CommutatorTapControlMode,
          Identity<OrvanelCommon::TapControlMode, CommutatorTapControlMode>({0, 1, 2}))

// Abonents
ORV_TABLE(AudioIoModeTable, OrvanelCommon::AudioIoMode, AudioIoMode,
          Make<OrvanelCommon::AudioIoMode, AudioIoMode>({{0, 0}, {7, 1}, {5, 2}, {6, 3}, {11, 4}, {9, 5}, {10, 6}}))
ORV_TABLE(NoiseReductionLevelTable, OrvanelCommon::NsLevel, NoiseReductionLevel,
          Identity<OrvanelCommon::NsLevel, NoiseReductionLevel>({0, 1, 2, 3}))
// TapDeviceIn (5) has no service tap mode.
ORV_TABLE(ServiceTapModeTable, OrvanelCommon::IntercomTapMode, ServiceTapMode,
          Make<OrvanelCommon::IntercomTapMode, ServiceTapMode>({{1, 1}, {2, 2}, {3, 3}, {7, 4}}))
ORV_TABLE(TestModeTable, OrvanelCommon::ETestMode, ETestMode,
          (IdentityRange<OrvanelCommon::ETestMode, ETestMode>(0, 12)))
ORV_TABLE(SipStatusTable, OrvanelCommon::SipStatus, SipStatus,
          Make<OrvanelCommon::SipStatus, SipStatus>({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}))
ORV_TABLE(CallActionOnBusyAbonentTable, OrvanelCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent,
          Identity<OrvanelCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>({0, 1}))
ORV_TABLE(FreeChannelSlotTypeTable, OrvanelCommon::FreeChannelSlotType, EFreeChannelSlotType,
          Make<OrvanelCommon::FreeChannelSlotType, EFreeChannelSlotType>({{0, 1}, {1, 0}, {2, 2}}))

// Intercom connections and the abonents in them
ORV_TABLE(IntercomConnectionTypeTable, OrvanelCommon::IntercomConnectionType, IntercomConnectionType,
          Identity<OrvanelCommon::IntercomConnectionType, IntercomConnectionType>({0, 1}))
ORV_TABLE(IntercomCommutationTypeTable, OrvanelCommon::IntercomCommutationType, IntercomCommutationType,
          Identity<OrvanelCommon::IntercomCommutationType, IntercomCommutationType>({0, 1}))
ORV_TABLE(IntercomConnectionSubtypeTable, OrvanelCommon::ConnectionSubtype, IntercomConnectionSubtype,
          (IdentityRange<OrvanelCommon::ConnectionSubtype, IntercomConnectionSubtype>(0, 4)))
ORV_TABLE(SourceTransmissionModeTable, OrvanelCommon::SourceTransmissionMode, SourceTransmissionMode,
          Identity<OrvanelCommon::SourceTransmissionMode, SourceTransmissionMode>({0, 1}))
ORV_TABLE(TelHybridConferenceModeTable, OrvanelCommon::OffOn, TelHybridConferenceMode,
          Identity<OrvanelCommon::OffOn, TelHybridConferenceMode>({0, 1}))
ORV_TABLE(TelephoneHybridCallAutoHangupTable, OrvanelCommon::OffOn, TelephoneHybridCallAutoHangup,
          Identity<OrvanelCommon::OffOn, TelephoneHybridCallAutoHangup>({0, 1}))
// The interface begins with Undefined and swaps OffTapDialog and
// OffListenDialog.
ORV_TABLE(IntercomOperationModeTable, OrvanelCommon::IntercomOperationMode, IntercomOperationMode,
          Make<OrvanelCommon::IntercomOperationMode, IntercomOperationMode>(
              {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {6, 6},   {5, 7},   {7, 8},   {8, 9},   {9, 10},
               {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}}))
ORV_TABLE(AbonentTypeTable, OrvanelCommon::AbonentType, AbonentType,
          Identity<OrvanelCommon::AbonentType, AbonentType>({0, 1}))
ORV_TABLE(IntercomConnectionStateTable, OrvanelCommon::IntercomConnectionState, IntercomConnectionState,
          Make<OrvanelCommon::IntercomConnectionState, IntercomConnectionState>(
              {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 240, 0))
ORV_TABLE(IntercomIoModeTable, OrvanelCommon::IntercomIoMode, IntercomIoMode,
          Identity<OrvanelCommon::IntercomIoMode, IntercomIoMode>({0, 1, 2}))
ORV_TABLE(IntercomRoleTable, OrvanelCommon::IntercomRole, IntercomRole,
          (IdentityRange<OrvanelCommon::IntercomRole, IntercomRole>(0, 11)))
// Both ways an unknown mode is Unavailable (3).
ORV_TABLE(IntercomSpeakControlModeTable, OrvanelCommon::IntercomSpeakControlMode, IntercomSpeakControlMode,
          Identity<OrvanelCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>({0, 1, 2, 3}, 3, 3))
ORV_TABLE(IntercomStateControlModeTable, OrvanelCommon::IntercomStateControlMode, IntercomStateControlMode,
          Identity<OrvanelCommon::IntercomStateControlMode, IntercomStateControlMode>({0, 1}))
ORV_TABLE(IntercomTapModeTable, OrvanelCommon::IntercomTapMode, IntercomTapMode,
          Make<OrvanelCommon::IntercomTapMode, IntercomTapMode>({{1, 0}, {2, 1}, {3, 2}, {5, 3}, {7, 4}}))
ORV_TABLE(IntercomVoxModeTable, OrvanelCommon::IntercomVoxMode, IntercomVoxMode,
          Make<OrvanelCommon::IntercomVoxMode, IntercomVoxMode>(
              {{512, 0}, {768, 1}, {513, 2}, {769, 3}, {516, 4}, {772, 5}}))
// EditInGain (1) and EditOutGain (2) are not offered in the interface.
ORV_TABLE(ConnectionSpecialAbilityTable, OrvanelCommon::EConnectionSpecialAbility, EConnectionSpecialAbility,
          Make<OrvanelCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>(
              {{0, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}}))
ORV_TABLE(PflTypeTable, OrvanelCommon::PflType, PflType, (IdentityRange<OrvanelCommon::PflType, PflType>(0, 9)))

// Users, automation, logs and diagnostics
ORV_TABLE(UserRoleTable, OrvanelCommon::UserRole, UserRole, Identity<OrvanelCommon::UserRole, UserRole>({0, 1, 3, 2}))
ORV_TABLE(UiLanguageTable, OrvanelCommon::UiLanguage, UiLanguage,
          Identity<OrvanelCommon::UiLanguage, UiLanguage>({0, 1}))
ORV_TABLE(UserValueTable, OrvanelCommon::UserValue, UserValue,
          Make<OrvanelCommon::UserValue, UserValue>({{-1, 0}, {0, 1}, {1, 2}}))
// The interface's UiDeviceId (11) has no twin; Message is 11 here, 12 there.
ORV_TABLE(AutomationParameterTypeTable, OrvanelCommon::AutomationParamType, AutomationParameterType,
          Make<OrvanelCommon::AutomationParamType, AutomationParameterType>(
              {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 12}}))
ORV_TABLE(AutomatonTypeTable, OrvanelCommon::AutomatonType, AutomatonType,
          Identity<OrvanelCommon::AutomatonType, AutomatonType>({0, 1}))
ORV_TABLE(AuditActionTypeTable, OrvanelCommon::IcomEventLogging::AuditActionType, EAuditActionType,
          (IdentityRange<OrvanelCommon::IcomEventLogging::AuditActionType, EAuditActionType>(0, 10)))
ORV_TABLE(AudioSpectrumAnalyzerWindowTypeTable, media::AudioSpectrumAnalyzerWindowType,
          AudioSpectrumAnalyzerWindowType,
          (IdentityRange<media::AudioSpectrumAnalyzerWindowType, AudioSpectrumAnalyzerWindowType>(0, 10)))
ORV_TABLE(DiagnosticTestTypeTable, RestApi::DiagnosticTestType, OrvAdmin::Ui::Diagnostic::ETestType,
          (IdentityRange<RestApi::DiagnosticTestType, OrvAdmin::Ui::Diagnostic::ETestType>(0, 22)))
ORV_TABLE(DiagnosticTestStateTable, RestApi::DiagnosticTestState, OrvAdmin::Ui::Diagnostic::ETestState,
          (IdentityRange<RestApi::DiagnosticTestState, OrvAdmin::Ui::Diagnostic::ETestState>(0, 5)))
ORV_TABLE(SinusDetectorCheckStateTable, std::int32_t, OrvAdmin::Ui::Diagnostic::ESinusDetectorCheckState,
          (IdentityRange<std::int32_t, OrvAdmin::Ui::Diagnostic::ESinusDetectorCheckState>(0, 5)))

// Servers and the application
ORV_TABLE(ServerRedundancyRoleTable, Redundancy::ServerRole, ServerRedundancyRole,
          Identity<Redundancy::ServerRole, ServerRedundancyRole>({0, 1}))
ORV_TABLE(ServerRedundancyStateTable, Redundancy::OperationState, ServerRedundancyState,
          Identity<Redundancy::OperationState, ServerRedundancyState>({0, 1, 2}))
ORV_TABLE(ServerRunningModeTable, Redundancy::OperationMode, ServerRunningMode,
          Identity<Redundancy::OperationMode, ServerRunningMode>({0, 1, 2}))
ORV_TABLE(RedundancyConnectionStateTable, Redundancy::ConnectionState, RedundancyConnectionState,
          Identity<Redundancy::ConnectionState, RedundancyConnectionState>({0, 1, 2, 3}))
ORV_TABLE(QtQuickBackendTable, std::int32_t, QtQuickBackend,
          Make<std::int32_t, QtQuickBackend>({{0, 0}, {1, 1}, {3, 2}, {4, 3}, {8, 4}}))

// Inside the user interface
ORV_TABLE(IntercomIoModeTextTable, QString, IntercomIoMode,
          Table<QString, IntercomIoMode>({{QStringLiteral("Io"), IntercomIoMode::Io},
                                          {QStringLiteral("In"), IntercomIoMode::In},
                                          {QStringLiteral("Out"), IntercomIoMode::Out}}))

// The administrator's views
ORV_TABLE(MetricsValidationTable, metrics::ValidationState, OrvAdmin::Ui::MetricsValidationType,
          (Make<metrics::ValidationState, OrvAdmin::Ui::MetricsValidationType>({{1, 1}, {2, 2}})))
ORV_TABLE(AirSwitchModeTable, OrvanelCommon::ManualAuto, TelephoneHybridAirSwitchMode,
          Make<OrvanelCommon::ManualAuto, TelephoneHybridAirSwitchMode>({{1, 1}}))

#undef ORV_TABLE

std::int32_t GraphicsApiForBackend(QtQuickBackend backend)
{
    const std::int32_t api = QtQuickBackendTable().Find(backend);
#if defined(_WIN32)
    return api;
#else
    // Direct3D exists only on Windows, and this toolkit version does not
    // number Direct3D 12 at all.
    return api == kGraphicsApiDirect3D11 || api == kGraphicsApiDirect3D12 ? kGraphicsApiUnknown : api;
#endif
}
} // namespace OrvanelCommon::Ui
