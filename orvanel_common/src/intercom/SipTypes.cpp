#include "intercom/SipTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<SipStatus>& SipStatusTexts()
{
    static const EnumStringMap<SipStatus> table{
        {SipStatus::Disabled, L"Disabled"},     {SipStatus::SipRegError, L"SipRegError"},   {SipStatus::Online, L"Online"},
        {SipStatus::Connecting, L"Connecting"}, {SipStatus::Conversation, L"Conversation"},
    };
    return table;
}

const EnumStringMap<CallActionOnBusyAbonent>& CallActionOnBusyTexts()
{
    static const EnumStringMap<CallActionOnBusyAbonent> table{
        {CallActionOnBusyAbonent::Join, L"Join"},
        {CallActionOnBusyAbonent::Reject, L"Reject"},
    };
    return table;
}
} // namespace

const std::wstring& SipStatusToStr(SipStatus status)
{
    return SipStatusTexts().ToStr(status);
}

SipStatus StrToSipStatus(std::wstring_view text)
{
    return SipStatusFromStr(text).value_or(SipStatus::Disabled);
}

std::optional<SipStatus> SipStatusFromStr(std::wstring_view text)
{
    return SipStatusTexts().FindEnum(text);
}

const std::wstring& CallActionOnBusyToStr(CallActionOnBusyAbonent action)
{
    return CallActionOnBusyTexts().ToStr(action);
}

CallActionOnBusyAbonent StrToCallActionOnBusy(std::wstring_view text)
{
    return CallActionOnBusyTexts().FindEnum(text).value_or(CallActionOnBusyAbonent::Join);
}
} // namespace OrvanelCommon
