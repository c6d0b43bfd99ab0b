#pragma once
// The verdict on a reported figure, and its texts in JSON records (members
// whose keys end in "Validation").

#include <cstdint>
#include <string>

namespace metrics
{
enum class ValidationState : std::int32_t
{
    Ok = 0,
    Warning = 1,
    Error = 2,
};

// "Ok", "Warning", "Error"; an empty text for a code outside the table.
const std::wstring& ValidationStateToText(std::int32_t code);
// The code of the text (exact, case-sensitive); 0 for a text outside the
// table.
std::int32_t ValidationStateFromText(const std::wstring& text);
} // namespace metrics
