/*
 * Declares, in three namespaces, the scoped enumerations that native code and QML exchange as
 * numbers, and registers them with Qt's meta-object system through the macro that follows each
 * one. There are no functions and no state: values arrive here through the conversion tables or
 * from item models and leave as properties, role numbers or cell kinds. The first namespace holds
 * the notions shared by the clients, the second the administrator's entry kinds, model roles and
 * cell kinds, the third its diagnostics. Most numbers are written out, while the large role list
 * counts upwards and is checked at compile time.
 */
#pragma once
// The enumerations that the client's native objects and its QML views share.
// The namespace is a meta-object namespace: every enumeration but
// IntercomOperationModeComment is known to the meta-object system by name,
// with its keys in declaration order, and QML reads it as
// `OrvCommonUi.Enums.<Enumeration>.<Key>`. The numbers are the user
// interface's own; the server's numbering of the same notions is converted
// through the start-up tables. A key's position is never relied upon: native
// code finds an enumeration by its name through staticMetaObject.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace OrvanelCommon::Ui
{
// Gives the namespace its staticMetaObject, which moc fills from the registration macros below. It
// has to stand before them and may appear once per namespace. Renaming a key breaks native users
// at compile time, but QML looks keys up by name, so an outdated QML expression shows up only as
// undefined or a lint warning.
Q_NAMESPACE
QML_NAMED_ELEMENT(Enums)
// Keys are reached only through their enumeration: several keys share a name
// with an enumeration (`CombinedVariableType::DeviceType`) or with keys of
// other enumerations, and unscoped names would hide one another.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// Devices and device hardware
enum class DeviceType : std::int32_t
{
    // The numbers do not group the device families. A range test from VX604 (1) to VX640T (17)
    // would take in Desktop (2) and leave out VX607 (23), so families have to be tested key by
    // key.
    None = 0,
    VX604 = 1,
    Desktop = 2,
    VX601 = 3,
    VX602 = 4,
    VX603 = 5,
    VX603BP = 6,
    VX605 = 7,
    VX608 = 8,
    VX610 = 9,
    VX612 = 10,
    VX616 = 11,
    VX616S = 12,
    VX620 = 13,
    VX624 = 14,
    VX632 = 15,
    VX640 = 16,
    VX640T = 17,
    SipProxy = 18,
    Trunk = 19,
    Ingest = 20,
    Virtual = 21,
    DECT = 22,
    VX607 = 23,
    Merivo = 24,
};
// The macro has to follow the enumeration in the same namespace. Without it the enumeration still
// works in C++, but QML finds no keys and a lookup by name through the meta-object fails.
Q_ENUM_NS(DeviceType)
enum class DeviceConnectionState : std::int32_t
{
    NotConfigured = 0,
    Disconnected = 1,
    Connected = 2,
};
Q_ENUM_NS(DeviceConnectionState)
enum class DeviceMonitoredState : std::uint32_t
{
    NotMonitored = 0,
    Monitored = 1,
};
Q_ENUM_NS(DeviceMonitoredState)
enum class DeviceMode : std::uint32_t
{
    MicAndSpeaker = 0,
    Headset = 1,
};
Q_ENUM_NS(DeviceMode)
enum class Vx601Mode : std::uint32_t
{
    Default = 0,
    Program = 1,
};
Q_ENUM_NS(Vx601Mode)
enum class Vx6xxDeviceClass : std::uint32_t
{
    Hardware = 0,
    Emulator = 1,
};
Q_ENUM_NS(Vx6xxDeviceClass)
enum class Vx6xxVolumeOffState : std::uint32_t
{
    // The numbers combine as bits: Speaker (1) with Mic (2) gives SpeakerMic (3), so a key added
    // here would have to be 4 to keep that property.
    None = 0,
    Speaker = 1,
    Mic = 2,
    SpeakerMic = 3,
};
Q_ENUM_NS(Vx6xxVolumeOffState)
enum class Vx604BoardType : std::uint32_t
{
    None = 0,
    AES = 1,
    Analog = 2,
    Dante = 3,
    Dante_Ex = 4,
    DECT = 5,
    MIC = 6,
};
Q_ENUM_NS(Vx604BoardType)
enum class Vx604MicBoardGainAdjustingMode : std::uint32_t
{
    ImmediateGainUpdate = 0,
    ZeroCrossingGainUpdate = 1,
};
Q_ENUM_NS(Vx604MicBoardGainAdjustingMode)
enum class EVx6xxIsolatedPageMode : std::uint32_t
{
    None = 0,
    SwitchSelfConnectionStateToDefault = 1,
    SwitchPartnerIgnoringStateInConnections = 2,
};
Q_ENUM_NS(EVx6xxIsolatedPageMode)
enum class EPageSwitchingMode : std::uint32_t
{
    Cycle = 0,
    Shift = 1,
    Combined = 2,
};
Q_ENUM_NS(EPageSwitchingMode)
enum class EIncomingConnectionIndication : std::uint32_t
{
    FlashingScreen = 0,
    FlashingIcon = 1,
    Off = 2,
};
Q_ENUM_NS(EIncomingConnectionIndication)
enum class InputSelect : std::uint32_t
{
    LeftChannel = 0,
    RightChannel = 1,
    MixedChannels = 2,
};
Q_ENUM_NS(InputSelect)
enum class NominalLevel : std::uint32_t
{
    // The number is a choice, not a level in decibels: 0 selects Plus6Db and 1 selects Minus10Db.
    Plus6Db = 0,
    Minus10Db = 1,
};
Q_ENUM_NS(NominalLevel)
enum class CommutatorTapControlMode : std::uint32_t
{
    Auto = 0,
    Click = 1,
    Hold = 2,
};
Q_ENUM_NS(CommutatorTapControlMode)
enum class AudioIoMode : std::int32_t
{
    // Mono and stereo keys run in the same order, so a stereo key is its mono twin plus 3: MonoIn
    // (2) becomes StereoIn (5). Default (0) is outside this rule, since 0 + 3 is MonoOut.
    Default = 0,
    MonoIo = 1,
    MonoIn = 2,
    MonoOut = 3,
    StereoIo = 4,
    StereoIn = 5,
    StereoOut = 6,
};
Q_ENUM_NS(AudioIoMode)
enum class MerivoServiceType : std::uint32_t
{
    Undefined = 0,
    Logging = 1,
    Generator = 2,
    RtpProxy = 3,
    SharedMem = 4,
    AES67 = 5,
    SysAudio = 6,
    Orvanel = 7,
    HttpStreamer = 8,
    VoiceRecognition = 9,
    Meter = 10,
};
Q_ENUM_NS(MerivoServiceType)

// DECT
enum class DectRegistrationMode : std::uint32_t
{
    Roaming = 0,
    Direct = 1,
    // Undefined is not the zero value here. A zeroed field, or a conversion that falls back to 0,
    // reads as Roaming.
    Undefined = 2,
};
Q_ENUM_NS(DectRegistrationMode)
enum class DectAbonentType : std::uint32_t
{
    Unit = 0,
    Router = 1,
};
Q_ENUM_NS(DectAbonentType)
enum class DectCtrlType : std::uint32_t
{
    DECT_606 = 0,
    DECT_606M = 1,
    DECT_606M2 = 2,
};
Q_ENUM_NS(DectCtrlType)
enum class DectClientStateParamId : std::uint8_t
{
    // The type is one byte wide, unlike its neighbours. A cast from a wider number keeps the low
    // byte, so 256 would turn into 0, DectButtonRelease; check the range before casting.
    DectButtonRelease = 0,
    DectButtonPress = 1,
    DectUnitAppear = 2,
    DectUnitDisappear = 3,
    DectBaseInit = 4,
    DectUnitRegistered = 5,
    DectBaseReset = 6,
};
Q_ENUM_NS(DectClientStateParamId)

// Abonents
enum class AbonentType : std::int32_t
{
    Abonent = 0,
    Group = 1,
};
Q_ENUM_NS(AbonentType)
enum class AbonentCellType : std::int32_t
{
    Regular = 0,
    Enforced = 1,
    PreAssigned = 2,
};
Q_ENUM_NS(AbonentCellType)
enum class AbonentVoiceState : std::int32_t
{
    // The four single states are bits and Dialog is all of them together: 1 + 2 + 4 + 8 = 15.
    // Other combinations, such as LocalTalk with LocalListen (5), are possible numbers but have no
    // key, so a lookup of the key by value finds nothing for them. Being a scoped enumeration, it
    // needs casts to integers for bit operations.
    Off = 0,
    LocalTalk = 1,
    RemoteTalk = 2,
    LocalListen = 4,
    RemoteListen = 8,
    Dialog = 15,
};
Q_ENUM_NS(AbonentVoiceState)
enum class EFreeChannelSlotType : std::int32_t
{
    Permanent = 0,
    Temporary = 1,
    Invisible = 2,
};
Q_ENUM_NS(EFreeChannelSlotType)
enum class ServiceTapMode : std::int32_t
{
    // The system's one tap mode enumeration has two twins here, this one and IntercomTapMode, and
    // their numbers differ: TapIn is 1 here and 0 there, TapOut 2 and 1, TapAbonent 3 and 2.
    // Casting one into the other turns an IntercomTapMode TapOut (1) into TapIn. Only this one has
    // Disabled, and only the other has TapDeviceIn.
    Disabled = 0,
    TapIn = 1,
    TapOut = 2,
    TapAbonent = 3,
    TapDevice = 4,
};
Q_ENUM_NS(ServiceTapMode)
enum class NoiseReductionLevel : std::uint32_t
{
    Low = 0,
    Moderate = 1,
    High = 2,
    VeryHigh = 3,
};
Q_ENUM_NS(NoiseReductionLevel)
enum class PflType : std::uint32_t
{
    // Related modes are not neighbours: the dialog keys are 2, 5 and 6, the speak keys 7, 8 and 9.
    // Compare with the single keys instead of ranges.
    Off = 0,
    Listen = 1,
    Dialog = 2,
    AbonentListen = 3,
    ServerListen = 4,
    ServerDialog = 5,
    MixDialog = 6,
    Speak = 7,
    ServerSpeak = 8,
    MixSpeak = 9,
};
Q_ENUM_NS(PflType)
enum class ETestMode : std::uint32_t
{
    // LoopAndTone (3) looks like Tone (1) combined with Loop (2), but the numbers are not bits:
    // Tone2 (5) combined with Loop (2) gives 7, which is ToneServer, while LoopAndTone2 is 6.
    Off = 0,
    Tone = 1,
    Loop = 2,
    LoopAndTone = 3,
    LoopBack = 4,
    Tone2 = 5,
    LoopAndTone2 = 6,
    ToneServer = 7,
    Tone2Server = 8,
    ToneAll = 9,
    Tone2All = 10,
    MuteIn = 11,
    PlayAudioFile = 12,
};
Q_ENUM_NS(ETestMode)
enum class SpecificIcon : std::int32_t
{
    // The SIP icons follow the order of SipStatus shifted by 2, for example Online (3) and
    // SipOnline (5). The shift does not hold for None: 0 + 2 would show DectOff, so None needs a
    // case of its own.
    None = 0,
    DectOn = 1,
    DectOff = 2,
    SipDisabled = 3,
    SipRegError = 4,
    SipOnline = 5,
    SipConnecting = 6,
    SipConversation = 7,
};
Q_ENUM_NS(SpecificIcon)
enum class VuIconValue : std::uint32_t
{
    None = 0,
    DialogueOutSignal = 1,
    DialogueInSignal = 2,
    Listening = 3,
    ListeningIdle = 4,
    ListeningTalking = 5,
    ListeningTalkingIdle = 6,
    Muted = 7,
    Talking = 8,
    TalkingIdle = 9,
    MonoInIdle = 10,
    MonoInNoSignal = 11,
    MonoInSignal = 12,
    MonoOutIdle = 13,
    MonoOutNoSignal = 14,
    MonoOutSignal = 15,
    // The eight keys from here encode two channels: the base, 16 for in and 20 for out, plus 2 if
    // the left has a signal, plus 1 if the right has one. Left signal with right idle on the input
    // is 16 + 2 = 18.
    StereoInLeftIdleRightIdle = 16,
    StereoInLeftIdleRightSignal = 17,
    StereoInLeftSignalRightIdle = 18,
    StereoInLeftSignalRightSignal = 19,
    StereoOutLeftIdleRightIdle = 20,
    StereoOutLeftIdleRightSignal = 21,
    StereoOutLeftSignalRightIdle = 22,
    StereoOutLeftSignalRightSignal = 23,
    // The combined keys do not follow the formula of the eight above: InIdleOutSignal comes first
    // with 24 and InIdleOutIdle is 25. Arithmetic from the base would swap these two icons.
    StereoIOInIdleOutSignal = 24,
    StereoIOInIdleOutIdle = 25,
    StereoIOInSignalOutIdle = 26,
    StereoIOInSignalOutSignal = 27,
    FBListening = 28,
    FBListeningIdle = 29,
    FBListeningTalking = 30,
    FBListeningTalkingIdle = 31,
    FBMuted = 32,
    FBTalking = 33,
    // The FB and FF keys interleave here: FFListening (34) lies between FBTalking (33) and
    // FBTalkingIdle (35). A range test for either family would catch a key of the other.
    FFListening = 34,
    FBTalkingIdle = 35,
    FFListeningIdle = 36,
    FFListeningTalking = 37,
    FFListeningTalkingIdle = 38,
    FFMuted = 39,
    FFTalking = 40,
    FFTalkingIdle = 41,
};
Q_ENUM_NS(VuIconValue)

// Intercom connections and abonents in connections
enum class IntercomConnectionState : std::int32_t
{
    // Undefined and Off are different answers: Off is a state of its own, while Undefined also
    // stands in for the system's Disabled. The numbers are not a scale either, as Tap (5) comes
    // after Dialog (4).
    Undefined = 0,
    Off = 1,
    Listen = 2,
    Speak = 3,
    Dialog = 4,
    Tap = 5,
};
Q_ENUM_NS(IntercomConnectionState)
enum class IntercomOperationMode : std::uint32_t
{
    Undefined = 0,
    Any = 1,
    Vox = 2,
    ListenTap = 3,
    ListenDialog = 4,
    ListenTapDialog = 5,
    OffTapDialog = 6,
    OffListenDialog = 7,
    OffListen = 8,
    OffSpeak = 9,
    OffDialog = 10,
    OffTap = 11,
    // The forced modes 12 to 16 name one state each, but in another order than
    // IntercomConnectionState. Adding 11 to a state works for Off (1 to 12) and Listen (2 to 13),
    // then fails: Speak (3) would give 14, which is ForcedTap, not ForcedSpeak (15).
    ForcedOff = 12,
    ForcedListen = 13,
    ForcedTap = 14,
    ForcedSpeak = 15,
    ForcedDialog = 16,
    IndependentDialog = 17,
    IndependentTapDialog = 18,
};
Q_ENUM_NS(IntercomOperationMode)
// Qualifies an operation mode in menus. Not known to the meta-object system
// on purpose: QML has no keys for it and passes its numbers.
enum class IntercomOperationModeComment : std::int32_t
{
    // Only the first four numbers behave like bits, WithTap (1) and Mutable (2) giving
    // MutableWithTap (3). TelephoneHybrid (5) is a case of its own and does not mean Forced with
    // tap. As QML passes these numbers bare, changing one here silently changes what the QML side
    // asks for.
    None = 0,
    WithTap = 1,
    Mutable = 2,
    MutableWithTap = 3,
    Forced = 4,
    TelephoneHybrid = 5,
};
// The roles whose keys begin with InGroup form one closed run from 7 to 11. A role added to that
// group at 12 keeps the run unbroken; any other new role placed there would end up next to it.
enum class IntercomRole : std::int32_t
{
    Default = 0,
    Master = 1,
    Program = 2,
    ReplicationMaster = 3,
    TelephoneHybridAir = 4,
    Assistant = 5,
    Reporter = 6,
    InGroupSource = 7,
    InGroupDestination = 8,
    InGroupExternal = 9,
    InGroupOut = 10,
    InGroupMaster = 11,
};
Q_ENUM_NS(IntercomRole)
enum class IntercomTapMode : std::int32_t
{
    TapIn = 0,
    TapOut = 1,
    TapAbonent = 2,
    TapDeviceIn = 3,
    TapDevice = 4,
};
Q_ENUM_NS(IntercomTapMode)
enum class IntercomVoxMode : std::int32_t
{
    // The number is composed of the two words of the key: 2 times the first (Off 0, Listen 1, Tap
    // 2) plus 1 if the second is Dialog. TapDialog is 2 * 2 + 1 = 5, and an odd number thus means
    // Dialog.
    OffSpeak = 0,
    OffDialog = 1,
    ListenSpeak = 2,
    ListenDialog = 3,
    TapSpeak = 4,
    TapDialog = 5,
};
Q_ENUM_NS(IntercomVoxMode)
enum class IntercomSpeakControlMode : std::int32_t
{
    Auto = 0,
    Click = 1,
    Hold = 2,
    // The first three keys match CommutatorTapControlMode in name and number. Unavailable (3) has
    // no counterpart there, so a cast from this type to that one can yield a number without a key.
    Unavailable = 3,
};
Q_ENUM_NS(IntercomSpeakControlMode)
enum class IntercomStateControlMode : std::int32_t
{
    Classic = 0,
    Cycle = 1,
};
Q_ENUM_NS(IntercomStateControlMode)
enum class IntercomIoMode : std::int32_t
{
    Io = 0,
    In = 1,
    Out = 2,
};
Q_ENUM_NS(IntercomIoMode)
enum class IntercomConnectionType : std::int32_t
{
    PartnerConnection = 0,
    GroupConnection = 1,
};
Q_ENUM_NS(IntercomConnectionType)
enum class IntercomConnectionSubtype : std::int32_t
{
    None = 0,
    Multiabonent = 1,
    MultiabonentReferenced = 2,
    Selector = 3,
    Proxy = 4,
};
Q_ENUM_NS(IntercomConnectionSubtype)
enum class IntercomCommutationType : std::int32_t
{
    Admin = 0,
    Intercom = 1,
};
Q_ENUM_NS(IntercomCommutationType)
enum class IntercomNetworkStatus : std::int32_t
{
    NetDisconnected = 0,
    NetConnected = 1,
};
Q_ENUM_NS(IntercomNetworkStatus)
enum class IntercomPartnerCaps : std::int32_t
{
    // Zero is the case with control. Read as a boolean, the number is therefore inverted: true
    // means that control is absent.
    WithControl = 0,
    WithoutControl = 1,
};
Q_ENUM_NS(IntercomPartnerCaps)
enum class SourceTransmissionMode : std::int32_t
{
    Default = 0,
    ToAll = 1,
};
Q_ENUM_NS(SourceTransmissionMode)
enum class EConnectionSpecialAbility : std::uint32_t
{
    // Consecutive numbers, not bits: CallPreDefinedNumber (1) combined with OnAir (2) would read
    // as OffAir (3). Several abilities have to be kept as a list or as shifted bits.
    NoAbility = 0,
    CallPreDefinedNumber = 1,
    OnAir = 2,
    OffAir = 3,
    HangUp = 4,
    CallAnyNumber = 5,
    AllowingOffPartner = 6,
    DialAdditionalNumber = 7,
    SetSpeakControlMode = 8,
};
Q_ENUM_NS(EConnectionSpecialAbility)
enum class TelHybridConferenceMode : std::int32_t
{
    // This type and TelephoneHybridCallAutoHangup are both twins of the system's OffOn. Keeping
    // them as two scoped types lets the compiler reject one setting passed in place of the other,
    // though their numbers are equal.
    Off = 0,
    On = 1,
};
Q_ENUM_NS(TelHybridConferenceMode)
enum class TelephoneHybridCallAutoHangup : std::int32_t
{
    Off = 0,
    On = 1,
};
Q_ENUM_NS(TelephoneHybridCallAutoHangup)
enum class TelephoneHybridAirSwitchMode : std::uint32_t
{
    Manual = 0,
    Auto = 1,
};
Q_ENUM_NS(TelephoneHybridAirSwitchMode)

// SIP and trunks
enum class SipStatus : std::int32_t
{
    None = 0,
    Disabled = 1,
    SipRegError = 2,
    Online = 3,
    Connecting = 4,
    Conversation = 5,
};
Q_ENUM_NS(SipStatus)
enum class SipCallState : std::int32_t
{
    // These are the stages of one call, whereas SipStatus describes an abonent. Connecting happens
    // to be 4 in both, but its neighbours differ: 5 is Confirmed here and Conversation there.
    Null = 0,
    Calling = 1,
    Incoming = 2,
    Early = 3,
    Connecting = 4,
    Confirmed = 5,
    Disconnected = 6,
};
Q_ENUM_NS(SipCallState)
enum class SipCallDirection : std::int32_t
{
    Undefined = 0,
    Incoming = 1,
    Outgoing = 2,
};
Q_ENUM_NS(SipCallDirection)
enum class SipTransportType : std::int32_t
{
    UNSPECIFIED = 0,
    UDP = 1,
    TCP = 2,
    TLS = 3,
    DTLS = 4,
    SCTP = 5,
    LOOP = 6,
    DGRAM = 7,
    START_OTHER = 8,
    // A base, not a transport: the IPv6 keys are the IPv4 numbers plus 128, so TLS (3) becomes
    // TLS6 (131). The run stops at DTLS6 (132); SCTP, LOOP and DGRAM have no IPv6 key.
    IPV6_BEGIN = 128,
    UDP6 = 129,
    TCP6 = 130,
    TLS6 = 131,
    DTLS6 = 132,
};
Q_ENUM_NS(SipTransportType)
enum class CallActionOnBusyAbonent : std::uint32_t
{
    Join = 0,
    Reject = 1,
};
Q_ENUM_NS(CallActionOnBusyAbonent)
enum class TrunkRole : std::uint32_t
{
    Master = 0,
    Partner = 1,
    // Unknown is 2, so a zeroed value claims the Master role. Code that has no role yet has to set
    // Unknown explicitly.
    Unknown = 2,
};
Q_ENUM_NS(TrunkRole)
enum class TrunkOperationMode : std::uint32_t
{
    Conference = 0,
    Proxy = 1,
};
Q_ENUM_NS(TrunkOperationMode)

// Servers and redundancy
enum class ServerRedundancyRole : std::int32_t
{
    // There is no key for an undetermined role: a zeroed value is server A.
    A = 0,
    B = 1,
};
Q_ENUM_NS(ServerRedundancyRole)
enum class ServerRedundancyState : std::int32_t
{
    Inactive = 0,
    Standby = 1,
    Active = 2,
};
Q_ENUM_NS(ServerRedundancyState)
enum class RedundancyConnectionState : std::int32_t
{
    // Not interchangeable with DeviceConnectionState: 2 is Connected for a device but WaitConnect
    // here, where Connected is 3.
    Disconnected = 0,
    ConnectSent = 1,
    WaitConnect = 2,
    Connected = 3,
};
Q_ENUM_NS(RedundancyConnectionState)
enum class ServerRunningMode : std::uint32_t
{
    Offline = 0,
    Standalone = 1,
    Redundancy = 2,
};
Q_ENUM_NS(ServerRunningMode)
enum class SystemName : std::int32_t
{
    Undefined = 0,
    Windows = 1,
    Linux = 2,
    FreeBSD = 3,
    macOS = 4,
    iOS = 5,
    Android = 6,
};
Q_ENUM_NS(SystemName)
enum class DbgLevel : std::int32_t
{
    // The negative key needs the signed underlying type. With an unsigned one, -1 would not
    // compile as an enumerator value.
    NoLevel = -1,
    ErrorsOnly = 0,
    ObjsThreads = 1,
    ConnStatus = 2,
    Statistics = 3,
    ProcDetails = 4,
    Everything = 5,
};
Q_ENUM_NS(DbgLevel)

// Audio transport and codecs
enum class StreamingProtocol : std::int32_t
{
    RtpOverUdp = 0,
    RtpOverTcp = 1,
};
Q_ENUM_NS(StreamingProtocol)
enum class AudioCodecType : std::uint32_t
{
    // The numbers have gaps, so a key's position is not its value: OPUS is at position 5 but has
    // the value 27. A selection list has to store the value for each row instead of using the row
    // number.
    Undefined = 0,
    PCM16Fixed = 3,
    PCM24Fixed = 7,
    PCM32Fixed = 11,
    PCM32Float = 15,
    OPUS = 27,
    CompressedPCM = 28,
};
Q_ENUM_NS(AudioCodecType)
enum class AudioResamplerType : std::int32_t
{
    // Bypass is -1 and 0 is Lin, a resampler of its own, so a zeroed setting selects Lin and does
    // not switch resampling off. StretchBufferType has its bypass at 4 instead.
    ByPass = -1,
    Lin = 0,
    Bez2 = 1,
    Bez3 = 2,
    Chb44 = 3,
    Bez3f = 4,
    Bez6 = 5,
    Lg6 = 6,
    Soxr = 7,
};
Q_ENUM_NS(AudioResamplerType)
enum class StretchBufferType : std::uint32_t
{
    Default = 0,
    DuplicateDelete = 1,
    Channels = 2,
    Soxr = 3,
    Bypass = 4,
};
Q_ENUM_NS(StretchBufferType)
enum class RtpPayloadProtocolVersion : std::uint32_t
{
    Legacy = 0,
    LegacyCorrection = 1,
    MultiPcm = 2,
    Compressed = 3,
    CompressedPcm = 4,
    CompressedExt = 5,
    // MinVersion and MaxVersion are aliases for the ends of the range, so the meta-object lists
    // eight keys for six versions. Looking up the key for 5 finds CompressedExt, the first one
    // declared. A list built from the keys has to skip both, and a new version has to move
    // MaxVersion along.
    MinVersion = 0,
    MaxVersion = 5,
};
Q_ENUM_NS(RtpPayloadProtocolVersion)
enum class RtpStreamState : std::int32_t
{
    // Unknown and None are two different answers, and the first needs a signed type. Read as an
    // unsigned number, -1 would match no key.
    Unknown = -1,
    None = 0,
    Ok = 1,
    Error = 2,
};
Q_ENUM_NS(RtpStreamState)
enum class OpusAppType : std::uint32_t
{
    // These are the numbers of the Opus library's application constants. No key has the value 0,
    // so a zeroed setting is not a valid choice and needs an explicit default.
    Voip = 2048,
    Audio = 2049,
    RestrictedDelay = 2051,
};
Q_ENUM_NS(OpusAppType)
enum class OpusFrameSize : std::int32_t
{
    // Unlike the application and bandwidth keys, these are plain positions and not the library's
    // numbers: MS_20 is 3, while Opus numbers its 20 ms constant 5004. A value has to pass through
    // the table before it reaches the encoder.
    MS_2_5 = 0,
    MS_5 = 1,
    MS_10 = 2,
    MS_20 = 3,
    MS_40 = 4,
    MS_60 = 5,
    MS_80 = 6,
    MS_100 = 7,
    MS_120 = 8,
    // The encoder takes the frame size from each encode call: a setting of
    // its own, kept and sent back as such.
    Default = 9,
};
Q_ENUM_NS(OpusFrameSize)
enum class OpusBandwidth : std::int32_t
{
    NB = 1101,
    MB = 1102,
    WB = 1103,
    SWB = 1104,
    FB = 1105,
};
Q_ENUM_NS(OpusBandwidth)
enum class AudioSpectrumAnalyzerWindowType : std::uint32_t
{
    NotUsed = 0,
    Dirichlet = 1,
    Lanczos = 2,
    Hanning = 3,
    Hamming = 4,
    Blackman = 5,
    Nuttall = 6,
    BlackmanNuttall = 7,
    BlackmanHarris = 8,
    FlatTop = 9,
    // One past the last window type, FlatTop (9), and not a window itself. It is registered like
    // the other keys, so a selection list built from the meta-object has to leave it out. This
    // differs from MaxVersion above, which equals the last real version.
    MaxType = 10,
};
Q_ENUM_NS(AudioSpectrumAnalyzerWindowType)

// Automation, audit and event variables
enum class AutomatonType : std::int32_t
{
    Full = 0,
    ConditionOperated = 1,
};
Q_ENUM_NS(AutomatonType)
enum class StateMachineField : std::int32_t
{
    EventTypes = 0,
    ActionTypes = 1,
    VariableTypes = 2,
};
Q_ENUM_NS(StateMachineField)
enum class AutomationParameterType : std::int32_t
{
    Undefined = 0,
    DeviceId = 1,
    GpioPinNum = 2,
    AbonentId = 3,
    AutomationId = 4,
    IntercomConnectionState = 5,
    SipStatus = 6,
    ServerRole = 7,
    OnOff = 8,
    SwitchOperation = 9,
    Direction = 10,
    UiDeviceId = 11,
    Message = 12,
};
Q_ENUM_NS(AutomationParameterType)
enum class CombinedVariableType : std::int32_t
{
    // The keys run in blocks: device variables 0 to 10, abonent 11 to 13, connection 14 to 20,
    // in-connection 21 to 28, then the server's state. Unknown is last, so a zeroed value reads as
    // DeviceEnabled and not as unknown.
    DeviceEnabled = 0,
    DeviceTitle = 1,
    DeviceConnectionState = 2,
    DeviceType = 3,
    DeviceMicGain = 4,
    DeviceSpeakerGain = 5,
    DeviceHeadsetMicGain = 6,
    DeviceHeadsetSpeakerGain = 7,
    DeviceGPI = 8,
    DeviceGPO = 9,
    DeviceLifetime = 10,
    AbonentEnabled = 11,
    AbonentTitle = 12,
    AbonentLifetime = 13,
    ConnectionTitle = 14,
    ConnectionCommutationType = 15,
    ConnectionBlockState = 16,
    ConnectionAutoMuteEnabled = 17,
    ConnectionActivityState = 18,
    ConnectionAuthor = 19,
    ConnectionLifetime = 20,
    InConnectionAbonentConnectState = 21,
    InConnectionAbonentOperationMode = 22,
    InConnectionAbonentRole = 23,
    InConnectionAbonentSlot = 24,
    InConnectionAbonentLifetime = 25,
    InConnectionAbonentPartnerName = 26,
    InConnectionChannelMicGain = 27,
    InConnectionChannelSpeakerGain = 28,
    ServerOperationState = 29,
    Unknown = 30,
};
Q_ENUM_NS(CombinedVariableType)
enum class EAuditActionType : std::uint32_t
{
    Authorization = 0,
    Logout = 1,
    CreateUser = 2,
    DeleteUser = 3,
    ChangeUserRole = 4,
    ChangeUserName = 5,
    ChangeUserPassword = 6,
    ResetUserPassword = 7,
    AbonentEnableDBLogging = 8,
    LoginDoppelgangerVx6xx = 9,
    // The key for events outside the audit is the last one. Zero is Authorization, so an unset
    // value would pass for a real audit action.
    NotAuditEvent = 10,
};
Q_ENUM_NS(EAuditActionType)

// Users and the administrator's interface
enum class UserRole : std::uint32_t
{
    Abonent = 0,
    Operator = 1,
    Coordinator = 2,
    Admin = 3,
};
Q_ENUM_NS(UserRole)
enum class UserValue : std::uint32_t
{
    // Three states, with False at 1: a plain truth test on the number treats False as true.
    // Compare with True, and handle Undefined on its own.
    Undefined = 0,
    False = 1,
    True = 2,
};
Q_ENUM_NS(UserValue)
enum class UiLanguage : std::uint32_t
{
    en_US = 0,
    ru_RU = 1,
};
Q_ENUM_NS(UiLanguage)
enum class QtQuickBackend : std::uint32_t
{
    // The numbers are those of the saved choice and differ from the toolkit's from 2 on: OpenGL is
    // 2 here and 3 there, Direct3D11 is 3 here and 4 there. A bare cast would start OpenGL for a
    // choice of Direct3D11, so the choice has to go through GraphicsApiForBackend.
    Default = 0,
    Software = 1,
    OpenGL = 2,
    Direct3D11 = 3,
    Direct3D12 = 4,
};
Q_ENUM_NS(QtQuickBackend)
enum class WindowBehavior : std::uint32_t
{
    Ordinary = 0,
    Modal = 1,
    StaysOnTop = 2,
};
Q_ENUM_NS(WindowBehavior)
} // namespace OrvanelCommon::Ui

// The administrator's own enumerations: those the tables of the common
// library convert to, and the entries' kinds, slot types and item-model
// roles. A namespace has one meta-object, so all of them are declared here;
// the administrator's QML modules expose them.
namespace OrvAdmin::Ui
{
// A meta-object of its own: the enumerations below are not reachable through that of the common
// namespace, and native lookups have to use the staticMetaObject of this one.
Q_NAMESPACE
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// The kind of an entry record, stored in every entry.
enum class EntryType : std::uint16_t
{
    // Zero is a valid kind: an entry whose kind was left zeroed passes for a Device.
    Device = 0,
    Abonent = 1,
    Slot = 2,
    SlotIoNode = 3,
    SlotInConnection = 4,
    SlotSelectorLayout = 5,
    IcomAbonent = 6,
    IcomConnection = 7,
    GPIOInfo = 8,
    MatrixGroup = 9,
    MatrixLayout = 10,
    MatrixButton = 11,
    AutomationStateMachine = 12,
    EchoCancellerItem = 13,
    UserInfo = 14,
    TrunkData = 15,
    TrunkState = 16,
    TrunkSideY = 17,
    TrunkSideX = 18,
};
Q_ENUM_NS(EntryType)

// Which cell delegate a tree cell asks for (roles VisualType and SelectorVisualType).
enum class VisualType : std::int32_t
{
    // Each table below has its own cell kinds. They agree on Text (0) only: 1 is ConnectionState
    // here, GpioTable in the GPIO table and Array in the statistics. A delegate chooser has to
    // compare with the enumeration of its own model.
    Text = 0,
    ConnectionState = 1,
    VuIndicator = 2,
    StatusIcons = 3,
    IcomSelfOperationModeSelectorComboWithButton = 4,
    IcomSelfRoleSelectorCombo = 5,
    IcomSelfConnectState = 6,
    AbonentInLevelIndicator = 7,
    AbonentInGainSpinBox = 8,
    NoiseGateCheckBoxWithSpinBox = 9,
    DiagnosticTestState = 10,
    RtpState = 11,
};
Q_ENUM_NS(VisualType)

// Which list of its abonent a slot lives in.
enum class SlotType : std::int32_t
{
    Channel = 0,
    Free = 1,
};
Q_ENUM_NS(SlotType)

// Which channel slots the device views list.
enum class ChannelSlotsFilterType : std::int32_t
{
    OccupiedSlotsOnly = 0,
    NoEmptyPage = 1,
    All = 2,
};
Q_ENUM_NS(ChannelSlotsFilterType)

// Data roles of the trunk list.
enum class TrunksModelRole : std::int32_t
{
    // Roles start at 256 because Qt keeps the numbers below its UserRole for itself, such as the
    // display and edit roles. A smaller number would collide with what the views request on their
    // own.
    Id = 256,
    EntryPtr = 257,
    UniqueId = 258,
    Title = 259,
    Comment = 260,
    NumOfChannels = 261,
    Enabled = 262,
    OperationMode = 263,
};
Q_ENUM_NS(TrunksModelRole)

// Data roles of the GPIO table.
enum class GpioRole : std::int32_t
{
    // Role numbers are valid within one model only. VisualType is 256 here, 265 in the event log
    // and 261 in the audit list, so code shared between models cannot use a fixed number for it.
    VisualType = 256,
    Type = 257,
    Name = 258,
    Id = 259,
    GPI = 260,
    GPO = 261,
};
Q_ENUM_NS(GpioRole)

// The cell kind of the GPIO table.
enum class GpioVisualType : std::int32_t
{
    Text = 0,
    GpioTable = 1,
};
Q_ENUM_NS(GpioVisualType)

// Data roles of the state machine table.
enum class AutomationStateMachineRole : std::int32_t
{
    VisualType = 256,
    EntryPtr = 257,
    Id = 258,
    State = 259,
    Name = 260,
    Type = 261,
    Comment = 262,
    ErrorValidation = 263,
    ErrorRuntime = 264,
    TriggerCounter = 265,
};
Q_ENUM_NS(AutomationStateMachineRole)

// The cell kind of the state machine table.
enum class AutomationStateMachineVisualType : std::int32_t
{
    Text = 0,
    ErrorText = 1,
};
Q_ENUM_NS(AutomationStateMachineVisualType)

// The kinds of the bridge's error list.
enum class ErrorType : std::int32_t
{
    Notification = 0,
    Warning = 1,
    Error = 2,
};
Q_ENUM_NS(ErrorType)

// Data roles of the event log.
enum class LogsModelRole : std::int32_t
{
    Id = 256,
    EventTimestamp = 257,
    EventAbonent = 258,
    ConnectionInfo = 259,
    ConnectButton = 260,
    VariableType = 261,
    VariableValue = 262,
    EventAuthor = 263,
    PartnerName = 264,
    VisualType = 265,
    EventId = 266,
};
Q_ENUM_NS(LogsModelRole)

// Data roles of the connection statistics.
enum class StatisticsModelRole : std::int32_t
{
    Id = 256,
    ConnectionId = 257,
    CommutationType = 258,
    ReplicationMasters = 259,
    CreationTimestamp = 260,
    CreationAuthor = 261,
    DeletionTimestamp = 262,
    DeletionAuthor = 263,
    ExistenceTimeS = 264,
    IntervalExistenceTimeS = 265,
    ActiveTimeS = 266,
    Abonents = 267,
    IsBlocked = 268,
    VisualType = 269,
};
Q_ENUM_NS(StatisticsModelRole)

// The cell kind of the connection statistics.
enum class StatisticsVisualType : std::int32_t
{
    Text = 0,
    Array = 1,
    DateTime = 2,
    TimeStamp = 3,
};
Q_ENUM_NS(StatisticsVisualType)

// Data roles of the audit list.
enum class AuditModelRole : std::int32_t
{
    Id = 256,
    EventTimestamp = 257,
    UserName = 258,
    EventDescription = 259,
    Details = 260,
    VisualType = 261,
};
Q_ENUM_NS(AuditModelRole)

// Data roles of the server's system log.
enum class SystemLogModelRole : std::int32_t
{
    Id = 256,
    EventTimestamp = 257,
    ThreadId = 258,
    ServerRole = 259,
    Message = 260,
    LevelDisplay = 261,
    Level = 262,
    VisualType = 263,
};
Q_ENUM_NS(SystemLogModelRole)

// Data roles of the interchannel echo canceller pairs.
enum class InterchannelEchoCancellerConfigRole : std::int32_t
{
    AbonentTitle = 256,
    AbonentId = 257,
    AbonentIn = 258,
    // The reference side repeats the three roles above in the same order, 3 higher: AbonentId
    // (257) pairs with RefAbonentId (260).
    RefAbonentTitle = 259,
    RefAbonentId = 260,
    RefAbonentIn = 261,
    EchoDelayMs = 262,
    Enabled = 263,
};
Q_ENUM_NS(InterchannelEchoCancellerConfigRole)

// Which RTP stream states a device row shows.
enum class RtpStreamInfo : std::int32_t
{
    // Not a set of bits, although it looks like one: Client (1) combined with Server (2) gives 3,
    // which is None, the opposite of All (0).
    All = 0,
    Client = 1,
    Server = 2,
    None = 3,
};
Q_ENUM_NS(RtpStreamInfo)

// Data roles of the users table.
enum class UsersModelRole : std::int32_t
{
    Id = 256,
    UserName = 257,
    UserRole = 258,
    UserPermissions = 259,
    UserVisibleTabs = 260,
    UserBloked = 261,
    UserBlockReason = 262,
    UserPasswordExpirationTime = 263,
};
Q_ENUM_NS(UsersModelRole)

// Which figures a metrics table shows.
enum class MetricsTableType : std::int32_t
{
    // The number combines two choices: 2 for counters instead of statistics, plus 1 for the
    // lifecycle instead of the period. CountersLifecycle is 2 + 1 = 3.
    StatisticsPeriod = 0,
    StatisticsLifecycle = 1,
    CountersPeriod = 2,
    CountersLifecycle = 3,
};
Q_ENUM_NS(MetricsTableType)

// Whose metrics a metrics table shows.
enum class MetricsSide : std::int32_t
{
    Client = 0,
    Server = 1,
    // The two redundant servers are shifted by 2 against ServerRedundancyRole: A is 0 there and 2
    // here. A bare cast of role A would select the client's metrics.
    ServerA = 2,
    ServerB = 3,
};
Q_ENUM_NS(MetricsSide)

// Data roles of the metrics tables; no role has 256.
enum class MetricsModelRole : std::int32_t
{
    EntryPtr = 257,
    ValidationField = 258,
    Name = 259,
    Avg = 260,
    Min = 261,
    Max = 262,
    Steps = 263,
    Value = 264,
    VisualType = 265,
};
Q_ENUM_NS(MetricsModelRole)

// The cell kind of the metrics tables.
enum class MetricsVisualType : std::int32_t
{
    Text = 0,
    Validation = 1,
};
Q_ENUM_NS(MetricsVisualType)

// How a metrics view marks a figure; None when the figure has no verdict.
enum class MetricsValidationType : std::int32_t
{
    Ok = 0,
    Warning = 1,
    Error = 2,
    // None has the highest number but is no severity. Taking the maximum of several marks would
    // let a figure without a verdict (3) hide an Error (2).
    None = 3,
};
Q_ENUM_NS(MetricsValidationType)

// The item-model roles. First, FirstDevice, LastDevice, LastPredefined and
// FirstCustom are markers; roles from FirstCustom up stand for the custom
// attributes.
enum class Role : std::int32_t
{
    // Only this key and FirstCustom carry a number; the others count up by one, markers included.
    // A role inserted in the middle shifts everything after it up to LastPredefined, so role
    // numbers must not be stored or written as literals elsewhere.
    First = 256,
    EntryPtr,
    AbonentEntryPtr,
    Id,
    ChannelInGain,
    ChannelOutGain,
    VuIndicator,
    VuText,
    TestMode,
    PflType,
    SpecificIcon,
    SpecificIconDectConnectedDeviceId,
    VolumeOffStateIcon,
    WorkError,
    WorkErrorDesc,
    Comment,
    Controlled,
    Enabled,
    NoiseGateEnabled,
    NoiseGateThresholdDb,
    TreeId,
    TreeTitleOrId,
    TreeType,
    Type,
    Editable,
    VisualType,
    SelectorVisualType,
    Status,
    NoiseGate,
    RtpState,
    // A marker that uses up a number: the device roles proper lie strictly between it (286) and
    // LastDevice (324), from DeviceId (287) to DeviceVx612MicVolume (323).
    FirstDevice,
    DeviceId,
    DeviceAbonentsCount,
    DeviceTitle,
    DeviceEnabled,
    DeviceType,
    DeviceError,
    DeviceSoftVersion,
    DeviceVersion,
    DeviceFPVersion,
    DeviceUseOwnRtpQueueParams,
    DeviceAlwaysOneAbonent,
    DeviceIsGateway,
    DeviceIsVx6xx,
    DeviceIsVx612Like,
    DeviceSlotsPerPage,
    DeviceConnectionState,
    DeviceConnectionStateA1,
    DeviceConnectionStateA2,
    DeviceConnectionStateB1,
    DeviceConnectionStateB2,
    DeviceLAN1,
    DeviceLAN2,
    DeviceServerRtpPort,
    DeviceMacAddr,
    DeviceMacAddr2,
    DeviceClientRtpStreamState,
    DeviceServerRtpStreamState,
    DeviceHasRtpStreamInfo,
    DeviceVx6xxCurrentPage,
    DeviceVx6xxUseScreensaver,
    DeviceVx6xxForcedScreensaver,
    DeviceVx6xxRemoteControlled,
    DeviceVx612UseHeadset,
    DeviceVx612HideMissedCallTime,
    DeviceVx612AllowChangeIoDevice,
    DeviceVx612SpeakerVolume,
    DeviceVx612MicVolume,
    LastDevice,
    AbonentId,
    AbonentInGain,
    AbonentOutGain,
    AbonentEnabled,
    AbonentAvailable,
    AbonentTitle,
    AbonentTitleOrId,
    AbonentAlias,
    AbonentChannelScreensPerPage,
    AbonentGlobalAutoMuteEnabled,
    AbonentMatrixGroupName,
    AbonentMatrixGroupColor,
    AbonentInLevel,
    AbonentHasChannelSlots,
    SlotPrefix,
    SlotType,
    SlotName,
    FreeSlotType,
    SlotGroupDescription,
    SelectorLayoutSlotWithoutConnection,
    IcomConnectionType,
    IcomConnectionDescription,
    IcomConnectionSubtype,
    IcomConnectionReplicationMasterName,
    IcomConnectionBlocked,
    IcomConnectionAutoMuteEnabled,
    IcomConnectionIsDynamic,
    IcomPartnerEntryPtr,
    IcomPartnerAbonentEnabled,
    IcomPartnerAbonentAvailable,
    IcomPartnerDeviceConnectionState,
    IcomPartnerDeviceEnabled,
    IcomOppositeTitle,
    IcomSelfConnectState,
    IcomOppositeConnectState,
    IcomSelfRole,
    IcomSelfOperationMode,
    IcomSelfSpeakControlMode,
    IcomSelfStateControlMode,
    IcomSelfTapMode,
    IcomSelfVoxMode,
    IcomSelfInGain,
    IcomSelfOutGain,
    IcomSelfSpecialAbilities,
    IcomSelfMissiedCallIndicationEnabled,
    IcomSelfIncomingCallIndicationEnabled,
    IcomSelfActiveConnectionIndicationEnabled,
    IcomSelfPartnerSignalDependentStateIndication,
    IcomSelfUsedInAutomation,
    IcomSelfUsedInAutomationSmNames,
    // A device role by name, but its number (375) is outside the span between FirstDevice and
    // LastDevice, so a range test for device roles does not match it and it needs a check of its
    // own.
    DeviceDiagTestState,
    LastPredefined,
    // Fixed by hand, 1000 above LastPredefined (376). The numbers 377 to 1375 are free, so new
    // predefined roles can be added without moving the custom attributes or overlapping them.
    FirstCustom = 1376,
};
Q_ENUM_NS(Role)

static_assert(static_cast<int>(Role::FirstDevice) == 286);
// The checks pin the implied numbers. One role added between the device markers makes this one and
// the two below fail, while the check of FirstDevice still holds; the expected numbers then have
// to be raised deliberately.
static_assert(static_cast<int>(Role::LastDevice) == 324);
// A pin in the middle of the list, which narrows down where a shift began. Two roles swapped
// between the pins keep the totals and pass unnoticed.
static_assert(static_cast<int>(Role::IcomConnectionSubtype) == 347);
static_assert(static_cast<int>(Role::LastPredefined) == 376);
} // namespace OrvAdmin::Ui

namespace OrvAdmin::Ui::Diagnostic
{
// The meta-object of the enclosing namespace does not cover a nested one, so the diagnostics need
// their own, with its own setting for scoped keys.
Q_NAMESPACE
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class ETestType : std::int32_t
{
    Vx6xxSpeaker = 0,
    Vx6xxIncludedMicrophone = 1,
    Vx6xxMicrophoneInputXLR = 2,
    Vx6xxMicrophoneInputJack = 3,
    Vx6xxMicrophoneInputAddXLR = 4,
    Vx6xxMicrophoneInputAddJack = 5,
    Vx6xxHeadsetMicrophoneInput = 6,
    Vx6xxHeadsetHeadphoneOutput = 7,
    Vx6xxLineOutput = 8,
    Vx6xxGpio = 9,
    Vx604Speaker = 10,
    Vx604HeadsetMicrophoneInput = 11,
    Vx604HeadsetHeadphoneOutput = 12,
    Vx604Gpio = 13,
    Vx604LineRelay = 14,
    Vx604LineThdN = 15,
    Vx604LineFrequencyResponse = 16,
    Vx604AesRelay = 17,
    Vx604AesThdN = 18,
    Vx604DanteThdN = 19,
    Vx604Dect = 20,
    Vx601ThdN = 21,
    Vx601Gpio = 22,
    // The key for no test is last. Zero is Vx6xxSpeaker, so an unset test type has to be given
    // None explicitly.
    None = 23,
};
Q_ENUM_NS(ETestType)

enum class ETestState : std::int32_t
{
    NotStarted = 0,
    Preparation = 1,
    // The two failure keys are apart, 2 here and 5 for Error. A comparison such as "at least
    // Passed" (4) catches Error but misses a failed preparation.
    PreparationError = 2,
    InProgress = 3,
    Passed = 4,
    Error = 5,
};
Q_ENUM_NS(ETestState)

// Whether a diagnostics run of the device is going on, and whose.
enum class EDeviceDiagnosticState : std::int32_t
{
    // Both other keys mean that a run is in progress, so a test for a busy device is "not
    // NotStarted"; comparing with InProcessCurrent alone overlooks another's run.
    NotStarted = 0,
    InProcessCurrent = 1,
    InProcessAnother = 2,
};
Q_ENUM_NS(EDeviceDiagnosticState)

// Data roles of the sine detector table.
enum class SinusDetectorModelRole : std::int32_t
{
    VisualType = 256,
    AbonentId = 257,
    Time = 258,
    State = 259,
    Enabled = 260,
    BoardType = 261,
    Errors = 262,
    TextLog = 263,
    // The number equals that of TestMode in the large role list (264), but by coincidence: State
    // is 259 here, which is Id there. The two role sets cannot stand in for each other.
    TestMode = 264,
};
Q_ENUM_NS(SinusDetectorModelRole)

// The cell kind of the sine detector table.
enum class SinusDetectorVisualType : std::int32_t
{
    Text = 0,
    State = 1,
    Button = 2,
    TestMode = 3,
};
Q_ENUM_NS(SinusDetectorVisualType)

enum class ESinusDetectorCheckState : std::int32_t
{
    // Inactive, Dirty and NotConnected are separate answers: the absence of Pure (4) does not by
    // itself mean that a signal was judged Dirty (3).
    Inactive = 0,
    Starting = 1,
    Terminating = 2,
    Dirty = 3,
    Pure = 4,
    NotConnected = 5,
};
Q_ENUM_NS(ESinusDetectorCheckState)
} // namespace OrvAdmin::Ui::Diagnostic
