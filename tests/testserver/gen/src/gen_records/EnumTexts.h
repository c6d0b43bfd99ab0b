/*
 * Holds one constant array of texts per enumeration and Pick, which draws one entry from such an
 * array as an owned string. Record builders pass an array and their generator to Pick and store
 * the result in JSON, so the texts here are the values that reach the wire. Entries are chosen by
 * position: inserting, removing or moving one changes which text a given draw yields, even where
 * the set of texts stays the same.
 */
#pragma once
// Wire texts of the enumerations that generated records use. Where an
// enumeration reads several texts for one value, only the text a writer
// writes is listed, so what the client writes back equals what it read.

#include "gen_base/SplitMix64.h"

#include <array>
#include <string>
#include <string_view>

namespace testserver::gen::texts
{
// N is deduced from the array, so the bound of the draw follows the array's size and the index
// stays in range. Each call makes one draw with equal weight per entry; a text listed twice would
// come up twice as often. An array of size 0 has nothing to pick and must not be passed.
template <size_t N>
std::string Pick(SplitMix64& rng, const std::array<std::string_view, N>& values)
{
    // A copy is returned, so the caller may change or move the string without touching the
    // constant.
    return std::string(values[rng.Below(N)]);
}

// The size of each array is written by hand. Too small a size does not compile, but too large a
// one does and leaves empty texts at the end, which Pick could then return. Change size and list
// together. MakeAbonent uses this array for three members: TestMode, DiagnosticsTestMode and
// GeneratorMode.
inline constexpr std::array<std::string_view, 13> kTestModes = {
    "Off", "Tone", "Loop", "LoopAndTone", "LoopBack", "Tone2", "LoopAndTone2",
    "ToneServer", "Tone2Server", "ToneAll", "Tone2All", "PlayAudioFile", "NotSet"};
inline constexpr std::array<std::string_view, 5> kTapModes = {"TapIn", "TapOut", "TapAbonent", "TapDeviceIn", "TapDevice"};
inline constexpr std::array<std::string_view, 4> kNsLevels = {"Low", "Moderate", "High", "VeryHigh"};
// PlaceAudioChannels tells two-channel modes by the prefix "Stereo". A new mode that needs two
// channels but starts otherwise would be given one, and the next abonent would share its second
// channel.
inline constexpr std::array<std::string_view, 7> kAudioIoModes = {
    "Default", "MonoIn", "MonoOut", "MonoIo", "StereoIn", "StereoOut", "StereoIo"};
inline constexpr std::array<std::string_view, 5> kSipStatus = {"Disabled", "SipRegError", "Online", "Connecting", "Conversation"};
inline constexpr std::array<std::string_view, 2> kCallActionOnBusy = {"Join", "Reject"};
inline constexpr std::array<std::string_view, 10> kPflTypes = {
    "Off", "Listen", "Dialog", "AbonentListen", "ServerListen", "ServerDialog", "MixDialog", "Speak", "ServerSpeak", "MixSpeak"};
inline constexpr std::array<std::string_view, 3> kDectUnitTypes = {"VX606", "VX606M", "VX606M2"};
inline constexpr std::array<std::string_view, 2> kDectAbonentTypes = {"Unit", "Router"};
inline constexpr std::array<std::string_view, 3> kDectRegistrationModes = {"Roaming", "Direct", "Unknown"};
// Has a third state that kLinkStates lacks, so the two arrays cannot stand in for each other
// although they share two texts.
inline constexpr std::array<std::string_view, 3> kDectUnitConnectionStates = {"Disconnected", "Connected", "NotConfigured"};
// Device link states: the reader knows only these two, other texts come back as "Disconnected".
inline constexpr std::array<std::string_view, 2> kLinkStates = {"Disconnected", "Connected"};
inline constexpr std::array<std::string_view, 3> kMemberIoModes = {"Io", "In", "Out"};
inline constexpr std::array<std::string_view, 18> kOperationModes = {
    "Any", "Vox", "ListenTap", "ListenDialog", "ListenTapDialog", "OffListenDialog", "OffTapDialog", "OffListen", "OffSpeak",
    "OffDialog", "OffTap", "ForcedOff", "ForcedListen", "ForcedTap", "ForcedSpeak", "ForcedDialog", "IndependentDialog",
    "IndependentTapDialog"};
inline constexpr std::array<std::string_view, 12> kMemberRoles = {
    "Default", "Master", "Program", "ReplicationMaster", "TelephoneHybridAir", "Assistant", "Reporter", "InGroupSource",
    "InGroupDestination", "InGroupExternal", "InGroupOut", "InGroupMaster"};
// Contains the three texts of kTapControlModes and "Unavailable" besides. The arrays are kept
// apart, so a tap control mode is never drawn as "Unavailable".
inline constexpr std::array<std::string_view, 4> kSpeakControlModes = {"Auto", "Click", "Hold", "Unavailable"};
inline constexpr std::array<std::string_view, 2> kStateControlModes = {"Classic", "Cycle"};
inline constexpr std::array<std::string_view, 2> kDialogModes = {"ListeningDialog", "TappingDialog"};
inline constexpr std::array<std::string_view, 6> kConnectStates = {"Off", "Listen", "Speak", "Dialog", "Tap", "Disabled"};
inline constexpr std::array<std::string_view, 10> kSpecialAbilities = {
    "EditInGain", "EditOutGain", "CallPreDefinedNumber", "OnAir", "OffAir", "HangUp", "CallAnyNumber",
    "AllowingOffPartner", "DialAdditionalNumber", "SetSpeakControlMode"};
inline constexpr std::array<std::string_view, 2> kCommutationTypes = {"Admin", "Intercom"};
inline constexpr std::array<std::string_view, 6> kAutoTypes = {"Partner", "Matrix", "Conference", "Hybrid", "IFB", "Replication"};
inline constexpr std::array<std::string_view, 2> kSourceTransmissionModes = {"Default", "ToAll"};
inline constexpr std::array<std::string_view, 2> kOffOn = {"Off", "On"};
inline constexpr std::array<std::string_view, 2> kAirSwitchModes = {"Manual", "Auto"};
// MakeDevice writes these under two different member names: "StretchBufferType" in the device's
// own parameters and "Type" inside the RTP queue parameters. The two are drawn apart and may
// differ on one device.
inline constexpr std::array<std::string_view, 5> kStretchBufferTypes = {"Default", "DD", "Soxr", "Bypass", "Channels"};
inline constexpr std::array<std::string_view, 2> kStreamingProtocols = {"RtpOverUdp", "RtpOverTcp"};
// Used both for the specific part of the Merivo form and for the device's capabilities, so a text
// added here can turn up in either place.
inline constexpr std::array<std::string_view, 11> kMediaServiceTypes = {
    "Undefined", "Logging", "Generator", "RtpProxy", "SharedMem", "Aes67", "SysAudio", "Orvanel", "HttpStreamer",
    "VoiceRecognition", "Meter"};
inline constexpr std::array<std::string_view, 3> kTrunkRoles = {"Master", "Partner", "Unknown"};
inline constexpr std::array<std::string_view, 2> kTrunkOperationModes = {"Conference", "Proxy"};
inline constexpr std::array<std::string_view, 3> kIncomingIndications = {"FlashingScreen", "FlashingIcon", "Off"};
inline constexpr std::array<std::string_view, 2> kDeviceClasses = {"Hardware", "Emulator"};
inline constexpr std::array<std::string_view, 3> kPageSwitchingModes = {"Cycle", "Shift", "Combined"};
inline constexpr std::array<std::string_view, 3> kIsolatedPageModes = {
    "None", "SwitchSelfConnectionStateToDefault", "SwitchPartnerIgnoringStateInConnections"};
inline constexpr std::array<std::string_view, 2> kStreamModes = {"Default", "Program"};
inline constexpr std::array<std::string_view, 3> kTapControlModes = {"Auto", "Click", "Hold"};
// Vx632Data also writes these two texts as literals for its row states, where it needs one row of
// each and not a random choice. A changed text has to be changed there too.
inline constexpr std::array<std::string_view, 2> kOccupiedSlotTypes = {"Source", "Destination"};
// Shared by the board list of a gateway device and the board record of an abonent. The draws are
// independent, so an abonent's type need not occur among its device's boards.
inline constexpr std::array<std::string_view, 7> kBoardTypes = {"None", "AES", "Analog", "Dante", "Dante_Ex", "DECT", "MIC"};
inline constexpr std::array<std::string_view, 2> kGainAdjustingModes = {"ImmediateGainUpdate", "ZeroCrossingGainUpdate"};
inline constexpr std::array<std::string_view, 4> kSlotTypes = {"Slot", "Temporary", "Permanent", "Invisible"};
// "Soxr" also appears in kStretchBufferTypes, but the arrays feed different members and have
// little else in common, so one cannot replace the other.
inline constexpr std::array<std::string_view, 8> kResamplerTypes = {"Lin", "Bez2", "Bez3", "Chb44", "Bez3f", "Bez6", "Lg6", "Soxr"};
// Codecs without parameters, so a device carries no codec parameter object.
inline constexpr std::array<std::string_view, 4> kPlainCodecs = {"PCM16Fixed", "PCM24Fixed", "PCM32Float", "PCM16FixedM"};
inline constexpr std::array<std::string_view, 10> kWindowTypes = {
    "NotUsed", "Dirichlet", "Lanczos", "Hanning", "Hamming", "Blackman", "Nuttall", "BlackmanNuttall", "BlackmanHarris", "FlatTop"};
inline constexpr std::array<std::string_view, 4> kUserRoles = {"Abonent", "Operator", "Coordinator", "Admin"};
// Some texts extend a shorter one, as LoggingAudit does Logging, but each is an entry of its own
// and drawing one does not bring in the other. The spelling is part of the wire format, so the
// texts must stay as they are, letter for letter.
inline constexpr std::array<std::string_view, 36> kPermissions = {
    "Connections", "ConnectionsAbonents", "ConnectionsGroups", "ConnectionsAutoGroups", "ConnectionsSelector",
    "ConnectionsSelectorDevices", "ConnectionsFreeAssigment", "ConnectionsProperties", "Devices", "DevicesProperties",
    "DevicesIoLayout", "Trunks", "Automation", "AutomationGpio", "AutomationStateMachines", "Logging",
    "LoggingStatistics", "LoggingActions", "LoggingAudit", "AudioProcessing", "Operator", "OperatorLayouts",
    "OperatorGroups", "Servers", "SettingsServersState", "SettingsServersStatistics", "Settings", "SettingsGeneral",
    "SettingsUsers", "SettingsSessionsManagement", "SettingsServers", "SettingsServerConfig", "SettingsMailServers",
    "SettingsTableColumns", "SettingsShortcuts", "SettingsCustomAttributes"};
inline constexpr std::array<std::string_view, 2> kAutomatonTypes = {"Full", "ConditionOperated"};
inline constexpr std::array<std::string_view, 6> kSinusStates = {"Inactive", "Starting", "Terminating", "Dirty", "Pure", "NotConnected"};
inline constexpr std::array<std::string_view, 3> kCellTypes = {"Regular", "Enforced", "PreAssigned"};
inline constexpr std::array<std::string_view, 2> kCaps = {"WithControl", "WithoutControl"};
inline constexpr std::array<std::string_view, 2> kNetStatus = {"NetDisconnected", "NetConnected"};
inline constexpr std::array<std::string_view, 7> kSipTransportTypes = {"UNSPECIFIED", "UDP", "TCP", "TLS", "UDP6", "TCP6", "TLS6"};
inline constexpr std::array<std::string_view, 2> kControlFieldModes = {"Simple", "Extended"};
inline constexpr std::array<std::string_view, 2> kMonitoredStates = {"NotMonitored", "Monitored"};
// Three states as text, unlike the plain boolean "Value" that MakeGpioList writes beside it.
// "Undefined" can therefore be written outright, apart from the case where the member is missing.
inline constexpr std::array<std::string_view, 3> kUserValues = {"Undefined", "False", "True"};
inline constexpr std::array<std::string_view, 3> kSeverities = {"Error", "Warning", "Info"};
inline constexpr std::array<std::string_view, 8> kSslTlsVersions = {
    "TLS_v12_client", "SSL_v2_client", "SSL_v23_client", "SSL_v3_client", "TLS_v1_client", "TLS_v11_client",
    "TLS_v13_client", "Generic_TLS_client"};
} // namespace testserver::gen::texts
