// The common UI enumerations as the meta-object system and QML see them,
// against the table of the design (names, keys in order, values, width and
// signedness).

#include "QtTestApp.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QMetaEnum>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;

// One expected enumeration. The meta-object test reads the name and the keys; width and signedness
// are held at compile time by the static assertions below, since QMetaEnum hands values back as
// int whatever the underlying type is.
struct EnumRow
{
    const char* name;
    int bits;
    bool isSigned;
    // In declaration order, which is the order QMetaEnum lists them in; the test compares position
    // by position. long long holds both -1 and the full range of an unsigned 32-bit enumeration.
    std::vector<std::pair<const char*, long long>> keys;
};

// Width of the underlying type in bits: four bytes give 32, one byte gives 8. Being constexpr, it
// can be used in the static assertions below.
template <typename E>
constexpr int Bits()
{
    return static_cast<int>(sizeof(std::underlying_type_t<E>) * 8);
}
// Asks about the underlying type and not E itself, because std::is_signed is false for every
// enumeration type, whatever it is built on.
template <typename E>
constexpr bool Signed()
{
    return std::is_signed_v<std::underlying_type_t<E>>;
}

// The table is built on the first call and then shared by reference, so the count check and the
// loop in the test read the same rows. Rows may stand in any order, because the test finds each
// enumeration by name.
const std::vector<EnumRow>& EnumRows()
{
    // Values follow the enumerations, not the position in the row: AudioCodecType goes 0, 3, 7,
    // 11, 15, 27, 28, and SipTransportType jumps from 8 to 128. Alias keys take a place of their
    // own, as MinVersion (0) and MaxVersion (5) do at the end of RtpPayloadProtocolVersion, so
    // that row has eight keys for six values.
    static const std::vector<EnumRow> table = {
        {"DeviceType", 32, true, {{"None", 0}, {"VX604", 1}, {"Desktop", 2}, {"VX601", 3}, {"VX602", 4}, {"VX603", 5}, {"VX603BP", 6}, {"VX605", 7}, {"VX608", 8}, {"VX610", 9}, {"VX612", 10}, {"VX616", 11}, {"VX616S", 12}, {"VX620", 13}, {"VX624", 14}, {"VX632", 15}, {"VX640", 16}, {"VX640T", 17}, {"SipProxy", 18}, {"Trunk", 19}, {"Ingest", 20}, {"Virtual", 21}, {"DECT", 22}, {"VX607", 23}, {"Merivo", 24}}},
        {"DeviceConnectionState", 32, true, {{"NotConfigured", 0}, {"Disconnected", 1}, {"Connected", 2}}},
        {"DeviceMonitoredState", 32, false, {{"NotMonitored", 0}, {"Monitored", 1}}},
        {"DeviceMode", 32, false, {{"MicAndSpeaker", 0}, {"Headset", 1}}},
        {"Vx601Mode", 32, false, {{"Default", 0}, {"Program", 1}}},
        {"Vx6xxDeviceClass", 32, false, {{"Hardware", 0}, {"Emulator", 1}}},
        {"Vx6xxVolumeOffState", 32, false, {{"None", 0}, {"Speaker", 1}, {"Mic", 2}, {"SpeakerMic", 3}}},
        {"Vx604BoardType", 32, false, {{"None", 0}, {"AES", 1}, {"Analog", 2}, {"Dante", 3}, {"Dante_Ex", 4}, {"DECT", 5}, {"MIC", 6}}},
        {"Vx604MicBoardGainAdjustingMode", 32, false, {{"ImmediateGainUpdate", 0}, {"ZeroCrossingGainUpdate", 1}}},
        {"EVx6xxIsolatedPageMode", 32, false, {{"None", 0}, {"SwitchSelfConnectionStateToDefault", 1}, {"SwitchPartnerIgnoringStateInConnections", 2}}},
        {"EPageSwitchingMode", 32, false, {{"Cycle", 0}, {"Shift", 1}, {"Combined", 2}}},
        {"EIncomingConnectionIndication", 32, false, {{"FlashingScreen", 0}, {"FlashingIcon", 1}, {"Off", 2}}},
        {"InputSelect", 32, false, {{"LeftChannel", 0}, {"RightChannel", 1}, {"MixedChannels", 2}}},
        {"NominalLevel", 32, false, {{"Plus6Db", 0}, {"Minus10Db", 1}}},
        {"CommutatorTapControlMode", 32, false, {{"Auto", 0}, {"Click", 1}, {"Hold", 2}}},
        {"AudioIoMode", 32, true, {{"Default", 0}, {"MonoIo", 1}, {"MonoIn", 2}, {"MonoOut", 3}, {"StereoIo", 4}, {"StereoIn", 5}, {"StereoOut", 6}}},
        {"MerivoServiceType", 32, false, {{"Undefined", 0}, {"Logging", 1}, {"Generator", 2}, {"RtpProxy", 3}, {"SharedMem", 4}, {"AES67", 5}, {"SysAudio", 6}, {"Orvanel", 7}, {"HttpStreamer", 8}, {"VoiceRecognition", 9}, {"Meter", 10}}},
        {"DectRegistrationMode", 32, false, {{"Roaming", 0}, {"Direct", 1}, {"Undefined", 2}}},
        {"DectAbonentType", 32, false, {{"Unit", 0}, {"Router", 1}}},
        {"DectCtrlType", 32, false, {{"DECT_606", 0}, {"DECT_606M", 1}, {"DECT_606M2", 2}}},
        {"DectClientStateParamId", 8, false, {{"DectButtonRelease", 0}, {"DectButtonPress", 1}, {"DectUnitAppear", 2}, {"DectUnitDisappear", 3}, {"DectBaseInit", 4}, {"DectUnitRegistered", 5}, {"DectBaseReset", 6}}},
        {"AbonentType", 32, true, {{"Abonent", 0}, {"Group", 1}}},
        {"AbonentCellType", 32, true, {{"Regular", 0}, {"Enforced", 1}, {"PreAssigned", 2}}},
        {"AbonentVoiceState", 32, true, {{"Off", 0}, {"LocalTalk", 1}, {"RemoteTalk", 2}, {"LocalListen", 4}, {"RemoteListen", 8}, {"Dialog", 15}}},
        {"EFreeChannelSlotType", 32, true, {{"Permanent", 0}, {"Temporary", 1}, {"Invisible", 2}}},
        {"ServiceTapMode", 32, true, {{"Disabled", 0}, {"TapIn", 1}, {"TapOut", 2}, {"TapAbonent", 3}, {"TapDevice", 4}}},
        {"NoiseReductionLevel", 32, false, {{"Low", 0}, {"Moderate", 1}, {"High", 2}, {"VeryHigh", 3}}},
        {"PflType", 32, false, {{"Off", 0}, {"Listen", 1}, {"Dialog", 2}, {"AbonentListen", 3}, {"ServerListen", 4}, {"ServerDialog", 5}, {"MixDialog", 6}, {"Speak", 7}, {"ServerSpeak", 8}, {"MixSpeak", 9}}},
        {"ETestMode", 32, false, {{"Off", 0}, {"Tone", 1}, {"Loop", 2}, {"LoopAndTone", 3}, {"LoopBack", 4}, {"Tone2", 5}, {"LoopAndTone2", 6}, {"ToneServer", 7}, {"Tone2Server", 8}, {"ToneAll", 9}, {"Tone2All", 10}, {"MuteIn", 11}, {"PlayAudioFile", 12}}},
        {"SpecificIcon", 32, true, {{"None", 0}, {"DectOn", 1}, {"DectOff", 2}, {"SipDisabled", 3}, {"SipRegError", 4}, {"SipOnline", 5}, {"SipConnecting", 6}, {"SipConversation", 7}}},
        {"VuIconValue", 32, false, {{"None", 0}, {"DialogueOutSignal", 1}, {"DialogueInSignal", 2}, {"Listening", 3}, {"ListeningIdle", 4}, {"ListeningTalking", 5}, {"ListeningTalkingIdle", 6}, {"Muted", 7}, {"Talking", 8}, {"TalkingIdle", 9}, {"MonoInIdle", 10}, {"MonoInNoSignal", 11}, {"MonoInSignal", 12}, {"MonoOutIdle", 13}, {"MonoOutNoSignal", 14}, {"MonoOutSignal", 15}, {"StereoInLeftIdleRightIdle", 16}, {"StereoInLeftIdleRightSignal", 17}, {"StereoInLeftSignalRightIdle", 18}, {"StereoInLeftSignalRightSignal", 19}, {"StereoOutLeftIdleRightIdle", 20}, {"StereoOutLeftIdleRightSignal", 21}, {"StereoOutLeftSignalRightIdle", 22}, {"StereoOutLeftSignalRightSignal", 23}, {"StereoIOInIdleOutSignal", 24}, {"StereoIOInIdleOutIdle", 25}, {"StereoIOInSignalOutIdle", 26}, {"StereoIOInSignalOutSignal", 27}, {"FBListening", 28}, {"FBListeningIdle", 29}, {"FBListeningTalking", 30}, {"FBListeningTalkingIdle", 31}, {"FBMuted", 32}, {"FBTalking", 33}, {"FFListening", 34}, {"FBTalkingIdle", 35}, {"FFListeningIdle", 36}, {"FFListeningTalking", 37}, {"FFListeningTalkingIdle", 38}, {"FFMuted", 39}, {"FFTalking", 40}, {"FFTalkingIdle", 41}}},
        {"IntercomConnectionState", 32, true, {{"Undefined", 0}, {"Off", 1}, {"Listen", 2}, {"Speak", 3}, {"Dialog", 4}, {"Tap", 5}}},
        {"IntercomOperationMode", 32, false, {{"Undefined", 0}, {"Any", 1}, {"Vox", 2}, {"ListenTap", 3}, {"ListenDialog", 4}, {"ListenTapDialog", 5}, {"OffTapDialog", 6}, {"OffListenDialog", 7}, {"OffListen", 8}, {"OffSpeak", 9}, {"OffDialog", 10}, {"OffTap", 11}, {"ForcedOff", 12}, {"ForcedListen", 13}, {"ForcedTap", 14}, {"ForcedSpeak", 15}, {"ForcedDialog", 16}, {"IndependentDialog", 17}, {"IndependentTapDialog", 18}}},
        {"IntercomRole", 32, true, {{"Default", 0}, {"Master", 1}, {"Program", 2}, {"ReplicationMaster", 3}, {"TelephoneHybridAir", 4}, {"Assistant", 5}, {"Reporter", 6}, {"InGroupSource", 7}, {"InGroupDestination", 8}, {"InGroupExternal", 9}, {"InGroupOut", 10}, {"InGroupMaster", 11}}},
        {"IntercomTapMode", 32, true, {{"TapIn", 0}, {"TapOut", 1}, {"TapAbonent", 2}, {"TapDeviceIn", 3}, {"TapDevice", 4}}},
        {"IntercomVoxMode", 32, true, {{"OffSpeak", 0}, {"OffDialog", 1}, {"ListenSpeak", 2}, {"ListenDialog", 3}, {"TapSpeak", 4}, {"TapDialog", 5}}},
        {"IntercomSpeakControlMode", 32, true, {{"Auto", 0}, {"Click", 1}, {"Hold", 2}, {"Unavailable", 3}}},
        {"IntercomStateControlMode", 32, true, {{"Classic", 0}, {"Cycle", 1}}},
        {"IntercomIoMode", 32, true, {{"Io", 0}, {"In", 1}, {"Out", 2}}},
        {"IntercomConnectionType", 32, true, {{"PartnerConnection", 0}, {"GroupConnection", 1}}},
        {"IntercomConnectionSubtype", 32, true, {{"None", 0}, {"Multiabonent", 1}, {"MultiabonentReferenced", 2}, {"Selector", 3}, {"Proxy", 4}}},
        {"IntercomCommutationType", 32, true, {{"Admin", 0}, {"Intercom", 1}}},
        {"IntercomNetworkStatus", 32, true, {{"NetDisconnected", 0}, {"NetConnected", 1}}},
        {"IntercomPartnerCaps", 32, true, {{"WithControl", 0}, {"WithoutControl", 1}}},
        {"SourceTransmissionMode", 32, true, {{"Default", 0}, {"ToAll", 1}}},
        {"EConnectionSpecialAbility", 32, false, {{"NoAbility", 0}, {"CallPreDefinedNumber", 1}, {"OnAir", 2}, {"OffAir", 3}, {"HangUp", 4}, {"CallAnyNumber", 5}, {"AllowingOffPartner", 6}, {"DialAdditionalNumber", 7}, {"SetSpeakControlMode", 8}}},
        {"TelHybridConferenceMode", 32, true, {{"Off", 0}, {"On", 1}}},
        {"TelephoneHybridCallAutoHangup", 32, true, {{"Off", 0}, {"On", 1}}},
        {"TelephoneHybridAirSwitchMode", 32, false, {{"Manual", 0}, {"Auto", 1}}},
        {"SipStatus", 32, true, {{"None", 0}, {"Disabled", 1}, {"SipRegError", 2}, {"Online", 3}, {"Connecting", 4}, {"Conversation", 5}}},
        {"SipCallState", 32, true, {{"Null", 0}, {"Calling", 1}, {"Incoming", 2}, {"Early", 3}, {"Connecting", 4}, {"Confirmed", 5}, {"Disconnected", 6}}},
        {"SipCallDirection", 32, true, {{"Undefined", 0}, {"Incoming", 1}, {"Outgoing", 2}}},
        {"SipTransportType", 32, true, {{"UNSPECIFIED", 0}, {"UDP", 1}, {"TCP", 2}, {"TLS", 3}, {"DTLS", 4}, {"SCTP", 5}, {"LOOP", 6}, {"DGRAM", 7}, {"START_OTHER", 8}, {"IPV6_BEGIN", 128}, {"UDP6", 129}, {"TCP6", 130}, {"TLS6", 131}, {"DTLS6", 132}}},
        {"CallActionOnBusyAbonent", 32, false, {{"Join", 0}, {"Reject", 1}}},
        {"TrunkRole", 32, false, {{"Master", 0}, {"Partner", 1}, {"Unknown", 2}}},
        {"TrunkOperationMode", 32, false, {{"Conference", 0}, {"Proxy", 1}}},
        {"ServerRedundancyRole", 32, true, {{"A", 0}, {"B", 1}}},
        {"ServerRedundancyState", 32, true, {{"Inactive", 0}, {"Standby", 1}, {"Active", 2}}},
        {"RedundancyConnectionState", 32, true, {{"Disconnected", 0}, {"ConnectSent", 1}, {"WaitConnect", 2}, {"Connected", 3}}},
        {"ServerRunningMode", 32, false, {{"Offline", 0}, {"Standalone", 1}, {"Redundancy", 2}}},
        {"SystemName", 32, true, {{"Undefined", 0}, {"Windows", 1}, {"Linux", 2}, {"FreeBSD", 3}, {"macOS", 4}, {"iOS", 5}, {"Android", 6}}},
        {"DbgLevel", 32, true, {{"NoLevel", -1}, {"ErrorsOnly", 0}, {"ObjsThreads", 1}, {"ConnStatus", 2}, {"Statistics", 3}, {"ProcDetails", 4}, {"Everything", 5}}},
        {"StreamingProtocol", 32, true, {{"RtpOverUdp", 0}, {"RtpOverTcp", 1}}},
        {"AudioCodecType", 32, false, {{"Undefined", 0}, {"PCM16Fixed", 3}, {"PCM24Fixed", 7}, {"PCM32Fixed", 11}, {"PCM32Float", 15}, {"OPUS", 27}, {"CompressedPCM", 28}}},
        {"AudioResamplerType", 32, true, {{"ByPass", -1}, {"Lin", 0}, {"Bez2", 1}, {"Bez3", 2}, {"Chb44", 3}, {"Bez3f", 4}, {"Bez6", 5}, {"Lg6", 6}, {"Soxr", 7}}},
        {"StretchBufferType", 32, false, {{"Default", 0}, {"DuplicateDelete", 1}, {"Channels", 2}, {"Soxr", 3}, {"Bypass", 4}}},
        {"RtpPayloadProtocolVersion", 32, false, {{"Legacy", 0}, {"LegacyCorrection", 1}, {"MultiPcm", 2}, {"Compressed", 3}, {"CompressedPcm", 4}, {"CompressedExt", 5}, {"MinVersion", 0}, {"MaxVersion", 5}}},
        {"RtpStreamState", 32, true, {{"Unknown", -1}, {"None", 0}, {"Ok", 1}, {"Error", 2}}},
        {"OpusAppType", 32, false, {{"Voip", 2048}, {"Audio", 2049}, {"RestrictedDelay", 2051}}},
        {"OpusFrameSize", 32, true, {{"MS_2_5", 0}, {"MS_5", 1}, {"MS_10", 2}, {"MS_20", 3}, {"MS_40", 4}, {"MS_60", 5}, {"MS_80", 6}, {"MS_100", 7}, {"MS_120", 8}, {"Default", 9}}},
        {"OpusBandwidth", 32, true, {{"NB", 1101}, {"MB", 1102}, {"WB", 1103}, {"SWB", 1104}, {"FB", 1105}}},
        {"AudioSpectrumAnalyzerWindowType", 32, false, {{"NotUsed", 0}, {"Dirichlet", 1}, {"Lanczos", 2}, {"Hanning", 3}, {"Hamming", 4}, {"Blackman", 5}, {"Nuttall", 6}, {"BlackmanNuttall", 7}, {"BlackmanHarris", 8}, {"FlatTop", 9}, {"MaxType", 10}}},
        {"AutomatonType", 32, true, {{"Full", 0}, {"ConditionOperated", 1}}},
        {"StateMachineField", 32, true, {{"EventTypes", 0}, {"ActionTypes", 1}, {"VariableTypes", 2}}},
        {"AutomationParameterType", 32, true, {{"Undefined", 0}, {"DeviceId", 1}, {"GpioPinNum", 2}, {"AbonentId", 3}, {"AutomationId", 4}, {"IntercomConnectionState", 5}, {"SipStatus", 6}, {"ServerRole", 7}, {"OnOff", 8}, {"SwitchOperation", 9}, {"Direction", 10}, {"UiDeviceId", 11}, {"Message", 12}}},
        {"CombinedVariableType", 32, true, {{"DeviceEnabled", 0}, {"DeviceTitle", 1}, {"DeviceConnectionState", 2}, {"DeviceType", 3}, {"DeviceMicGain", 4}, {"DeviceSpeakerGain", 5}, {"DeviceHeadsetMicGain", 6}, {"DeviceHeadsetSpeakerGain", 7}, {"DeviceGPI", 8}, {"DeviceGPO", 9}, {"DeviceLifetime", 10}, {"AbonentEnabled", 11}, {"AbonentTitle", 12}, {"AbonentLifetime", 13}, {"ConnectionTitle", 14}, {"ConnectionCommutationType", 15}, {"ConnectionBlockState", 16}, {"ConnectionAutoMuteEnabled", 17}, {"ConnectionActivityState", 18}, {"ConnectionAuthor", 19}, {"ConnectionLifetime", 20}, {"InConnectionAbonentConnectState", 21}, {"InConnectionAbonentOperationMode", 22}, {"InConnectionAbonentRole", 23}, {"InConnectionAbonentSlot", 24}, {"InConnectionAbonentLifetime", 25}, {"InConnectionAbonentPartnerName", 26}, {"InConnectionChannelMicGain", 27}, {"InConnectionChannelSpeakerGain", 28}, {"ServerOperationState", 29}, {"Unknown", 30}}},
        {"EAuditActionType", 32, false, {{"Authorization", 0}, {"Logout", 1}, {"CreateUser", 2}, {"DeleteUser", 3}, {"ChangeUserRole", 4}, {"ChangeUserName", 5}, {"ChangeUserPassword", 6}, {"ResetUserPassword", 7}, {"AbonentEnableDBLogging", 8}, {"LoginDoppelgangerVx6xx", 9}, {"NotAuditEvent", 10}}},
        {"UserRole", 32, false, {{"Abonent", 0}, {"Operator", 1}, {"Coordinator", 2}, {"Admin", 3}}},
        {"UserValue", 32, false, {{"Undefined", 0}, {"False", 1}, {"True", 2}}},
        {"UiLanguage", 32, false, {{"en_US", 0}, {"ru_RU", 1}}},
        {"QtQuickBackend", 32, false, {{"Default", 0}, {"Software", 1}, {"OpenGL", 2}, {"Direct3D11", 3}, {"Direct3D12", 4}}},
        {"WindowBehavior", 32, false, {{"Ordinary", 0}, {"Modal", 1}, {"StaysOnTop", 2}}},
    };
    return table;
}
} // namespace

// These assertions fix width and signedness at compile time, so a changed underlying type stops
// the build before a test runs. There is one for each row of the table above, and a new
// enumeration needs both. The names need no qualifier because the using-directive inside the
// unnamed namespace also takes effect at file scope.
static_assert(Bits<DeviceType>() == 32 && Signed<DeviceType>() == true);
static_assert(Bits<DeviceConnectionState>() == 32 && Signed<DeviceConnectionState>() == true);
static_assert(Bits<DeviceMonitoredState>() == 32 && Signed<DeviceMonitoredState>() == false);
static_assert(Bits<DeviceMode>() == 32 && Signed<DeviceMode>() == false);
static_assert(Bits<Vx601Mode>() == 32 && Signed<Vx601Mode>() == false);
static_assert(Bits<Vx6xxDeviceClass>() == 32 && Signed<Vx6xxDeviceClass>() == false);
static_assert(Bits<Vx6xxVolumeOffState>() == 32 && Signed<Vx6xxVolumeOffState>() == false);
static_assert(Bits<Vx604BoardType>() == 32 && Signed<Vx604BoardType>() == false);
static_assert(Bits<Vx604MicBoardGainAdjustingMode>() == 32 && Signed<Vx604MicBoardGainAdjustingMode>() == false);
static_assert(Bits<EVx6xxIsolatedPageMode>() == 32 && Signed<EVx6xxIsolatedPageMode>() == false);
static_assert(Bits<EPageSwitchingMode>() == 32 && Signed<EPageSwitchingMode>() == false);
static_assert(Bits<EIncomingConnectionIndication>() == 32 && Signed<EIncomingConnectionIndication>() == false);
static_assert(Bits<InputSelect>() == 32 && Signed<InputSelect>() == false);
static_assert(Bits<NominalLevel>() == 32 && Signed<NominalLevel>() == false);
static_assert(Bits<CommutatorTapControlMode>() == 32 && Signed<CommutatorTapControlMode>() == false);
static_assert(Bits<AudioIoMode>() == 32 && Signed<AudioIoMode>() == true);
static_assert(Bits<MerivoServiceType>() == 32 && Signed<MerivoServiceType>() == false);
static_assert(Bits<DectRegistrationMode>() == 32 && Signed<DectRegistrationMode>() == false);
static_assert(Bits<DectAbonentType>() == 32 && Signed<DectAbonentType>() == false);
static_assert(Bits<DectCtrlType>() == 32 && Signed<DectCtrlType>() == false);
// The one enumeration here with an 8-bit underlying type; its keys run from 0 to 6. Widening it
// would fail here, although the meta-object test, which sees int values, would still pass.
static_assert(Bits<DectClientStateParamId>() == 8 && Signed<DectClientStateParamId>() == false);
static_assert(Bits<AbonentType>() == 32 && Signed<AbonentType>() == true);
static_assert(Bits<AbonentCellType>() == 32 && Signed<AbonentCellType>() == true);
static_assert(Bits<AbonentVoiceState>() == 32 && Signed<AbonentVoiceState>() == true);
static_assert(Bits<EFreeChannelSlotType>() == 32 && Signed<EFreeChannelSlotType>() == true);
static_assert(Bits<ServiceTapMode>() == 32 && Signed<ServiceTapMode>() == true);
static_assert(Bits<NoiseReductionLevel>() == 32 && Signed<NoiseReductionLevel>() == false);
static_assert(Bits<PflType>() == 32 && Signed<PflType>() == false);
static_assert(Bits<ETestMode>() == 32 && Signed<ETestMode>() == false);
static_assert(Bits<SpecificIcon>() == 32 && Signed<SpecificIcon>() == true);
static_assert(Bits<VuIconValue>() == 32 && Signed<VuIconValue>() == false);
static_assert(Bits<IntercomConnectionState>() == 32 && Signed<IntercomConnectionState>() == true);
// Signedness differs between neighbours: this enumeration is unsigned, while the intercom ones
// directly before and after it are signed. A line copied for a new enumeration therefore has to be
// checked against its declared type.
static_assert(Bits<IntercomOperationMode>() == 32 && Signed<IntercomOperationMode>() == false);
static_assert(Bits<IntercomRole>() == 32 && Signed<IntercomRole>() == true);
static_assert(Bits<IntercomTapMode>() == 32 && Signed<IntercomTapMode>() == true);
static_assert(Bits<IntercomVoxMode>() == 32 && Signed<IntercomVoxMode>() == true);
static_assert(Bits<IntercomSpeakControlMode>() == 32 && Signed<IntercomSpeakControlMode>() == true);
static_assert(Bits<IntercomStateControlMode>() == 32 && Signed<IntercomStateControlMode>() == true);
static_assert(Bits<IntercomIoMode>() == 32 && Signed<IntercomIoMode>() == true);
static_assert(Bits<IntercomConnectionType>() == 32 && Signed<IntercomConnectionType>() == true);
static_assert(Bits<IntercomConnectionSubtype>() == 32 && Signed<IntercomConnectionSubtype>() == true);
static_assert(Bits<IntercomCommutationType>() == 32 && Signed<IntercomCommutationType>() == true);
static_assert(Bits<IntercomNetworkStatus>() == 32 && Signed<IntercomNetworkStatus>() == true);
static_assert(Bits<IntercomPartnerCaps>() == 32 && Signed<IntercomPartnerCaps>() == true);
static_assert(Bits<SourceTransmissionMode>() == 32 && Signed<SourceTransmissionMode>() == true);
static_assert(Bits<EConnectionSpecialAbility>() == 32 && Signed<EConnectionSpecialAbility>() == false);
static_assert(Bits<TelHybridConferenceMode>() == 32 && Signed<TelHybridConferenceMode>() == true);
static_assert(Bits<TelephoneHybridCallAutoHangup>() == 32 && Signed<TelephoneHybridCallAutoHangup>() == true);
static_assert(Bits<TelephoneHybridAirSwitchMode>() == 32 && Signed<TelephoneHybridAirSwitchMode>() == false);
static_assert(Bits<SipStatus>() == 32 && Signed<SipStatus>() == true);
static_assert(Bits<SipCallState>() == 32 && Signed<SipCallState>() == true);
static_assert(Bits<SipCallDirection>() == 32 && Signed<SipCallDirection>() == true);
static_assert(Bits<SipTransportType>() == 32 && Signed<SipTransportType>() == true);
static_assert(Bits<CallActionOnBusyAbonent>() == 32 && Signed<CallActionOnBusyAbonent>() == false);
static_assert(Bits<TrunkRole>() == 32 && Signed<TrunkRole>() == false);
static_assert(Bits<TrunkOperationMode>() == 32 && Signed<TrunkOperationMode>() == false);
static_assert(Bits<ServerRedundancyRole>() == 32 && Signed<ServerRedundancyRole>() == true);
static_assert(Bits<ServerRedundancyState>() == 32 && Signed<ServerRedundancyState>() == true);
static_assert(Bits<RedundancyConnectionState>() == 32 && Signed<RedundancyConnectionState>() == true);
static_assert(Bits<ServerRunningMode>() == 32 && Signed<ServerRunningMode>() == false);
static_assert(Bits<SystemName>() == 32 && Signed<SystemName>() == true);
// NoLevel is -1, which an unsigned underlying type cannot hold. AudioResamplerType and
// RtpStreamState below need a signed type for the same reason.
static_assert(Bits<DbgLevel>() == 32 && Signed<DbgLevel>() == true);
static_assert(Bits<StreamingProtocol>() == 32 && Signed<StreamingProtocol>() == true);
static_assert(Bits<AudioCodecType>() == 32 && Signed<AudioCodecType>() == false);
static_assert(Bits<AudioResamplerType>() == 32 && Signed<AudioResamplerType>() == true);
static_assert(Bits<StretchBufferType>() == 32 && Signed<StretchBufferType>() == false);
static_assert(Bits<RtpPayloadProtocolVersion>() == 32 && Signed<RtpPayloadProtocolVersion>() == false);
static_assert(Bits<RtpStreamState>() == 32 && Signed<RtpStreamState>() == true);
static_assert(Bits<OpusAppType>() == 32 && Signed<OpusAppType>() == false);
static_assert(Bits<OpusFrameSize>() == 32 && Signed<OpusFrameSize>() == true);
static_assert(Bits<OpusBandwidth>() == 32 && Signed<OpusBandwidth>() == true);
static_assert(Bits<AudioSpectrumAnalyzerWindowType>() == 32 && Signed<AudioSpectrumAnalyzerWindowType>() == false);
static_assert(Bits<AutomatonType>() == 32 && Signed<AutomatonType>() == true);
static_assert(Bits<StateMachineField>() == 32 && Signed<StateMachineField>() == true);
static_assert(Bits<AutomationParameterType>() == 32 && Signed<AutomationParameterType>() == true);
static_assert(Bits<CombinedVariableType>() == 32 && Signed<CombinedVariableType>() == true);
static_assert(Bits<EAuditActionType>() == 32 && Signed<EAuditActionType>() == false);
static_assert(Bits<UserRole>() == 32 && Signed<UserRole>() == false);
static_assert(Bits<UserValue>() == 32 && Signed<UserValue>() == false);
static_assert(Bits<UiLanguage>() == 32 && Signed<UiLanguage>() == false);
static_assert(Bits<QtQuickBackend>() == 32 && Signed<QtQuickBackend>() == false);
static_assert(Bits<WindowBehavior>() == 32 && Signed<WindowBehavior>() == false);

// Compares the registration with the table in both directions: the equal count catches an
// enumeration registered without a row, the lookup by name one that has a row but is not
// registered.
TEST(UiEnumsTest, MetaObjectHoldsEveryEnumerationWithItsKeysInOrder)
{
    // The meta-object that Qt's moc generates for the namespace; an enumeration appears in it only
    // when it is registered there, for example with Q_ENUM_NS.
    const QMetaObject& meta = OrvanelCommon::Ui::staticMetaObject;
    EXPECT_EQ(meta.enumeratorCount(), static_cast<int>(EnumRows().size()));
    for (const EnumRow& row : EnumRows())
    {
        const int index = meta.indexOfEnumerator(row.name);
        // indexOfEnumerator gives -1 for an unknown name, and the checks below mean nothing for an
        // invalid enumerator, so the test stops here instead of going on.
        ASSERT_GE(index, 0) << row.name;
        const QMetaEnum enumerator = meta.enumerator(index);
        // True for an enum class. Many keys repeat between enumerations, None, Off and Default
        // among them, so as unscoped enumerations in one namespace they would collide.
        EXPECT_TRUE(enumerator.isScoped()) << row.name;
        // This also holds for AbonentVoiceState, whose values look like bits: Dialog is 15, that
        // is 1 + 2 + 4 + 8. It has to be registered with Q_ENUM_NS, not Q_FLAG_NS.
        EXPECT_FALSE(enumerator.isFlag()) << row.name;
        // Has to be fatal: the loop runs to the enumerator's key count and indexes row.keys with
        // it, so an enumeration with more keys than its row would read past the end of the vector.
        ASSERT_EQ(enumerator.keyCount(), static_cast<int>(row.keys.size())) << row.name;
        for (int i = 0; i < enumerator.keyCount(); ++i)
        {
            // Two swapped keys are reported at both positions. EXPECT_STREQ compares the text,
            // where EXPECT_EQ would compare two pointers.
            EXPECT_STREQ(enumerator.key(i), row.keys[i].first) << row.name;
            // The meta-object holds every value as a signed 32-bit number.
            EXPECT_EQ(enumerator.value(i), static_cast<int>(row.keys[i].second)) << row.name << "::" << row.keys[i].first;
        }
    }
}

// Covers what the table test cannot tell: which of two keys with one value wins in a reverse
// lookup, and that an enumeration can exist in C++ and still stay out of the meta-object.
TEST(UiEnumsTest, AliasKeysAndUnregisteredComment)
{
    const QMetaObject& meta = OrvanelCommon::Ui::staticMetaObject;
    const QMetaEnum versions = QMetaEnum::fromType<RtpPayloadProtocolVersion>();
    // valueToKey returns the first key that has the value. 0 belongs to Legacy and MinVersion, 5
    // to CompressedExt and MaxVersion, so the aliases have to be declared after the real versions;
    // otherwise version 0 would read as MinVersion.
    EXPECT_STREQ(versions.valueToKey(0), "Legacy");
    EXPECT_STREQ(versions.valueToKey(5), "CompressedExt");
    // In the other direction an alias resolves like any other key.
    EXPECT_EQ(versions.keyToValue("MaxVersion"), 5);
    // -1 means not found: the comment enumeration is not registered. The next check shows that C++
    // code can still use its values.
    EXPECT_EQ(meta.indexOfEnumerator("IntercomOperationModeComment"), -1);
    EXPECT_EQ(static_cast<int>(IntercomOperationModeComment::TelephoneHybrid), 5);
    // -1 keys read -1 as signed numbers and come first.
    EXPECT_EQ(QMetaEnum::fromType<AudioResamplerType>().value(0), -1);
    EXPECT_EQ(QMetaEnum::fromType<RtpStreamState>().value(0), -1);
    EXPECT_EQ(QMetaEnum::fromType<DbgLevel>().value(0), -1);
    // NoLevel seen as an unsigned 32-bit number is all ones, 4294967295. Code that keeps the level
    // unsigned gets this value, which is above every real level instead of below them.
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<std::int32_t>(DbgLevel::NoLevel)), 0xFFFFFFFFu);
}

// Goes through a real QML engine, so it also covers the module import and the Enums name, which
// the meta-object tests do not touch. Only a sample of keys is read, since the table test holds
// the full list.
TEST(UiEnumsTest, QmlReadsTheValuesThroughTheImportAlias)
{
    struct Case
    {
        const char* expression;
        int value;
    };
    // The samples sit where numbering could slip: the negative keys, the gap before 2051,
    // FFListening (34) standing between FBTalking (33) and FBTalkingIdle (35), an alias, the 8-bit
    // enumeration and the largest transport value. None of them expects 0, which matters for the
    // toInt check below.
    const Case cases[] = {
        {"OrvCommonUi.Enums.AudioResamplerType.ByPass", -1},
        {"OrvCommonUi.Enums.RtpStreamState.Unknown", -1},
        {"OrvCommonUi.Enums.DbgLevel.NoLevel", -1},
        {"OrvCommonUi.Enums.OpusAppType.RestrictedDelay", 2051},
        {"OrvCommonUi.Enums.VuIconValue.FFListening", 34},
        {"OrvCommonUi.Enums.VuIconValue.FBTalkingIdle", 35},
        {"OrvCommonUi.Enums.DeviceType.VX604", 1},
        {"OrvCommonUi.Enums.DeviceType.Merivo", 24},
        {"OrvCommonUi.Enums.AudioIoMode.StereoIo", 4},
        {"OrvCommonUi.Enums.AbonentVoiceState.Dialog", 15},
        {"OrvCommonUi.Enums.SipTransportType.DTLS6", 132},
        {"OrvCommonUi.Enums.RtpPayloadProtocolVersion.MaxVersion", 5},
        {"OrvCommonUi.Enums.DectClientStateParamId.DectBaseReset", 6},
        {"OrvCommonUi.Enums.OpusBandwidth.FB", 1105},
    };
    // The engine is declared before the object created in it, so the object is destroyed first.
    // Keep this order.
    auto engine = qttest::MakeEngine();
    // The alias OrvCommonUi comes from this document's imports, so the expressions are evaluated
    // against the object it creates. The QtQml import supplies QtObject; the object itself stays
    // empty.
    auto scope = qttest::CreateFromQml(*engine, QStringLiteral("import QtQml\nimport orvanel_common.gui as OrvCommonUi\nQtObject {}\n"));
    // Without an object there is nothing to evaluate the expressions in, so the test ends here.
    ASSERT_TRUE(scope);
    for (const Case& c : cases)
    {
        // The expression is a char pointer taken from the table, and QStringLiteral accepts only a
        // literal, hence the conversion at run time.
        const QVariant value = qttest::Evaluate(*engine, scope.get(), QString::fromLatin1(c.expression));
        // toInt gives 0 for a value that is not a number, such as undefined for a key QML does not
        // know. As every expected value differs from 0, a missing key fails here; a new sample
        // with the value 0 would lose this.
        EXPECT_EQ(value.toInt(), c.value) << c.expression;
    }
    // No keys in QML for the comment enumeration.
    EXPECT_FALSE(qttest::Evaluate(*engine, scope.get(), QStringLiteral("OrvCommonUi.Enums.IntercomOperationModeComment !== undefined")).toBool());
}

// The administrator's two enumeration namespaces: every enumeration with its
// keys and values in declaration order, scoped, no flag sets, and the
// namespaces' refusal of unscoped QML names.
namespace adminuienums
{
// One expected enumeration of the administrator's namespaces. int is wide enough for the values,
// as QMetaEnum::value returns int; width and signedness are not recorded here.
struct AdminEnumRow
{
    const char* name;
    std::vector<std::pair<const char*, int>> keys;
};

// The namespace of the item-model roles and entry kinds, in declaration
// order; `Role` is checked on its own.
const std::vector<AdminEnumRow>& AdminRows()
{
    // Row order counts here, unlike in the common table: CheckNamespace demands rising enumerator
    // indexes. The item-model role enumerations in these rows start at 256, which is Qt::UserRole,
    // and so stay clear of Qt's own roles: TrunksModelRole runs from Id at 256 to OperationMode at
    // 263. Only MetricsModelRole begins at 257. The kinds and types start at 0.
    static const std::vector<AdminEnumRow> rows = {
        {"EntryType", {{"Device", 0}, {"Abonent", 1}, {"Slot", 2}, {"SlotIoNode", 3}, {"SlotInConnection", 4}, {"SlotSelectorLayout", 5}, {"IcomAbonent", 6}, {"IcomConnection", 7}, {"GPIOInfo", 8}, {"MatrixGroup", 9}, {"MatrixLayout", 10}, {"MatrixButton", 11}, {"AutomationStateMachine", 12}, {"EchoCancellerItem", 13}, {"UserInfo", 14}, {"TrunkData", 15}, {"TrunkState", 16}, {"TrunkSideY", 17}, {"TrunkSideX", 18}}},
        {"VisualType", {{"Text", 0}, {"ConnectionState", 1}, {"VuIndicator", 2}, {"StatusIcons", 3}, {"IcomSelfOperationModeSelectorComboWithButton", 4}, {"IcomSelfRoleSelectorCombo", 5}, {"IcomSelfConnectState", 6}, {"AbonentInLevelIndicator", 7}, {"AbonentInGainSpinBox", 8}, {"NoiseGateCheckBoxWithSpinBox", 9}, {"DiagnosticTestState", 10}, {"RtpState", 11}}},
        {"SlotType", {{"Channel", 0}, {"Free", 1}}},
        {"ChannelSlotsFilterType", {{"OccupiedSlotsOnly", 0}, {"NoEmptyPage", 1}, {"All", 2}}},
        {"TrunksModelRole", {{"Id", 256}, {"EntryPtr", 257}, {"UniqueId", 258}, {"Title", 259}, {"Comment", 260}, {"NumOfChannels", 261}, {"Enabled", 262}, {"OperationMode", 263}}},
        {"GpioRole", {{"VisualType", 256}, {"Type", 257}, {"Name", 258}, {"Id", 259}, {"GPI", 260}, {"GPO", 261}}},
        {"GpioVisualType", {{"Text", 0}, {"GpioTable", 1}}},
        {"AutomationStateMachineRole", {{"VisualType", 256}, {"EntryPtr", 257}, {"Id", 258}, {"State", 259}, {"Name", 260}, {"Type", 261}, {"Comment", 262}, {"ErrorValidation", 263}, {"ErrorRuntime", 264}, {"TriggerCounter", 265}}},
        {"AutomationStateMachineVisualType", {{"Text", 0}, {"ErrorText", 1}}},
        {"ErrorType", {{"Notification", 0}, {"Warning", 1}, {"Error", 2}}},
        {"LogsModelRole", {{"Id", 256}, {"EventTimestamp", 257}, {"EventAbonent", 258}, {"ConnectionInfo", 259}, {"ConnectButton", 260}, {"VariableType", 261}, {"VariableValue", 262}, {"EventAuthor", 263}, {"PartnerName", 264}, {"VisualType", 265}, {"EventId", 266}}},
        {"StatisticsModelRole", {{"Id", 256}, {"ConnectionId", 257}, {"CommutationType", 258}, {"ReplicationMasters", 259}, {"CreationTimestamp", 260}, {"CreationAuthor", 261}, {"DeletionTimestamp", 262}, {"DeletionAuthor", 263}, {"ExistenceTimeS", 264}, {"IntervalExistenceTimeS", 265}, {"ActiveTimeS", 266}, {"Abonents", 267}, {"IsBlocked", 268}, {"VisualType", 269}}},
        {"StatisticsVisualType", {{"Text", 0}, {"Array", 1}, {"DateTime", 2}, {"TimeStamp", 3}}},
        {"AuditModelRole", {{"Id", 256}, {"EventTimestamp", 257}, {"UserName", 258}, {"EventDescription", 259}, {"Details", 260}, {"VisualType", 261}}},
        {"SystemLogModelRole", {{"Id", 256}, {"EventTimestamp", 257}, {"ThreadId", 258}, {"ServerRole", 259}, {"Message", 260}, {"LevelDisplay", 261}, {"Level", 262}, {"VisualType", 263}}},
        {"InterchannelEchoCancellerConfigRole", {{"AbonentTitle", 256}, {"AbonentId", 257}, {"AbonentIn", 258}, {"RefAbonentTitle", 259}, {"RefAbonentId", 260}, {"RefAbonentIn", 261}, {"EchoDelayMs", 262}, {"Enabled", 263}}},
        {"RtpStreamInfo", {{"All", 0}, {"Client", 1}, {"Server", 2}, {"None", 3}}},
        {"UsersModelRole", {{"Id", 256}, {"UserName", 257}, {"UserRole", 258}, {"UserPermissions", 259}, {"UserVisibleTabs", 260}, {"UserBloked", 261}, {"UserBlockReason", 262}, {"UserPasswordExpirationTime", 263}}},
        {"MetricsTableType", {{"StatisticsPeriod", 0}, {"StatisticsLifecycle", 1}, {"CountersPeriod", 2}, {"CountersLifecycle", 3}}},
        {"MetricsSide", {{"Client", 0}, {"Server", 1}, {"ServerA", 2}, {"ServerB", 3}}},
        {"MetricsModelRole", {{"EntryPtr", 257}, {"ValidationField", 258}, {"Name", 259}, {"Avg", 260}, {"Min", 261}, {"Max", 262}, {"Steps", 263}, {"Value", 264}, {"VisualType", 265}}},
        {"MetricsVisualType", {{"Text", 0}, {"Validation", 1}}},
        {"MetricsValidationType", {{"Ok", 0}, {"Warning", 1}, {"Error", 2}, {"None", 3}}},
    };
    return rows;
}

// The diagnostics namespace, in declaration order.
const std::vector<AdminEnumRow>& DiagnosticRows()
{
    // Kept apart from the other rows because each namespace has a meta-object of its own, and
    // CheckNamespace compares count and order within one meta-object. ETestType has None at 23, so
    // a zero-initialised value means the first test and not the absence of one.
    static const std::vector<AdminEnumRow> rows = {
        {"ETestType", {{"Vx6xxSpeaker", 0}, {"Vx6xxIncludedMicrophone", 1}, {"Vx6xxMicrophoneInputXLR", 2}, {"Vx6xxMicrophoneInputJack", 3}, {"Vx6xxMicrophoneInputAddXLR", 4}, {"Vx6xxMicrophoneInputAddJack", 5}, {"Vx6xxHeadsetMicrophoneInput", 6}, {"Vx6xxHeadsetHeadphoneOutput", 7}, {"Vx6xxLineOutput", 8}, {"Vx6xxGpio", 9}, {"Vx604Speaker", 10}, {"Vx604HeadsetMicrophoneInput", 11}, {"Vx604HeadsetHeadphoneOutput", 12}, {"Vx604Gpio", 13}, {"Vx604LineRelay", 14}, {"Vx604LineThdN", 15}, {"Vx604LineFrequencyResponse", 16}, {"Vx604AesRelay", 17}, {"Vx604AesThdN", 18}, {"Vx604DanteThdN", 19}, {"Vx604Dect", 20}, {"Vx601ThdN", 21}, {"Vx601Gpio", 22}, {"None", 23}}},
        {"ETestState", {{"NotStarted", 0}, {"Preparation", 1}, {"PreparationError", 2}, {"InProgress", 3}, {"Passed", 4}, {"Error", 5}}},
        {"EDeviceDiagnosticState", {{"NotStarted", 0}, {"InProcessCurrent", 1}, {"InProcessAnother", 2}}},
        {"SinusDetectorModelRole", {{"VisualType", 256}, {"AbonentId", 257}, {"Time", 258}, {"State", 259}, {"Enabled", 260}, {"BoardType", 261}, {"Errors", 262}, {"TextLog", 263}, {"TestMode", 264}}},
        {"SinusDetectorVisualType", {{"Text", 0}, {"State", 1}, {"Button", 2}, {"TestMode", 3}}},
        {"ESinusDetectorCheckState", {{"Inactive", 0}, {"Starting", 1}, {"Terminating", 2}, {"Dirty", 3}, {"Pure", 4}, {"NotConnected", 5}}},
    };
    return rows;
}

// The keys of `Role` in declaration order: from First (256) one apart up to
// LastPredefined (376), then FirstCustom at 1376.
const std::vector<const char*>& PredefinedRoleKeys()
{
    // The position gives the value: key number i, counted from 0, is 256 + i. FirstDevice stands
    // at 30 and is 286, LastDevice at 68 and is 324. These marks take numbers of their own, so the
    // device roles between them run from DeviceId at 287 to DeviceVx612MicVolume at 323. A key
    // inserted in the list raises every later value by one, and with them the literal numbers
    // checked in the roles test.
    static const std::vector<const char*> keys = {
        "First", "EntryPtr", "AbonentEntryPtr", "Id", "ChannelInGain", "ChannelOutGain", "VuIndicator", "VuText",
        "TestMode", "PflType", "SpecificIcon", "SpecificIconDectConnectedDeviceId", "VolumeOffStateIcon", "WorkError",
        "WorkErrorDesc", "Comment", "Controlled", "Enabled", "NoiseGateEnabled", "NoiseGateThresholdDb", "TreeId",
        "TreeTitleOrId", "TreeType", "Type", "Editable", "VisualType", "SelectorVisualType", "Status", "NoiseGate",
        "RtpState", "FirstDevice", "DeviceId", "DeviceAbonentsCount", "DeviceTitle", "DeviceEnabled", "DeviceType",
        "DeviceError", "DeviceSoftVersion", "DeviceVersion", "DeviceFPVersion", "DeviceUseOwnRtpQueueParams",
        "DeviceAlwaysOneAbonent", "DeviceIsGateway", "DeviceIsVx6xx", "DeviceIsVx612Like", "DeviceSlotsPerPage",
        "DeviceConnectionState", "DeviceConnectionStateA1", "DeviceConnectionStateA2", "DeviceConnectionStateB1",
        "DeviceConnectionStateB2", "DeviceLAN1", "DeviceLAN2", "DeviceServerRtpPort", "DeviceMacAddr", "DeviceMacAddr2",
        "DeviceClientRtpStreamState", "DeviceServerRtpStreamState", "DeviceHasRtpStreamInfo", "DeviceVx6xxCurrentPage",
        "DeviceVx6xxUseScreensaver", "DeviceVx6xxForcedScreensaver", "DeviceVx6xxRemoteControlled",
        "DeviceVx612UseHeadset", "DeviceVx612HideMissedCallTime", "DeviceVx612AllowChangeIoDevice",
        "DeviceVx612SpeakerVolume", "DeviceVx612MicVolume", "LastDevice", "AbonentId", "AbonentInGain",
        "AbonentOutGain", "AbonentEnabled", "AbonentAvailable", "AbonentTitle", "AbonentTitleOrId", "AbonentAlias",
        "AbonentChannelScreensPerPage", "AbonentGlobalAutoMuteEnabled", "AbonentMatrixGroupName",
        "AbonentMatrixGroupColor", "AbonentInLevel", "AbonentHasChannelSlots", "SlotPrefix", "SlotType", "SlotName",
        "FreeSlotType", "SlotGroupDescription", "SelectorLayoutSlotWithoutConnection", "IcomConnectionType",
        "IcomConnectionDescription", "IcomConnectionSubtype", "IcomConnectionReplicationMasterName",
        "IcomConnectionBlocked", "IcomConnectionAutoMuteEnabled", "IcomConnectionIsDynamic", "IcomPartnerEntryPtr",
        "IcomPartnerAbonentEnabled", "IcomPartnerAbonentAvailable", "IcomPartnerDeviceConnectionState",
        "IcomPartnerDeviceEnabled", "IcomOppositeTitle", "IcomSelfConnectState", "IcomOppositeConnectState",
        "IcomSelfRole", "IcomSelfOperationMode", "IcomSelfSpeakControlMode", "IcomSelfStateControlMode",
        "IcomSelfTapMode", "IcomSelfVoxMode", "IcomSelfInGain", "IcomSelfOutGain", "IcomSelfSpecialAbilities",
        "IcomSelfMissiedCallIndicationEnabled", "IcomSelfIncomingCallIndicationEnabled",
        "IcomSelfActiveConnectionIndicationEnabled", "IcomSelfPartnerSignalDependentStateIndication",
        "IcomSelfUsedInAutomation", "IcomSelfUsedInAutomationSmNames", "DeviceDiagTestState", "LastPredefined",
    };
    return keys;
}

// Each row's enumeration in the namespace's meta-object: scoped, no flag
// set, its keys and values in order; and the row order is the declaration
// order. `extra` names enumerations the namespace holds beside the rows.
void CheckNamespace(const QMetaObject& meta, const std::vector<AdminEnumRow>& rows,
                    const std::vector<const char*>& extra)
{
    // Both namespaces run through this function, so the trace tells which one a failure belongs
    // to; a second trace in the loop adds the enumeration.
    SCOPED_TRACE(meta.className());
    // An enumeration registered without a row or an entry in `extra` fails here. For the first
    // namespace the sum is 23 rows and Role, 24 in all.
    EXPECT_EQ(meta.enumeratorCount(), static_cast<int>(rows.size() + extra.size()));
    // This class info tells the QML registration not to offer keys without their enumeration's
    // name. The same key has different values here: Id is 256 in TrunksModelRole, 259 in GpioRole
    // and 258 in AutomationStateMachineRole, so the bare name Id would be ambiguous.
    const int unscoped = meta.indexOfClassInfo("RegisterEnumClassesUnscoped");
    // Without the class info QML would offer the bare names too, so its absence ends the check,
    // just as a value other than "false" fails the next one.
    ASSERT_GE(unscoped, 0);
    EXPECT_STREQ(meta.classInfo(unscoped).value(), "false");
    // Starts below the first index, so that an enumeration at index 0 passes the order check.
    int previous = -1;
    for (const AdminEnumRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const int index = meta.indexOfEnumerator(row.name);
        ASSERT_GE(index, 0);
        // The index only has to rise, not by exactly one, because an enumeration named in `extra`
        // may stand between two rows. A row moved up or down in the list fails even if its keys
        // are right.
        EXPECT_GT(index, previous) << "declared out of order";
        previous = index;
        const QMetaEnum enumerator = meta.enumerator(index);
        EXPECT_TRUE(enumerator.isScoped());
        EXPECT_FALSE(enumerator.isFlag());
        // The enumerator has to name this namespace as its scope. Both sides are C strings, so the
        // text is compared.
        EXPECT_STREQ(enumerator.scope(), meta.className());
        // A failed ASSERT returns from this function only: the rows after it and the extra names
        // go unchecked, while the calling test continues with the next namespace. It also keeps
        // row.keys[i] within bounds.
        ASSERT_EQ(enumerator.keyCount(), static_cast<int>(row.keys.size()));
        for (int i = 0; i < enumerator.keyCount(); ++i)
        {
            EXPECT_STREQ(enumerator.key(i), row.keys[i].first) << i;
            EXPECT_EQ(enumerator.value(i), row.keys[i].second) << row.keys[i].first;
        }
    }
    // These names are checked for presence alone. Role, the one name passed here, has its keys
    // compared in a test of its own.
    for (const char* name : extra)
        EXPECT_GE(meta.indexOfEnumerator(name), 0) << name;
}

// Properties and arguments of these types pass as the enumeration: the
// metatype knows it is one and finds the namespace's meta-object.
template <typename... E>
void CheckMetaTypes(const QMetaObject& meta)
{
    (
        [&meta] {
            // The fold over the comma operator runs this lambda once for each type, in the order
            // written. A type pack cannot be walked with an ordinary loop, and the lambda gives
            // each type its own block of checks.
            const QMetaType type = QMetaType::fromType<E>();
            EXPECT_TRUE(type.flags().testFlag(QMetaType::IsEnumeration)) << type.name();
            // Compares addresses: the metatype has to point to the very meta-object of the
            // namespace, through which Qt can turn a value into its key.
            EXPECT_EQ(type.metaObject(), &meta) << type.name();
            // name() on the QMetaEnum is the bare enumeration name, such as EntryType, which is
            // what indexOfEnumerator looks for; type.name() in the messages carries the namespace
            // as well.
            EXPECT_GE(meta.indexOfEnumerator(QMetaEnum::fromType<E>().name()), 0) << type.name();
        }(),
        ...);
}

TEST(AdminUiEnumsTest, EveryEnumerationOfTheTwoNamespacesWithItsKeysInOrder)
{
    // Role is passed as extra because its keys are compared by the 256 + i rule in the next test.
    // It has to be named all the same, or the enumerator count would be one higher than expected.
    CheckNamespace(OrvAdmin::Ui::staticMetaObject, AdminRows(), {"Role"});
    CheckNamespace(OrvAdmin::Ui::Diagnostic::staticMetaObject, DiagnosticRows(), {});
}

TEST(AdminUiEnumsTest, RolesRunOneApartToLastPredefinedThenCustomAttributesFrom1376)
{
    // QMetaEnum::fromType compiles only for an enumeration known to the meta-object system, so an
    // unregistered Role already fails the build.
    const QMetaEnum roles = QMetaEnum::fromType<OrvAdmin::Ui::Role>();
    EXPECT_STREQ(roles.name(), "Role");
    EXPECT_TRUE(roles.isScoped());
    EXPECT_FALSE(roles.isFlag());
    const std::vector<const char*>& keys = PredefinedRoleKeys();
    // Fixes the length of the expected list itself: 376 - 256 + 1 = 121. Without it, a key added
    // both to the enumeration and to the list would be noticed only by the named values further
    // down.
    ASSERT_EQ(keys.size(), 121u);
    // One more for FirstCustom, which the list leaves out since it breaks the 256 + i rule. This
    // has to be fatal, as the loop asks the enumerator for a key at every position in the list.
    ASSERT_EQ(roles.keyCount(), static_cast<int>(keys.size()) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_STREQ(roles.key(static_cast<int>(i)), keys[i]) << i;
        EXPECT_EQ(roles.value(static_cast<int>(i)), 256 + static_cast<int>(i)) << keys[i];
    }
    // FirstCustom has to be the last key. It lies 1000 above LastPredefined, so 377 to 1375 stay
    // without a key, as the last loop checks.
    EXPECT_STREQ(roles.key(roles.keyCount() - 1), "FirstCustom");
    EXPECT_EQ(roles.value(roles.keyCount() - 1), 1376);

    // The marks and the spelling the views rely on.
    const struct
    {
        const char* key;
        int value;
    } named[] = {
        {"FirstDevice", 286}, {"LastDevice", 324}, {"AbonentTitleOrId", 331},
        {"IcomConnectionSubtype", 347}, {"IcomSelfMissiedCallIndicationEnabled", 369},
        {"LastPredefined", 376}, {"FirstCustom", 1376},
    };
    // Looks the keys up by name and against literal numbers, independent of their place in the
    // list, so list and enumeration cannot shift together unnoticed.
    for (const auto& row : named)
        EXPECT_EQ(roles.keyToValue(row.key), row.value) << row.key;
    // keyToValue returns -1 for a name it does not know. No role is negative, so -1 cannot be
    // mistaken for a role.
    EXPECT_EQ(roles.keyToValue("IcomSelfMissedCallIndicationEnabled"), -1);
    // Between the last predefined role and the first custom one no key.
    for (int value = 377; value < 1376; ++value)
        EXPECT_EQ(roles.valueToKey(value), nullptr) << value;
}

TEST(AdminUiEnumsTest, EdgeValuesOfTheSmallerEnumerations)
{
    using namespace OrvAdmin::Ui;
    // No metrics role has the first user role.
    EXPECT_EQ(QMetaEnum::fromType<MetricsModelRole>().valueToKey(256), nullptr);
    EXPECT_EQ(static_cast<int>(MetricsModelRole::EntryPtr), 257);
    // "No test" is the last key; 0 is a real test.
    const QMetaEnum tests = QMetaEnum::fromType<Diagnostic::ETestType>();
    // Read by position, so a test declared after None fails here. New tests have to go before it,
    // which raises None above 23 and means changing the next check and the row in DiagnosticRows()
    // too.
    EXPECT_STREQ(tests.key(tests.keyCount() - 1), "None");
    EXPECT_EQ(static_cast<int>(Diagnostic::ETestType::None), 23);
    EXPECT_STREQ(tests.valueToKey(0), "Vx6xxSpeaker");
    EXPECT_EQ(static_cast<int>(ErrorType::Warning), 1);
    // 0 is a real kind as well: a value-initialised EntryType reads as Device, not as unset.
    EXPECT_EQ(static_cast<int>(EntryType::Device), 0);
}

TEST(AdminUiEnumsTest, EveryEnumerationIsAMetaTypeOfItsNamespace)
{
    using namespace OrvAdmin::Ui;
    // The list repeats each row of AdminRows() and adds Role, because types cannot be taken from a
    // table of names; a new enumeration has to be added in both places. The using-directive makes
    // OrvAdmin::Ui visible next to the common namespace, so a name that exists in both would be
    // ambiguous and need a qualifier.
    CheckMetaTypes<EntryType, VisualType, SlotType, ChannelSlotsFilterType, TrunksModelRole, GpioRole, GpioVisualType,
                   AutomationStateMachineRole, AutomationStateMachineVisualType, ErrorType, LogsModelRole,
                   StatisticsModelRole, StatisticsVisualType, AuditModelRole, SystemLogModelRole,
                   InterchannelEchoCancellerConfigRole, RtpStreamInfo, UsersModelRole, MetricsTableType, MetricsSide,
                   MetricsModelRole, MetricsVisualType, MetricsValidationType, Role>(OrvAdmin::Ui::staticMetaObject);
    using namespace OrvAdmin::Ui::Diagnostic;
    // The same six enumerations as in DiagnosticRows(). They are checked against the nested
    // namespace's own meta-object; with the outer one the address comparison would fail.
    CheckMetaTypes<ETestType, ETestState, EDeviceDiagnosticState, SinusDetectorModelRole, SinusDetectorVisualType,
                   ESinusDetectorCheckState>(OrvAdmin::Ui::Diagnostic::staticMetaObject);
}
} // namespace adminuienums
