#pragma once
// The SIP status of an abonent and the action taken when a SIP abonent is
// busy, with their wire texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class SipStatus : std::int32_t
{
    Disabled = 0,
    SipRegError = 1,
    Online = 2,
    Connecting = 3,
    Conversation = 4,
};

enum class CallActionOnBusyAbonent : std::int32_t
{
    Join = 0,
    Reject = 1,
};

// The value's text; the empty text for a value without a row.
const std::wstring& SipStatusToStr(SipStatus status);
// The value of a text (exact, case-sensitive); Disabled for a text without a
// row.
SipStatus StrToSipStatus(std::wstring_view text);
// Empty for a text without a row.
std::optional<SipStatus> SipStatusFromStr(std::wstring_view text);

const std::wstring& CallActionOnBusyToStr(CallActionOnBusyAbonent action);
// Join for a text without a row.
CallActionOnBusyAbonent StrToCallActionOnBusy(std::wstring_view text);
} // namespace OrvanelCommon
