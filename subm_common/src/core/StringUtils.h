#pragma once

#include <string>
#include <vector>

// The parts of `text` between `delimiter` characters, read like lines:
// consecutive delimiters give empty parts, a trailing delimiter gives no
// empty last part, and an empty text gives no parts.
std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t delimiter);
