// Display texts of the common enumerations: every key of each method's
// enumeration plus a number outside it, read through QML as the views call
// them; the static forms give the singleton's texts; the Russian catalogue.

#include "qtsupport/EnumConvert.h"
#include "qtsupport/Helper.h"
#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;

// One line of the table that drives both the English and the Russian test. The names are plain
// strings resolved at run time, so the compiler does not notice a misspelt one; the tests do.
struct MethodRow
{
    // The method as QML calls it. JavaScript looks it up by this exact spelling, so capitals
    // count: SourceTransmissionModeToStr begins with a capital letter, unlike its neighbours.
    const char* method;
    // Looked up by name in the meta-object of the OrvanelCommon::Ui namespace, which supplies the
    // keys and their numbers. The table therefore holds no enumeration values, and renumbering an
    // enumeration needs no change here.
    const char* enumeration;
    // Key -> English text; keys not listed have an empty text.
    std::map<std::string, QString> texts;
    // The static form, where there is one.
    std::function<QString(int)> staticForm;
};

// The expected texts, built once on first use and shared by the tests as a constant reference.
// They are the English source texts, which stay the same whatever translator is installed, so the
// Russian test can use them as keys into the catalogue. A row added or removed also changes the
// number the English test expects.
const std::vector<MethodRow>& Methods()
{
    static const std::vector<MethodRow> rows = {
        {"deviceConnectionStateToStr", "DeviceConnectionState", {{"NotConfigured", QStringLiteral("Not configured")}, {"Disconnected", QStringLiteral("Disconnected")}, {"Connected", QStringLiteral("Connected")}}, [](int v) { return EnumConvert::DeviceConnectionStateToStr(static_cast<DeviceConnectionState>(v)); }},
        {"dectRegistrationModeToStr", "DectRegistrationMode", {{"Roaming", QStringLiteral("Roaming")}, {"Direct", QStringLiteral("Direct")}}, nullptr},
        {"abonentTypeToStr", "AbonentType", {{"Abonent", QStringLiteral("Abonent")}, {"Group", QStringLiteral("Group")}}, [](int v) { return EnumConvert::AbonentTypeToStr(static_cast<AbonentType>(v)); }},
        {"abonentCellTypeToStr", "AbonentCellType", {{"Regular", QStringLiteral("Regular")}, {"Enforced", QStringLiteral("Enforced")}, {"PreAssigned", QStringLiteral("PreAssigned")}}, nullptr},
        {"intercomConnectionStateToStr", "IntercomConnectionState", {{"Undefined", QStringLiteral("Undefined")}, {"Off", QStringLiteral("Off")}, {"Listen", QStringLiteral("Listen")}, {"Speak", QStringLiteral("Speak")}, {"Dialog", QStringLiteral("Dialog")}, {"Tap", QStringLiteral("Tap")}}, [](int v) { return EnumConvert::IntercomConnectionStateToStr(static_cast<IntercomConnectionState>(v)); }},
        {"intercomIoModeToStr", "IntercomIoMode", {{"Io", QStringLiteral("Dialog")}, {"In", QStringLiteral("Talk")}, {"Out", QStringLiteral("Listen")}}, [](int v) { return EnumConvert::IntercomIoModeToStr(static_cast<IntercomIoMode>(v)); }},
        {"intercomNetworkStatusToStr", "IntercomNetworkStatus", {{"NetDisconnected", QStringLiteral("Disconnected")}, {"NetConnected", QStringLiteral("Connected")}}, nullptr},
        {"intercomPartnerCaptToStr", "IntercomPartnerCaps", {{"WithControl", QStringLiteral("With control")}, {"WithoutControl", QStringLiteral("Without control")}}, nullptr},
        {"intercomOperationModeToStr", "IntercomOperationMode", {{"Undefined", QStringLiteral("Undefined")}, {"Any", QStringLiteral("Any")}, {"Vox", QStringLiteral("VOX")}, {"ListenTap", QStringLiteral("Tap")}, {"ListenDialog", QStringLiteral("Dialog")}, {"ListenTapDialog", QStringLiteral("Dialog (T)")}, {"OffTapDialog", QStringLiteral("Dialog (MT)")}, {"OffListenDialog", QStringLiteral("Dialog (M)")}, {"OffListen", QStringLiteral("Listen (M)")}, {"OffSpeak", QStringLiteral("Speak (M)")}, {"OffDialog", QStringLiteral("Dialog (TH)")}, {"OffTap", QStringLiteral("Tap (M)")}, {"ForcedOff", QStringLiteral("Off")}, {"ForcedListen", QStringLiteral("Listen (F)")}, {"ForcedTap", QStringLiteral("Tap (F)")}, {"ForcedSpeak", QStringLiteral("Speak (F)")}, {"ForcedDialog", QStringLiteral("Dialog (F)")}, {"IndependentDialog", QStringLiteral("Dialog (I)")}, {"IndependentTapDialog", QStringLiteral("Dialog (IT)")}}, [](int v) { return EnumConvert::IntercomOperationModeToStr(static_cast<IntercomOperationMode>(v)); }},
        {"intercomOperationModeCommentToStr", "IntercomOperationModeComment", {{"WithTap", QStringLiteral("with Tap")}, {"Mutable", QStringLiteral("Mutable")}, {"MutableWithTap", QStringLiteral("Mutable with Tap")}, {"Forced", QStringLiteral("Forced")}, {"TelephoneHybrid", QStringLiteral("Telephone Hybrid")}}, nullptr},
        {"intercomRoleToStr", "IntercomRole", {{"Default", QStringLiteral("Participant")}, {"Master", QStringLiteral("Master")}, {"Program", QStringLiteral("Program")}, {"ReplicationMaster", QStringLiteral("Replication Master")}, {"TelephoneHybridAir", QStringLiteral("Telephone Hybrid")}, {"Assistant", QStringLiteral("Assistant")}, {"Reporter", QStringLiteral("Reporter")}, {"InGroupSource", QStringLiteral("InGroupSource")}, {"InGroupDestination", QStringLiteral("InGroupDestination")}, {"InGroupExternal", QStringLiteral("InGroupExternal")}, {"InGroupOut", QStringLiteral("InGroupOut")}, {"InGroupMaster", QStringLiteral("InGroupMaster")}}, [](int v) { return EnumConvert::IntercomRoleToStr(static_cast<IntercomRole>(v)); }},
        {"intercomTapModeToStr", "IntercomTapMode", {{"TapIn", QStringLiteral("Input")}, {"TapOut", QStringLiteral("Output")}, {"TapAbonent", QStringLiteral("Abonent")}, {"TapDeviceIn", QStringLiteral("Microphone")}, {"TapDevice", QStringLiteral("Device")}}, [](int v) { return EnumConvert::IntercomTapModeToStr(static_cast<IntercomTapMode>(v)); }},
        {"serviceTapModeToStr", "ServiceTapMode", {{"Disabled", QStringLiteral("Disabled")}, {"TapIn", QStringLiteral("Input")}, {"TapOut", QStringLiteral("Output")}, {"TapAbonent", QStringLiteral("Abonent")}, {"TapDevice", QStringLiteral("Device")}}, [](int v) { return EnumConvert::ServiceTapModeToStr(static_cast<ServiceTapMode>(v)); }},
        {"intercomVoxModeToStr", "IntercomVoxMode", {{"OffSpeak", QStringLiteral("Off-Speak")}, {"OffDialog", QStringLiteral("Off-Dialog")}, {"ListenSpeak", QStringLiteral("Listen-Speak")}, {"ListenDialog", QStringLiteral("Listen-Dialog")}, {"TapSpeak", QStringLiteral("Tap-Speak")}, {"TapDialog", QStringLiteral("Tap-Dialog")}}, [](int v) { return EnumConvert::IntercomVoxModeToStr(static_cast<IntercomVoxMode>(v)); }},
        {"eFreeChannelTypeToStr", "EFreeChannelSlotType", {{"Permanent", QStringLiteral("Permanent")}, {"Temporary", QStringLiteral("Temporary")}, {"Invisible", QStringLiteral("Invisible")}}, [](int v) { return EnumConvert::EFreeChannelTypeToStr(static_cast<EFreeChannelSlotType>(v)); }},
        {"intercomSpeakControlModeToStr", "IntercomSpeakControlMode", {{"Auto", QStringLiteral("Auto")}, {"Click", QStringLiteral("Click")}, {"Hold", QStringLiteral("Hold")}}, [](int v) { return EnumConvert::IntercomSpeakControlModeToStr(static_cast<IntercomSpeakControlMode>(v)); }},
        {"intercomStateControlModeToStr", "IntercomStateControlMode", {{"Classic", QStringLiteral("Classic")}, {"Cycle", QStringLiteral("Cycle")}}, [](int v) { return EnumConvert::IntercomStateControlModeToStr(static_cast<IntercomStateControlMode>(v)); }},
        {"intercomConnectionTypeToStr", "IntercomConnectionType", {{"PartnerConnection", QStringLiteral("Partner Connection")}, {"GroupConnection", QStringLiteral("Group")}}, [](int v) { return EnumConvert::IntercomConnectionTypeToStr(static_cast<IntercomConnectionType>(v)); }},
        {"intercomCommutationTypeToStr", "IntercomCommutationType", {{"Admin", QStringLiteral("Admin")}, {"Intercom", QStringLiteral("Intercom")}}, [](int v) { return EnumConvert::IntercomCommutationTypeToStr(static_cast<IntercomCommutationType>(v)); }},
        {"deviceTypeToStr", "DeviceType", {{"None", QStringLiteral("None")}, {"VX604", QStringLiteral("VX-604")}, {"Desktop", QStringLiteral("Abonent")}, {"VX601", QStringLiteral("VX-601")}, {"VX602", QStringLiteral("VX-602")}, {"VX603", QStringLiteral("VX-603")}, {"VX603BP", QStringLiteral("VX-603 Belt Pack")}, {"VX605", QStringLiteral("VX-605")}, {"VX608", QStringLiteral("VX-608")}, {"VX610", QStringLiteral("VX-610")}, {"VX612", QStringLiteral("VX-612")}, {"VX616", QStringLiteral("VX-616")}, {"VX616S", QStringLiteral("VX-616S")}, {"VX620", QStringLiteral("VX-620")}, {"VX624", QStringLiteral("VX-624")}, {"VX632", QStringLiteral("VX-632")}, {"VX640", QStringLiteral("VX-640")}, {"VX640T", QStringLiteral("VX-640T")}, {"SipProxy", QStringLiteral("SIP proxy")}, {"Trunk", QStringLiteral("Trunk")}, {"Ingest", QStringLiteral("Ingest")}, {"Virtual", QStringLiteral("Virtual device")}, {"DECT", QStringLiteral("DECT")}, {"VX607", QStringLiteral("VX-607")}, {"Merivo", QStringLiteral("Merivo")}}, [](int v) { return EnumConvert::DeviceTypeToStr(static_cast<DeviceType>(v)); }},
        {"sipStatusToStr", "SipStatus", {{"None", QStringLiteral("None")}, {"Disabled", QStringLiteral("Disabled")}, {"SipRegError", QStringLiteral("Registration error")}, {"Online", QStringLiteral("Online")}, {"Connecting", QStringLiteral("Connecting")}, {"Conversation", QStringLiteral("Conversation")}}, nullptr},
        {"systemNameToStr", "SystemName", {{"Undefined", QStringLiteral("Undefined")}, {"Windows", QStringLiteral("Windows")}, {"Linux", QStringLiteral("Linux")}, {"FreeBSD", QStringLiteral("FreeBSD")}, {"macOS", QStringLiteral("macOS")}, {"iOS", QStringLiteral("iOS")}, {"Android", QStringLiteral("Android")}}, nullptr},
        {"serverRoleToStr", "ServerRedundancyRole", {{"A", QStringLiteral("A")}, {"B", QStringLiteral("B")}}, [](int v) { return EnumConvert::ServerRoleToStr(static_cast<ServerRedundancyRole>(v)); }},
        {"serverStateToStr", "ServerRedundancyState", {{"Inactive", QStringLiteral("Inactive")}, {"Standby", QStringLiteral("Standby")}, {"Active", QStringLiteral("Active")}}, nullptr},
        {"redundancyConnectionStateToStr", "RedundancyConnectionState", {{"Disconnected", QStringLiteral("Disconnected")}, {"ConnectSent", QStringLiteral("ConnectSent")}, {"WaitConnect", QStringLiteral("WaitConnect")}, {"Connected", QStringLiteral("Connected")}}, nullptr},
        {"streamingProtocolToStr", "StreamingProtocol", {{"RtpOverUdp", QStringLiteral("UDP")}, {"RtpOverTcp", QStringLiteral("TCP")}}, nullptr},
        {"callActionOnBusyAbonentToStr", "CallActionOnBusyAbonent", {{"Join", QStringLiteral("Join")}, {"Reject", QStringLiteral("Reject")}}, nullptr},
        {"dectAbonentTypeToStr", "DectAbonentType", {{"Unit", QStringLiteral("Unit")}, {"Router", QStringLiteral("Router")}}, [](int v) { return EnumConvert::DectAbonentTypeToStr(static_cast<DectAbonentType>(v)); }},
        {"dectCtrlTypeToStr", "DectCtrlType", {{"DECT_606", QStringLiteral("VX606")}, {"DECT_606M", QStringLiteral("VX606M")}, {"DECT_606M2", QStringLiteral("VX606M2")}}, [](int v) { return EnumConvert::DectCtrlTypeToStr(static_cast<DectCtrlType>(v)); }},
        {"audioIoModeToStr", "AudioIoMode", {{"Default", QStringLiteral("Default")}, {"MonoIo", QStringLiteral("Mono In/Out")}, {"MonoIn", QStringLiteral("Mono In")}, {"MonoOut", QStringLiteral("Mono Out")}, {"StereoIo", QStringLiteral("Stereo In/Out")}, {"StereoIn", QStringLiteral("Stereo In")}, {"StereoOut", QStringLiteral("Stereo Out")}}, nullptr},
        {"interfaceLanguageToStr", "UiLanguage", {{"en_US", QStringLiteral("English")}, {"ru_RU", QStringLiteral("Russian")}}, nullptr},
        {"noiseReductionLevelToStr", "NoiseReductionLevel", {{"Low", QStringLiteral("Low")}, {"Moderate", QStringLiteral("Moderate")}, {"High", QStringLiteral("High")}, {"VeryHigh", QStringLiteral("VeryHigh")}}, nullptr},
        {"connectionSpecialAbilityToStr", "EConnectionSpecialAbility", {{"CallPreDefinedNumber", QStringLiteral("Telephone book")}, {"OnAir", QStringLiteral("On air")}, {"OffAir", QStringLiteral("Off air")}, {"HangUp", QStringLiteral("Hang up")}, {"CallAnyNumber", QStringLiteral("Call any number")}, {"AllowingOffPartner", QStringLiteral("Allowing to off partner")}, {"DialAdditionalNumber", QStringLiteral("Dial additional number")}, {"SetSpeakControlMode", QStringLiteral("Speak control mode")}}, [](int v) { return EnumConvert::ConnectionSpecialAbilityToStr(static_cast<EConnectionSpecialAbility>(v)); }},
        {"serverRunningModeToStr", "ServerRunningMode", {{"Offline", QStringLiteral("Offline")}, {"Standalone", QStringLiteral("Standalone")}, {"Redundancy", QStringLiteral("Redundancy")}}, [](int v) { return EnumConvert::ServerRunningModeToStr(static_cast<ServerRunningMode>(v)); }},
        {"userRoleToStr", "UserRole", {{"Abonent", QStringLiteral("Abonent")}, {"Operator", QStringLiteral("Operator")}, {"Coordinator", QStringLiteral("Coordinator")}, {"Admin", QStringLiteral("Administrator")}}, [](int v) { return EnumConvert::UserRoleToStr(static_cast<UserRole>(v)); }},
        {"pageSwitchingModeToStr", "EPageSwitchingMode", {{"Cycle", QStringLiteral("Cycle")}, {"Shift", QStringLiteral("Shift")}, {"Combined", QStringLiteral("Combined")}}, nullptr},
        {"isolatedPageModeToStr", "EVx6xxIsolatedPageMode", {{"None", QStringLiteral("None")}, {"SwitchSelfConnectionStateToDefault", QStringLiteral("Turn off conversations")}, {"SwitchPartnerIgnoringStateInConnections", QStringLiteral("Profile mode")}}, nullptr},
        {"stretchBufferTypeToStr", "StretchBufferType", {{"Default", QStringLiteral("Default")}, {"Channels", QStringLiteral("Channels")}, {"Soxr", QStringLiteral("Soxr")}, {"Bypass", QStringLiteral("Bypass")}}, [](int v) { return EnumConvert::StretchBufferTypeToStr(static_cast<StretchBufferType>(v)); }},
        {"userValueToStr", "UserValue", {{"Undefined", QStringLiteral("Without fixation")}, {"False", QStringLiteral("Fixation OFF")}, {"True", QStringLiteral("Fixation ON")}}, nullptr},
        {"audioCodecTypeToStr", "AudioCodecType", {{"PCM16Fixed", QStringLiteral("PCM Fixed 16-bit")}, {"PCM24Fixed", QStringLiteral("PCM Fixed 24-bit")}, {"PCM32Fixed", QStringLiteral("PCM Fixed 32-bit")}, {"PCM32Float", QStringLiteral("PCM Float 32-bit")}, {"OPUS", QStringLiteral("Compressed (Opus)")}, {"CompressedPCM", QStringLiteral("Compressed (PCM)")}}, [](int v) { return EnumConvert::AudioCodecTypeToStr(static_cast<AudioCodecType>(v)); }},
        {"SourceTransmissionModeToStr", "SourceTransmissionMode", {{"Default", QStringLiteral("Direct")}, {"ToAll", QStringLiteral("ToAll")}}, nullptr},
        {"telHybridConferenceModeToStr", "TelHybridConferenceMode", {{"Off", QStringLiteral("Off")}, {"On", QStringLiteral("On")}}, nullptr},
        {"telHybridCallAutoHangupToStr", "TelephoneHybridCallAutoHangup", {{"Off", QStringLiteral("Off")}, {"On", QStringLiteral("On")}}, nullptr},
        {"telephoneHybridAirSwitchModeToStr", "TelephoneHybridAirSwitchMode", {{"Manual", QStringLiteral("Manual")}, {"Auto", QStringLiteral("Auto")}}, nullptr},
        {"automatonTypeToStr", "AutomatonType", {{"Full", QStringLiteral("Full")}, {"ConditionOperated", QStringLiteral("Condition operated")}}, [](int v) { return EnumConvert::AutomatonTypeToStr(static_cast<AutomatonType>(v)); }},
        {"intercomConnectionSubtypeToStr", "IntercomConnectionSubtype", {{"None", QStringLiteral("None")}, {"Multiabonent", QStringLiteral("Multiabonent")}, {"MultiabonentReferenced", QStringLiteral("Autogroup")}, {"Selector", QStringLiteral("Selector")}, {"Proxy", QStringLiteral("Proxy")}}, [](int v) { return EnumConvert::IntercomConnectionSubtypeToStr(static_cast<IntercomConnectionSubtype>(v)); }},
        {"audioResamplerTypeToStr", "AudioResamplerType", {{"ByPass", QStringLiteral("ByPass")}, {"Lin", QStringLiteral("Lin")}, {"Bez2", QStringLiteral("Bez2")}, {"Bez3", QStringLiteral("Bez3")}, {"Chb44", QStringLiteral("Chb44")}, {"Bez3f", QStringLiteral("Bez3f")}, {"Bez6", QStringLiteral("Bez6 (Recommended)")}, {"Lg6", QStringLiteral("Lg6")}, {"Soxr", QStringLiteral("Soxr")}}, nullptr},
        {"combinedTypeToStr", "CombinedVariableType", {{"DeviceEnabled", QStringLiteral("Device enabled")}, {"DeviceTitle", QStringLiteral("Device title")}, {"DeviceConnectionState", QStringLiteral("Device connection state")}, {"DeviceType", QStringLiteral("Device type")}, {"DeviceMicGain", QStringLiteral("Device mic gain")}, {"DeviceSpeakerGain", QStringLiteral("Device speaker gain")}, {"DeviceHeadsetMicGain", QStringLiteral("Device headset mic gain")}, {"DeviceHeadsetSpeakerGain", QStringLiteral("Device headset speaker gain")}, {"DeviceGPI", QStringLiteral("GPI")}, {"DeviceGPO", QStringLiteral("GPO")}, {"DeviceLifetime", QStringLiteral("Device lifetime")}, {"AbonentEnabled", QStringLiteral("Abonent enabled")}, {"AbonentTitle", QStringLiteral("Renaming")}, {"AbonentLifetime", QStringLiteral("Abonent lifetime")}, {"ConnectionTitle", QStringLiteral("Connection title")}, {"ConnectionCommutationType", QStringLiteral("Connection commutation type")}, {"ConnectionBlockState", QStringLiteral("Connection block state")}, {"ConnectionActivityState", QStringLiteral("Connection activity state")}, {"ConnectionAuthor", QStringLiteral("Connection author")}, {"ConnectionLifetime", QStringLiteral("Connection lifetime")}, {"InConnectionAbonentConnectState", QStringLiteral("InConnection abonent connect state")}, {"InConnectionAbonentOperationMode", QStringLiteral("InConnection abonent operation mode")}, {"InConnectionAbonentRole", QStringLiteral("InConnection abonent role")}, {"InConnectionAbonentSlot", QStringLiteral("InConnection abonent slot")}, {"InConnectionAbonentLifetime", QStringLiteral("InConnection abonent lifetime")}, {"InConnectionAbonentPartnerName", QStringLiteral("InConnection abonent partner name")}, {"InConnectionChannelMicGain", QStringLiteral("InConnection channel mic gain")}, {"InConnectionChannelSpeakerGain", QStringLiteral("InConnection channel speaker gain")}, {"ServerOperationState", QStringLiteral("Server operation state")}}, [](int v) { return EnumConvert::CombinedTypeToStr(static_cast<CombinedVariableType>(v)); }},
        {"opusAppTypeToStr", "OpusAppType", {{"Voip", QStringLiteral("VoIP")}, {"Audio", QStringLiteral("Audio")}, {"RestrictedDelay", QStringLiteral("Min Delay")}}, nullptr},
        {"opusFrameSizeToStr", "OpusFrameSize", {{"MS_2_5", QStringLiteral("2.5")}, {"MS_5", QStringLiteral("5")}, {"MS_10", QStringLiteral("10")}, {"MS_20", QStringLiteral("20")}, {"MS_40", QStringLiteral("40")}, {"MS_60", QStringLiteral("60")}, {"MS_80", QStringLiteral("80")}, {"MS_100", QStringLiteral("100")}, {"MS_120", QStringLiteral("120")}, {"Default", QStringLiteral("Default")}}, nullptr},
        {"opusBandwidthToStr", "OpusBandwidth", {{"NB", QStringLiteral("Narrow Band (4 kHz)")}, {"MB", QStringLiteral("Medium Band (6 kHz)")}, {"WB", QStringLiteral("Wide Band (8 kHz)")}, {"SWB", QStringLiteral("Super-wide Band (12kHz)")}, {"FB", QStringLiteral("Full Band (20kHz)")}}, nullptr},
        {"incomingConnectionIndicationToStr", "EIncomingConnectionIndication", {{"FlashingScreen", QStringLiteral("Flashing screen")}, {"FlashingIcon", QStringLiteral("Flashing icon")}, {"Off", QStringLiteral("Off")}}, nullptr},
        {"vx604BoardTypeToStr", "Vx604BoardType", {{"None", QStringLiteral("None")}, {"AES", QStringLiteral("AES")}, {"Analog", QStringLiteral("Analog")}, {"Dante", QStringLiteral("Dante")}, {"Dante_Ex", QStringLiteral("Dante_Ex")}, {"DECT", QStringLiteral("DECT")}, {"MIC", QStringLiteral("MIC")}}, [](int v) { return EnumConvert::Vx604BoardTypeToStr(static_cast<Vx604BoardType>(v)); }},
        {"audioSpectrumAnalyzerWindowTypeToStr", "AudioSpectrumAnalyzerWindowType", {{"NotUsed", QStringLiteral("NotUsed")}, {"Dirichlet", QStringLiteral("Dirichlet")}, {"Lanczos", QStringLiteral("Lanczos")}, {"Hanning", QStringLiteral("Hanning")}, {"Hamming", QStringLiteral("Hamming")}, {"Blackman", QStringLiteral("Blackman")}, {"Nuttall", QStringLiteral("Nuttall")}, {"BlackmanNuttall", QStringLiteral("BlackmanNuttall")}, {"BlackmanHarris", QStringLiteral("BlackmanHarris")}, {"FlatTop", QStringLiteral("FlatTop")}}, nullptr},
        {"trunkRoleToStr", "TrunkRole", {{"Master", QStringLiteral("Master")}, {"Partner", QStringLiteral("Partner")}, {"Unknown", QStringLiteral("Unknown")}}, nullptr},
        {"trunkOperationModeToStr", "TrunkOperationMode", {{"Conference", QStringLiteral("Conference")}, {"Proxy", QStringLiteral("Proxy")}}, [](int v) { return EnumConvert::TrunkOperationModeToStr(static_cast<TrunkOperationMode>(v)); }},
        {"auditActionTypeToStr", "EAuditActionType", {{"Authorization", QStringLiteral("Login")}, {"Logout", QStringLiteral("Logout")}, {"CreateUser", QStringLiteral("User creation")}, {"DeleteUser", QStringLiteral("User deletion")}, {"ChangeUserRole", QStringLiteral("User role change")}, {"ChangeUserName", QStringLiteral("User name change")}, {"ChangeUserPassword", QStringLiteral("User password change")}, {"ResetUserPassword", QStringLiteral("User password reset")}, {"AbonentEnableDBLogging", QStringLiteral("Abonent enabled DB logging")}, {"LoginDoppelgangerVx6xx", QStringLiteral("Login doppelganger VX6xx")}, {"NotAuditEvent", QStringLiteral("Not audit event")}}, [](int v) { return EnumConvert::AuditActionTypeToStr(static_cast<EAuditActionType>(v)); }},
        {"vx604MicBoardGainAdjustingModeToStr", "Vx604MicBoardGainAdjustingMode", {{"ImmediateGainUpdate", QStringLiteral("ImmediateGainUpdate")}, {"ZeroCrossingGainUpdate", QStringLiteral("ZeroCrossingGainUpdate")}}, nullptr},
        {"merivoServiceTypeToStr", "MerivoServiceType", {{"Undefined", QStringLiteral("Undefined")}, {"Logging", QStringLiteral("Logging")}, {"RtpProxy", QStringLiteral("Transcoder")}, {"SharedMem", QStringLiteral("ShMemGateway")}, {"SysAudio", QStringLiteral("SysAudioGateway")}, {"Orvanel", QStringLiteral("OrvanelGateway")}, {"HttpStreamer", QStringLiteral("HttpStreamer")}, {"VoiceRecognition", QStringLiteral("VoiceRecognition")}, {"Meter", QStringLiteral("Meter")}}, [](int v) { return EnumConvert::MerivoServiceTypeToStr(static_cast<MerivoServiceType>(v)); }},
        {"dbgLevelToStr", "DbgLevel", {{"NoLevel", QStringLiteral("No level")}, {"ErrorsOnly", QStringLiteral("0 Errors only")}, {"ObjsThreads", QStringLiteral("1 Objects threads")}, {"ConnStatus", QStringLiteral("2 Connection status")}, {"Statistics", QStringLiteral("3 Statistics")}, {"ProcDetails", QStringLiteral("4 Process details")}, {"Everything", QStringLiteral("5 Everything")}}, [](int v) { return EnumConvert::DbgLevelToStr(static_cast<DbgLevel>(v)); }},
        {"commutatorTapControlModeToStr", "CommutatorTapControlMode", {{"Auto", QStringLiteral("Auto")}, {"Click", QStringLiteral("Click")}, {"Hold", QStringLiteral("Hold")}}, nullptr},
        {"qtQuickBackendToStr", "QtQuickBackend", {{"Default", QStringLiteral("Default")}, {"Software", QStringLiteral("Software")}, {"OpenGL", QStringLiteral("OpenGL")}, {"Direct3D11", QStringLiteral("Direct3D11")}, {"Direct3D12", QStringLiteral("Direct3D12")}}, nullptr},
        {"windowBehaviorToStr", "WindowBehavior", {{"Ordinary", QStringLiteral("Ordinary")}, {"Modal", QStringLiteral("Modal")}, {"StaysOnTop", QStringLiteral("Always on top")}}, nullptr},
    };
    return rows;
}

// Gives each test its own QML engine and a small QML object, through which the conversion methods
// are called the way a view calls them: by name, with a plain number, from JavaScript. The static
// and singleton forms in C++ are called directly by the tests and do not need the fixture's
// members.
class EnumConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine has to exist first, because the helper object is created in it.
        m_engine = qttest::MakeEngine();
        // The object's one function takes a method's name and a list of numbers and returns the
        // list of texts. Finding the method with EnumConvert[method] lets a single function serve
        // every row of the table, and mapping the whole list needs just one call from C++ for each
        // row.
        m_scope = qttest::CreateFromQml(*m_engine, QStringLiteral(
            "import QtQml\nimport orvanel_common.gui as OrvCommonUi\n"
            "QtObject { function texts(method, values) { return values.map(v => OrvCommonUi.EnumConvert[method](v)); } }\n"));
        // A fatal failure in SetUp keeps googletest from running the test's body, so the tests can
        // use m_scope without checking it. This is where a QML import that does not load would
        // show up.
        ASSERT_TRUE(m_scope);
    }

    // The texts QML gets for `values`, in order.
    QStringList QmlTexts(const char* method, const QVariantList& values)
    {
        // Stays invalid if the call does not succeed, and toStringList then gives an empty list.
        // Callers must allow for that: the English test asserts the size before it indexes, the
        // Russian one reads with value(0).
        QVariant result;
        // A function written in QML without type annotations takes and returns QVariant on the C++
        // side, so the method's name and the list have to be wrapped in QVariant for invokeMethod
        // to find a matching signature.
        EXPECT_TRUE(QMetaObject::invokeMethod(m_scope.get(), "texts", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, QString::fromLatin1(method)), Q_ARG(QVariant, values)));
        return result.toStringList();
    }

    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine on purpose to keep: members are destroyed in reverse order, so the
    // QML object goes while its engine still exists.
    std::unique_ptr<QObject> m_scope;
};

// The enumeration's values in key order, then one number that is none of them.
QVariantList ValuesOf(const QMetaEnum& enumerator, std::vector<std::string>& keys)
{
    // Fills two lists in step: keys[i] names the value at position i. The keys are appended to the
    // caller's vector, so it must come in empty or the positions would no longer match. Two keys
    // that share a number both appear, and each is checked under its own name.
    QVariantList values;
    // Starts at 0, so an enumeration with no positive value still gives an outside number of 1000.
    int largest = 0;
    for (int i = 0; i < enumerator.keyCount(); ++i)
    {
        values.append(enumerator.value(i));
        keys.emplace_back(enumerator.key(i));
        // Tracked over all keys because their order need not follow their values; the last key is
        // not necessarily the largest.
        largest = std::max(largest, enumerator.value(i));
    }
    // Lies 1000 above the largest value, so it cannot be one of the enumeration's own: with values
    // 0, 1 and 2 it is 1002.
    values.append(largest + 1000);
    // The outside number gets an empty key. No row lists an empty key, so the lookup finds nothing
    // and an empty text is expected, by the same path as for a key without a text.
    keys.emplace_back();
    return values;
}
} // namespace

TEST_F(EnumConvertTest, EveryKeyAndANumberOutsideGiveTheirEnglishText)
{
    // Fixes the size of the table, so that a row lost in an edit does not silently take its method
    // out of the test. Adding a method to the table means raising this number.
    EXPECT_EQ(Methods().size(), 63u); // and protocolVersionToStr below
    for (const MethodRow& row : Methods())
    {
        // Gives -1 when the meta-object does not know the enumeration, which the branch below
        // depends on.
        const int index = OrvanelCommon::Ui::staticMetaObject.indexOfEnumerator(row.enumeration);
        // Fresh for each row, since ValuesOf appends and the texts are matched to the keys by
        // position.
        std::vector<std::string> keys;
        QVariantList values;
        if (index >= 0)
            values = ValuesOf(OrvanelCommon::Ui::staticMetaObject.enumerator(index), keys);
        else // IntercomOperationModeComment: no keys in the meta-object
        {
            // Stands in for the keys the meta-object cannot supply. The order matters, as the
            // position is taken as the value: "Forced" is 4. A new row whose enumeration is not
            // registered would end up here too and be checked against these six names.
            const char* names[] = {"None", "WithTap", "Mutable", "MutableWithTap", "Forced", "TelephoneHybrid"};
            for (int v = 0; v < 6; ++v)
            {
                values.append(v);
                keys.emplace_back(names[v]);
            }
            // The number outside, paired with an empty key just as ValuesOf does it; the named
            // values end at 5.
            values.append(1006);
            keys.emplace_back();
        }
        const QStringList texts = QmlTexts(row.method, values);
        // Fatal, because the loop below indexes texts by the positions of values, and a call that
        // failed yields a shorter list.
        ASSERT_EQ(texts.size(), values.size()) << row.method;
        for (qsizetype i = 0; i < values.size(); ++i)
        {
            // A key missing from the row's map is no error but means an empty text. For "None" of
            // the operation mode comment, for example, nothing is found and QString() is expected.
            const auto found = row.texts.find(keys[static_cast<size_t>(i)]);
            const QString expected = found == row.texts.end() ? QString() : found->second;
            // Compared as std::string so that a failure prints readable text. A null and an empty
            // QString both become "" here, so this check does not tell them apart; where that
            // difference counts, the next test asks with isNull.
            EXPECT_EQ(texts[i].toStdString(), expected.toStdString())
                << row.method << "(" << keys[static_cast<size_t>(i)] << " = " << values[i].toInt() << ")";
            // Compared with the text QML gave, not with the table: that text has just been checked
            // itself, so this shows that both ways of calling agree, also for a key without a text
            // and for the number outside.
            if (row.staticForm)
            {
                EXPECT_EQ(row.staticForm(values[i].toInt()).toStdString(), texts[i].toStdString()) << row.method;
            }
        }
    }
}

TEST_F(EnumConvertTest, ProtocolVersionsAndMendedServiceTapMode)
{
    // This method has no row in the table, so its numbers are written out: 0 and 1 share one text,
    // 2 has its own, and 3, 4 and 5 as well as the far-off 77 give an empty one.
    EXPECT_EQ(QmlTexts("protocolVersionToStr", {0, 1, 2, 3, 4, 5, 77}),
              (QStringList{"Legacy 16-bit", "Legacy 16-bit", "Custom PCM", "", "", "", ""}));
    // A number outside ServiceTapMode has no text (not the text of TapIn).
    EXPECT_EQ(EnumConvert::ServiceTapModeToStr(static_cast<ServiceTapMode>(7)), QString());
    // A negative number is a case the table test never tries, since its outside number lies above
    // the largest value.
    EXPECT_EQ(EnumConvert::ServiceTapModeToStr(static_cast<ServiceTapMode>(-1)), QString());
    // These two lines pin down which kind of empty text comes back. QString's == treats null and
    // empty as equal, so the difference has to be asked for with isNull: MaxType gives a null
    // string.
    EXPECT_TRUE(EnumConvert::Shared().audioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType::MaxType).isNull());
    // Undefined gives a string that is not null, although the table, which does not list that key,
    // expects its text to be empty.
    EXPECT_FALSE(EnumConvert::Shared().audioCodecTypeToStr(AudioCodecType::Undefined).isNull());
}

TEST_F(EnumConvertTest, RussianCatalogueTranslatesAllButTheFixedTexts)
{
    QTranslator translator;
    // Loaded from the Qt resources, so the catalogue has to be built into the test program; no
    // file beside it is needed.
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    // Acts on the whole application, so from here on translated texts come out in Russian for any
    // caller, including the calls made through QML. If a fatal check ends the test early, the
    // translator's destructor takes it out of the application again.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // The same object is used while the translator is installed and after it is gone, and must
    // follow both times. That works as long as the texts are looked up at each call; texts stored
    // on first use would fail the last line of this test.
    const EnumConvert& convert = EnumConvert::Shared();
    Helper helper;
    // Holds the text already produced, not the call. The array therefore has to be built after the
    // translator is installed, or it would collect English texts.
    struct Case
    {
        QString actual;
        const char* expected;
    };
    // The first seven stay as they are in any language: product names, codes and system names. The
    // rest have fixed Russian forms. Two pairs share an English text and still differ:
    // "Disconnected" is "Отключено" for a device but "Нет связи" for the network status, and
    // "None" is "Нет" for a device type but "Выключен" for the isolated page mode.
    const Case cases[] = {
        {helper.ProductName(), "Orvanel"},
        {helper.productName(), "orvanel"},
        {convert.intercomOperationModeToStr(IntercomOperationMode::Vox), "VOX"},
        {convert.serverRoleToStr(ServerRedundancyRole::A), "A"},
        {convert.streamingProtocolToStr(StreamingProtocol::RtpOverUdp), "UDP"},
        {convert.dectCtrlTypeToStr(DectCtrlType::DECT_606M), "VX606M"},
        {convert.systemNameToStr(SystemName::macOS), "macOS"},
        {convert.intercomConnectionStateToStr(IntercomConnectionState::Listen), "Прием"},
        {convert.intercomConnectionStateToStr(IntercomConnectionState::Dialog), "Диалог"},
        {convert.intercomConnectionStateToStr(IntercomConnectionState::Speak), "Передача"},
        {convert.intercomConnectionStateToStr(IntercomConnectionState::Tap), "Подслушка"},
        {convert.deviceConnectionStateToStr(DeviceConnectionState::Disconnected), "Отключено"},
        {convert.intercomNetworkStatusToStr(IntercomNetworkStatus::NetDisconnected), "Нет связи"},
        {convert.deviceTypeToStr(DeviceType::None), "Нет"},
        {convert.isolatedPageModeToStr(EVx6xxIsolatedPageMode::None), "Выключен"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected);

    // Every translated text has a Russian form: none comes out in English.
    for (const MethodRow& row : Methods())
    {
        const int index = OrvanelCommon::Ui::staticMetaObject.indexOfEnumerator(row.enumeration);
        // Without an entry in the meta-object there are no keys to walk through, so the row is
        // passed over.
        if (index < 0)
            continue;
        const QMetaEnum enumerator = OrvanelCommon::Ui::staticMetaObject.enumerator(index);
        for (int i = 0; i < enumerator.keyCount(); ++i)
        {
            const auto found = row.texts.find(enumerator.key(i));
            // A key without an English text has nothing to translate.
            if (found == row.texts.end() || found->second.isEmpty())
                continue;
            // Asks for one text at a time. value(0) gives an empty string if the call returned
            // nothing, where indexing an empty list would be an error, and the comparison below
            // then fails with the method and key named.
            const QString text = QmlTexts(row.method, {enumerator.value(i)}).value(0);
            // Four methods are fixed as a whole. In the operation modes just "VOX" is, and its
            // neighbours, such as "Tap" or "Dialog", must be translated, so that one is picked out
            // by its text.
            const bool fixed = std::string(row.method) == "systemNameToStr" ||
                               std::string(row.method) == "serverRoleToStr" ||
                               std::string(row.method) == "streamingProtocolToStr" ||
                               std::string(row.method) == "dectCtrlTypeToStr" ||
                               (std::string(row.method) == "intercomOperationModeToStr" && found->second == "VOX");
            if (fixed)
            {
                // For a fixed text the English form is the right answer even with the Russian
                // catalogue installed. The catalogue is not consulted for it, so it needs no entry
                // there.
                EXPECT_EQ(text, found->second) << row.method << " " << enumerator.key(i);
                continue;
            }
            const std::string method = row.method;
            // The comment tells apart equal source texts that need different translations; nullptr
            // stands for the plain entry. Without it, "Disconnected" of the network status would
            // be looked up as the device state's "Отключено" while the method gives "Нет связи",
            // and the comparison would fail. A new text with a comment of its own needs a case
            // here as well.
            const char* comment = nullptr;
            if (method == "intercomNetworkStatusToStr" && found->second == "Disconnected")
                comment = "Not connected";
            if (method == "isolatedPageModeToStr" && found->second == "None")
                comment = "IsolatedPageMode";
            // Asks the catalogue directly, under the context that tr() uses for the class, its
            // full name with the namespaces. A rename of the class or a move to another namespace
            // would make these lookups come back empty until the catalogue follows.
            const QString russian = translator.translate("OrvanelCommon::Ui::EnumConvert",
                                                         found->second.toUtf8().constData(), comment);
            // An entry that is missing gives an empty string here, whereas tr() would quietly fall
            // back to the English source. Checking the catalogue's answer first is what turns such
            // a fallback into a failure that names the key.
            EXPECT_FALSE(russian.isEmpty()) << "no Russian text for " << method << " " << enumerator.key(i);
            EXPECT_EQ(text, russian) << method << " " << enumerator.key(i);
        }
    }

    // The translator is a local object and affects the whole application, so it is taken out
    // before the test ends. The two checks that follow need it gone, and later tests expect
    // English.
    ASSERT_TRUE(QCoreApplication::removeTranslator(&translator));
    EXPECT_EQ(helper.ProductName(), QStringLiteral("Orvanel"));
    // The counterpart of "Прием" above: the same call on the same object returns to the English
    // source text.
    EXPECT_EQ(convert.intercomConnectionStateToStr(IntercomConnectionState::Listen), QStringLiteral("Listen"));
}

// Needs no fixture, as it converts no enumerations. It relies on no translator being installed,
// which holds as long as other tests remove theirs.
TEST(HelperTest, EnglishNamesWithoutTranslatorAndNoPartnerEdition)
{
    // Declared before the scope, so that the scope is destroyed first, while its engine still
    // exists.
    auto engine = qttest::MakeEngine();
    // The object is empty; it is there for its imports. Expressions evaluated in its scope can use
    // the name OrvCommonUi, which is how the calls below reach the Helper singleton.
    auto scope = qttest::CreateFromQml(*engine, QStringLiteral("import QtQml\nimport orvanel_common.gui as OrvCommonUi\nQtObject {}\n"));
    ASSERT_TRUE(scope);
    // ProductName and productName are two separate methods that differ just in the case of the
    // first letter, in their names as in their results. JavaScript keeps them apart, so the
    // spelling in these expressions matters.
    EXPECT_EQ(qttest::Evaluate(*engine, scope.get(), QStringLiteral("OrvCommonUi.Helper.ProductName()")).toString(), QStringLiteral("Orvanel"));
    EXPECT_EQ(qttest::Evaluate(*engine, scope.get(), QStringLiteral("OrvCommonUi.Helper.productName()")).toString(), QStringLiteral("orvanel"));
    EXPECT_EQ(qttest::Evaluate(*engine, scope.get(), QStringLiteral("OrvCommonUi.Helper.isKestrona()")).toBool(), false);
}
