#include "intercom/SipTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<SipStatus> kSipStatusTexts{
    {SipStatus::Disabled, L"Disabled"},     {SipStatus::SipRegError, L"SipRegError"},   {SipStatus::Online, L"Online"},
    {SipStatus::Connecting, L"Connecting"}, {SipStatus::Conversation, L"Conversation"},
};

const EnumStringMap<CallActionOnBusyAbonent> kCallActionOnBusyTexts{
    {CallActionOnBusyAbonent::Join, L"Join"},
    {CallActionOnBusyAbonent::Reject, L"Reject"},
};
} // namespace

const std::wstring& SipStatusToStr(SipStatus status)
{
    return kSipStatusTexts.ToStr(status);
}

SipStatus StrToSipStatus(std::wstring_view text)
{
    return SipStatusFromStr(text).value_or(SipStatus::Disabled);
}

std::optional<SipStatus> SipStatusFromStr(std::wstring_view text)
{
    return kSipStatusTexts.FindEnum(text);
}

const std::wstring& CallActionOnBusyToStr(CallActionOnBusyAbonent action)
{
    return kCallActionOnBusyTexts.ToStr(action);
}

CallActionOnBusyAbonent StrToCallActionOnBusy(std::wstring_view text)
{
    return kCallActionOnBusyTexts.FindEnum(text).value_or(CallActionOnBusyAbonent::Join);
}
} // namespace OrvanelCommon
