#pragma once
// The kinds carried by conversation, partner, SIP and connection records, with
// their wire texts. Value to text gives the empty text for a value without a
// row; text to value is exact (case-sensitive), and each reading says what a
// text without a row gives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
// The state of one SIP call.
enum class SipCallState : std::int32_t
{
    NONE = 0,
    CALLING = 1,
    INCOMING = 2,
    EARLY = 3,
    CONNECTING = 4,
    CONFIRMED = 5,
    DISCONNECTED = 6,
};

const std::wstring& SipCallStateToStr(SipCallState value);
SipCallState StrToSipCallState(std::wstring_view text);

// Whether a partner's device is reachable.
enum class NetworkStatus : std::int32_t
{
    NetDisconnected = 0,
    NetConnected = 1,
};

const std::wstring& NetworkStatusToStr(NetworkStatus value);
NetworkStatus StrToNetworkStatus(std::wstring_view text);

// The call state of an abonent in a conversation.
enum class CallState : std::uint8_t
{
    Initial = 0,
    OutgoingCall = 1,
    IncomingCall = 2,
    NoAnswer = 3,
    MissedCall = 4,
    Dialog = 5,
};

const std::wstring& CallStateToStr(CallState value);
CallState StrToCallState(std::wstring_view text);

// Whether a telephone hybrid is on air.
enum class TelHybridState : std::int32_t
{
    OnAir = 0,
    OffAir = 1,
};

const std::wstring& TelHybridStateToStr(TelHybridState value);
TelHybridState StrToTelHybridState(std::wstring_view text);

// Whether a dialog falls back to listening or to tapping.
enum class DialogMode : std::int32_t
{
    ListeningDialog = 0,
    TappingDialog = 1,
};

const std::wstring& DialogModeToStr(DialogMode value);
DialogMode StrToDialogMode(std::wstring_view text);
std::optional<DialogMode> DialogModeFromStr(std::wstring_view text);

// An off/on switch of a connection (telephone-hybrid conference, call auto
// hang-up).
enum class OffOn : std::int32_t
{
    Off = 0,
    On = 1,
};

const std::wstring& OffOnToStr(OffOn value);
std::optional<OffOn> OffOnFromOptStr(const std::optional<std::wstring>& text);

// A manual/auto switch of a connection (telephone-hybrid air switching).
enum class ManualAuto : std::int32_t
{
    Manual = 0,
    Auto = 1,
};

const std::wstring& ManualAutoToStr(ManualAuto value);
ManualAuto StrToManualAuto(std::wstring_view text);
std::optional<ManualAuto> ManualAutoFromOptStr(const std::optional<std::wstring>& text);

// Who made a connection: the administrator or the intercom itself.
enum class IntercomCommutationType : std::int32_t
{
    Admin = 0,
    Intercom = 1,
};

const std::wstring& IntercomCommutationTypeToStr(IntercomCommutationType value);
IntercomCommutationType StrToIntercomCommutationType(std::wstring_view text);
std::optional<IntercomCommutationType> IntercomCommutationTypeFromOptStr(const std::optional<std::wstring>& text);

// How a pre-fader listen takes part.
enum class PflType : std::int32_t
{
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

const std::wstring& PflTypeToStr(PflType value);
PflType StrToPflType(std::wstring_view text);

// A connection between partners or a group's connection.
enum class IntercomConnectionType : std::int32_t
{
    PartnerConnection = 0,
    GroupConnection = 1,
};

const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType value);
IntercomConnectionType StrToIntercomConnectionType(std::wstring_view text);
std::optional<IntercomConnectionType> IntercomConnectionTypeFromOptStr(const std::optional<std::wstring>& text);

// The kind of an intercom connection's subtype data.
enum class ConnectionSubtype : std::int32_t
{
    None = 0,
    Multiabonent = 1,
    MultiabonentReferenced = 2,
    Selector = 3,
    Proxy = 4,
};

const std::wstring& ConnectionSubtypeToStr(ConnectionSubtype value);
std::optional<ConnectionSubtype> ConnectionSubtypeFromStr(std::wstring_view text);
} // namespace OrvanelCommon
