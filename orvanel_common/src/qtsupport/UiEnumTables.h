#pragma once
// The start-up tables between the system's own enumerations (records,
// protocol messages, settings) and their twins in the user interface.
// Convert goes from the system's value to the interface's (building an entry
// or a view from a record), Find back (an edit becoming a request or a
// setting). A value without a pair gives the table's default: 0 unless the
// table says otherwise. Where the two numberings agree, the table still
// decides which values pass.

#include "core/EnumStringMap.h"
#include "qtsupport/UiEnums.h"

#include "brain/Redundancy.h"
#include "dsp/ResamplerType.h"
#include "formats/CodecType.h"
#include "intercom/AudioIoMode.h"
#include "intercom/AuditActionType.h"
#include "intercom/BoardTypes.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DectTypes.h"
#include "intercom/DeviceAudioDefaults.h"
#include "intercom/DeviceConnectionState.h"
#include "intercom/DeviceType.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/MediaServiceType.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/SipTypes.h"
#include "intercom/SlotAssignment.h"
#include "intercom/TestMode.h"
#include "intercom/TrunkTypes.h"
#include "metrics/ValidationState.h"
#include "rest_api/Abonent.h"
#include "rest_api/AudioSpectrumAnalyzerWindowType.h"
#include "rest_api/AutomationTypes.h"
#include "rest_api/ConnectionKinds.h"
#include "rest_api/DiagnosticTestTypes.h"
#include "rest_api/GpioData.h"
#include "rest_api/UiLanguage.h"
#include "intercom/UserRoleTexts.h"
#include "rtp/RtpStreamParams.h"

#include <QtCore/QString>

#include <cstdint>

namespace RestApi
{
// The VX-601 stream mode of the panel records (Default 0, Program 1),
// declared here alone: the tables' users need not include the panel
// records.
enum class DeviceStreamMode : std::int32_t;
} // namespace RestApi

namespace OrvanelCommon::Ui
{
template <class A, class B> using Table = EnumTable<A, B>;

// Devices and their settings
const Table<OrvanelCommon::DeviceType, DeviceType>& DeviceTypeTable();
const Table<OrvanelCommon::DeviceConnectionState, DeviceConnectionState>& DeviceConnectionStateTable();
// A device's RTP stream state travels as a plain number (-1 to 2).
const Table<std::int32_t, RtpStreamState>& RtpStreamStateTable();
const Table<media::CodecType, AudioCodecType>& AudioCodecTypeTable();
const Table<dsp::ResamplerType, AudioResamplerType>& AudioResamplerTypeTable();
const Table<OrvanelCommon::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>& RtpPayloadProtocolVersionTable();
const Table<Orvanel::Core::StreamingProtocol, StreamingProtocol>& StreamingProtocolTable();
const Table<Orvanel::Core::StretchBufferType, StretchBufferType>& StretchBufferTypeTable();
// The Opus library's own constants (application, bandwidth, frame duration).
const Table<std::int32_t, OpusAppType>& OpusAppTypeTable();
const Table<std::int32_t, OpusBandwidth>& OpusBandwidthTable();
const Table<std::int32_t, OpusFrameSize>& OpusFrameSizeTable();
const Table<OrvanelCommon::MediaServiceType, MerivoServiceType>& MerivoServiceTypeTable();
const Table<OrvanelCommon::Vx604BoardType, Vx604BoardType>& Vx604BoardTypeTable();
const Table<OrvanelCommon::Vx604MicBoardGainAdjustingMode, Vx604MicBoardGainAdjustingMode>&
Vx604MicBoardGainAdjustingModeTable();
const Table<OrvanelCommon::DectRegistrationMode, DectRegistrationMode>& DectRegistrationModeTable();
const Table<OrvanelCommon::DectCtrlType, DectCtrlType>& DectCtrlTypeTable();
const Table<OrvanelCommon::DectAbonentType, DectAbonentType>& DectAbonentTypeTable();
const Table<RestApi::DeviceStreamMode, Vx601Mode>& Vx601ModeTable();
const Table<OrvanelCommon::TrunkOperationMode, TrunkOperationMode>& TrunkOperationModeTable();
const Table<OrvanelCommon::TrunkRole, TrunkRole>& TrunkRoleTable();
const Table<OrvanelCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>&
IncomingConnectionIndicationTable();
const Table<OrvanelCommon::DeviceClass, Vx6xxDeviceClass>& DeviceClassTable();
const Table<OrvanelCommon::EPageSwitchingMode, EPageSwitchingMode>& PageSwitchingModeTable();
const Table<OrvanelCommon::EVx6xxIsolatedPageMode, EVx6xxIsolatedPageMode>& IsolatedPageModeTable();
const Table<OrvanelCommon::TapControlMode, CommutatorTapControlMode>& TapControlModeTable();

// Abonents
const Table<OrvanelCommon::AudioIoMode, AudioIoMode>& AudioIoModeTable();
const Table<OrvanelCommon::NsLevel, NoiseReductionLevel>& NoiseReductionLevelTable();
const Table<OrvanelCommon::IntercomTapMode, ServiceTapMode>& ServiceTapModeTable();
const Table<OrvanelCommon::ETestMode, ETestMode>& TestModeTable();
const Table<OrvanelCommon::SipStatus, SipStatus>& SipStatusTable();
const Table<OrvanelCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>& CallActionOnBusyAbonentTable();
const Table<OrvanelCommon::FreeChannelSlotType, EFreeChannelSlotType>& FreeChannelSlotTypeTable();

// Intercom connections and the abonents in them
const Table<OrvanelCommon::IntercomConnectionType, IntercomConnectionType>& IntercomConnectionTypeTable();
const Table<OrvanelCommon::IntercomCommutationType, IntercomCommutationType>& IntercomCommutationTypeTable();
const Table<OrvanelCommon::ConnectionSubtype, IntercomConnectionSubtype>& IntercomConnectionSubtypeTable();
const Table<OrvanelCommon::SourceTransmissionMode, SourceTransmissionMode>& SourceTransmissionModeTable();
const Table<OrvanelCommon::OffOn, TelHybridConferenceMode>& TelHybridConferenceModeTable();
const Table<OrvanelCommon::OffOn, TelephoneHybridCallAutoHangup>& TelephoneHybridCallAutoHangupTable();
const Table<OrvanelCommon::IntercomOperationMode, IntercomOperationMode>& IntercomOperationModeTable();
const Table<OrvanelCommon::AbonentType, AbonentType>& AbonentTypeTable();
// Disabled (240) has no twin: it converts to Undefined and Undefined back to
// Disabled.
const Table<OrvanelCommon::IntercomConnectionState, IntercomConnectionState>& IntercomConnectionStateTable();
const Table<OrvanelCommon::IntercomIoMode, IntercomIoMode>& IntercomIoModeTable();
const Table<OrvanelCommon::IntercomRole, IntercomRole>& IntercomRoleTable();
const Table<OrvanelCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>& IntercomSpeakControlModeTable();
const Table<OrvanelCommon::IntercomStateControlMode, IntercomStateControlMode>& IntercomStateControlModeTable();
const Table<OrvanelCommon::IntercomTapMode, IntercomTapMode>& IntercomTapModeTable();
const Table<OrvanelCommon::IntercomVoxMode, IntercomVoxMode>& IntercomVoxModeTable();
const Table<OrvanelCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>& ConnectionSpecialAbilityTable();
const Table<OrvanelCommon::PflType, PflType>& PflTypeTable();

// Users, automation, logs and diagnostics
const Table<OrvanelCommon::UserRole, UserRole>& UserRoleTable();
const Table<OrvanelCommon::UiLanguage, UiLanguage>& UiLanguageTable();
const Table<OrvanelCommon::UserValue, UserValue>& UserValueTable();
const Table<OrvanelCommon::AutomationParamType, AutomationParameterType>& AutomationParameterTypeTable();
const Table<OrvanelCommon::AutomatonType, AutomatonType>& AutomatonTypeTable();
const Table<OrvanelCommon::IcomEventLogging::AuditActionType, EAuditActionType>& AuditActionTypeTable();
const Table<media::AudioSpectrumAnalyzerWindowType, AudioSpectrumAnalyzerWindowType>&
AudioSpectrumAnalyzerWindowTypeTable();
const Table<RestApi::DiagnosticTestType, OrvAdmin::Ui::Diagnostic::ETestType>& DiagnosticTestTypeTable();
const Table<RestApi::DiagnosticTestState, OrvAdmin::Ui::Diagnostic::ETestState>& DiagnosticTestStateTable();
// The sine detector's check state travels as a plain number (0 to 5).
const Table<std::int32_t, OrvAdmin::Ui::Diagnostic::ESinusDetectorCheckState>& SinusDetectorCheckStateTable();

// Servers and the application
const Table<Redundancy::ServerRole, ServerRedundancyRole>& ServerRedundancyRoleTable();
const Table<Redundancy::OperationState, ServerRedundancyState>& ServerRedundancyStateTable();
const Table<Redundancy::OperationMode, ServerRunningMode>& ServerRunningModeTable();
const Table<Redundancy::ConnectionState, RedundancyConnectionState>& RedundancyConnectionStateTable();
// The scene graph's graphics interfaces by their numbers in the toolkit's
// renderer interface (Unknown 0, Software 1, OpenGL 3, Direct3D 11 4, and
// 8 for Direct3D 12, which this toolkit version does not number).
const Table<std::int32_t, QtQuickBackend>& QtQuickBackendTable();
// The graphics interface to start the scene graph with for a saved choice:
// a choice this platform cannot run (Direct3D) falls back to 0, the
// platform's default interface, instead of failing at start-up.
std::int32_t GraphicsApiForBackend(QtQuickBackend backend);

// Inside the user interface: a slot node's input/output text ("Io", "In",
// "Out"); the empty text for a mode without one.
const Table<QString, IntercomIoMode>& IntercomIoModeTextTable();

// The administrator's views
// A metric's validation level to the mark its view shows (Ok for a level
// without a pair; a metric without a verdict shows None, decided by the
// caller).
const Table<metrics::ValidationState, OrvAdmin::Ui::MetricsValidationType>& MetricsValidationTable();
// The telephone-hybrid air switch mode of a connection record: only Auto
// (1) passes, everything else is Manual.
const Table<OrvanelCommon::ManualAuto, TelephoneHybridAirSwitchMode>& AirSwitchModeTable();
} // namespace OrvanelCommon::Ui
