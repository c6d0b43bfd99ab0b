#include "intercom/ConversationTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<SipCallState>& SipCallStateTexts()
{
    static const EnumStringMap<SipCallState> table{
        {SipCallState::NONE, L"NONE"},
        {SipCallState::CALLING, L"CALLING"},
        {SipCallState::INCOMING, L"INCOMING"},
        {SipCallState::EARLY, L"EARLY"},
        {SipCallState::CONNECTING, L"CONNECTING"},
        {SipCallState::CONFIRMED, L"CONFIRMED"},
        {SipCallState::DISCONNECTED, L"DISCONNECTED"},
    };
    return table;
}

const EnumStringMap<NetworkStatus>& NetworkStatusTexts()
{
    static const EnumStringMap<NetworkStatus> table{
        {NetworkStatus::NetDisconnected, L"NetDisconnected"},
        {NetworkStatus::NetConnected, L"NetConnected"},
    };
    return table;
}

const EnumStringMap<CallState>& CallStateTexts()
{
    static const EnumStringMap<CallState> table{
        {CallState::Initial, L"Initial"},           {CallState::OutgoingCall, L"OutgoingCall"},
        {CallState::IncomingCall, L"IncomingCall"}, {CallState::NoAnswer, L"NoAnswer"},
        {CallState::MissedCall, L"MissedCall"},     {CallState::Dialog, L"Dialog"},
    };
    return table;
}

const EnumStringMap<TelHybridState>& TelHybridStateTexts()
{
    static const EnumStringMap<TelHybridState> table{
        {TelHybridState::OnAir, L"OnAir"},
        {TelHybridState::OffAir, L"OffAir"},
    };
    return table;
}

const EnumStringMap<DialogMode>& DialogModeTexts()
{
    static const EnumStringMap<DialogMode> table{
        {DialogMode::ListeningDialog, L"ListeningDialog"},
        {DialogMode::TappingDialog, L"TappingDialog"},
    };
    return table;
}

const EnumStringMap<OffOn>& OffOnTexts()
{
    static const EnumStringMap<OffOn> table{
        {OffOn::Off, L"Off"},
        {OffOn::On, L"On"},
    };
    return table;
}

const EnumStringMap<ManualAuto>& ManualAutoTexts()
{
    static const EnumStringMap<ManualAuto> table{
        {ManualAuto::Manual, L"Manual"},
        {ManualAuto::Auto, L"Auto"},
    };
    return table;
}

const EnumStringMap<IntercomCommutationType>& IntercomCommutationTypeTexts()
{
    static const EnumStringMap<IntercomCommutationType> table{
        {IntercomCommutationType::Admin, L"Admin"},
        {IntercomCommutationType::Intercom, L"Intercom"},
    };
    return table;
}

const EnumStringMap<PflType>& PflTypeTexts()
{
    static const EnumStringMap<PflType> table{
        {PflType::Off, L"Off"},
        {PflType::Listen, L"Listen"},
        {PflType::Dialog, L"Dialog"},
        {PflType::AbonentListen, L"AbonentListen"},
        {PflType::ServerListen, L"ServerListen"},
        {PflType::ServerDialog, L"ServerDialog"},
        {PflType::MixDialog, L"MixDialog"},
        {PflType::Speak, L"Speak"},
        {PflType::ServerSpeak, L"ServerSpeak"},
        {PflType::MixSpeak, L"MixSpeak"},
    };
    return table;
}

const EnumStringMap<IntercomConnectionType>& IntercomConnectionTypeTexts()
{
    static const EnumStringMap<IntercomConnectionType> table{
        {IntercomConnectionType::PartnerConnection, L"PartnerConnection"},
        {IntercomConnectionType::GroupConnection, L"GroupConnection"},
    };
    return table;
}

const EnumStringMap<ConnectionSubtype>& ConnectionSubtypeTexts()
{
    static const EnumStringMap<ConnectionSubtype> table{
        {ConnectionSubtype::None, L"None"},
        {ConnectionSubtype::Multiabonent, L"Multiabonent"},
        {ConnectionSubtype::MultiabonentReferenced, L"MultiabonentReferenced"},
        {ConnectionSubtype::Selector, L"Selector"},
        {ConnectionSubtype::Proxy, L"Proxy"},
    };
    return table;
}
} // namespace

const std::wstring& SipCallStateToStr(SipCallState value)
{
    return SipCallStateTexts().ToStr(value);
}

SipCallState StrToSipCallState(std::wstring_view text)
{
    return SipCallStateTexts().FindEnum(text).value_or(SipCallState::NONE);
}

const std::wstring& NetworkStatusToStr(NetworkStatus value)
{
    return NetworkStatusTexts().ToStr(value);
}

NetworkStatus StrToNetworkStatus(std::wstring_view text)
{
    return NetworkStatusTexts().FindEnum(text).value_or(NetworkStatus::NetDisconnected);
}

const std::wstring& CallStateToStr(CallState value)
{
    return CallStateTexts().ToStr(value);
}

CallState StrToCallState(std::wstring_view text)
{
    return CallStateTexts().FindEnum(text).value_or(CallState::Initial);
}

const std::wstring& TelHybridStateToStr(TelHybridState value)
{
    return TelHybridStateTexts().ToStr(value);
}

TelHybridState StrToTelHybridState(std::wstring_view text)
{
    return TelHybridStateTexts().FindEnum(text).value_or(TelHybridState::OnAir);
}

const std::wstring& DialogModeToStr(DialogMode value)
{
    return DialogModeTexts().ToStr(value);
}

DialogMode StrToDialogMode(std::wstring_view text)
{
    return DialogModeTexts().FindEnum(text).value_or(DialogMode::ListeningDialog);
}

std::optional<DialogMode> DialogModeFromStr(std::wstring_view text)
{
    return DialogModeTexts().FindEnum(text);
}

const std::wstring& OffOnToStr(OffOn value)
{
    return OffOnTexts().ToStr(value);
}

std::optional<OffOn> OffOnFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return OffOnTexts().FindEnum(*text);
}

const std::wstring& ManualAutoToStr(ManualAuto value)
{
    return ManualAutoTexts().ToStr(value);
}

ManualAuto StrToManualAuto(std::wstring_view text)
{
    return ManualAutoTexts().FindEnum(text).value_or(ManualAuto::Manual);
}

std::optional<ManualAuto> ManualAutoFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return ManualAutoTexts().FindEnum(*text);
}

const std::wstring& IntercomCommutationTypeToStr(IntercomCommutationType value)
{
    return IntercomCommutationTypeTexts().ToStr(value);
}

IntercomCommutationType StrToIntercomCommutationType(std::wstring_view text)
{
    return IntercomCommutationTypeTexts().FindEnum(text).value_or(IntercomCommutationType::Admin);
}

std::optional<IntercomCommutationType> IntercomCommutationTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return IntercomCommutationTypeTexts().FindEnum(*text);
}

const std::wstring& PflTypeToStr(PflType value)
{
    return PflTypeTexts().ToStr(value);
}

PflType StrToPflType(std::wstring_view text)
{
    return PflTypeTexts().FindEnum(text).value_or(PflType::Off);
}

const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType value)
{
    return IntercomConnectionTypeTexts().ToStr(value);
}

IntercomConnectionType StrToIntercomConnectionType(std::wstring_view text)
{
    return IntercomConnectionTypeTexts().FindEnum(text).value_or(IntercomConnectionType::PartnerConnection);
}

std::optional<IntercomConnectionType> IntercomConnectionTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return IntercomConnectionTypeTexts().FindEnum(*text);
}

const std::wstring& ConnectionSubtypeToStr(ConnectionSubtype value)
{
    return ConnectionSubtypeTexts().ToStr(value);
}

std::optional<ConnectionSubtype> ConnectionSubtypeFromStr(std::wstring_view text)
{
    return ConnectionSubtypeTexts().FindEnum(text);
}
} // namespace OrvanelCommon
