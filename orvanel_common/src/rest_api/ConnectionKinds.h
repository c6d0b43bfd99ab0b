#pragma once
// The kinds an intercom connection record carries beside those it shares
// with the conversation records: how the server made the connection (its
// auto type) and how the sources of a connection are sent. Value to text
// gives the empty text for a value without a row; text to value is exact
// (case-sensitive) and empty for a text without a row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class ConnectionAutoType : std::int32_t
{
    Partner = 0,
    Matrix = 1,
    Conference = 2,
    Hybrid = 3,
    IFB = 4,
    Replication = 5,
};

const std::wstring& ConnectionAutoTypeToStr(ConnectionAutoType value);
std::optional<ConnectionAutoType> ConnectionAutoTypeFromStr(std::wstring_view text);

enum class SourceTransmissionMode : std::int32_t
{
    Default = 0,
    ToAll = 1,
};

const std::wstring& SourceTransmissionModeToStr(SourceTransmissionMode value);
std::optional<SourceTransmissionMode> SourceTransmissionModeFromStr(std::wstring_view text);
} // namespace OrvanelCommon
