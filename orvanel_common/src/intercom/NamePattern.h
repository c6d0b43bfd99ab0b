#pragma once
// The rule for device and abonent identifiers: a non-empty text of Latin
// letters, the Cyrillic letters А to Я and а to я (Ё and ё lie outside those
// ranges), digits, underscore, hyphen, number sign and full stop.

#include <string_view>

namespace OrvanelCommon::Ui
{
// The rule as a regular expression, for the user interface's input checks.
inline constexpr std::wstring_view kNamePattern = L"^[A-Za-z\u0410-\u042F\u0430-\u044F0-9_\\-#\\.]+$";

// True when the whole of `name` matches kNamePattern.
bool IsValidName(std::wstring_view name);
} // namespace OrvanelCommon::Ui
