#pragma once
// Whole-text JSON parsing into a JSON::Value. Each clears the value first; on
// failure the value holds what was built before the error and the result is
// false. A text that nests containers deeper than kMaxNestingDepth (512
// levels, ParserErrors.h) is refused where the first level beyond opens.

#include <string>
#include <string_view>

#include "json/JsonValue.h"
#include "json/ParserErrors.h"

namespace JSON
{
// Parses the text up to its end or its first NUL. Parsing stops at the end of
// the first complete value; the rest of the text is not looked at.
[[nodiscard]] bool ParseText(const wchar_t* text, Value& value);
bool ParseText(std::wstring_view text, Value& value);
// The same; any exception (out of memory included) gives false.
[[nodiscard]] bool ParseString(const std::wstring& text, Value& value);
// UTF-8 bytes, read as Utf8ToWide converts them (an invalid text byte by
// byte, every non-ASCII byte then reading as '?').
[[nodiscard]] bool ParseUtf8Text(std::string_view bytes, Value& value);
// A UTF-8 file; false when it cannot be read or is empty. A leading byte
// order mark is skipped.
[[nodiscard]] bool ParseFile(const std::wstring& path, Value& value);

namespace detail
{
// ParseUtf8Text that also tells why a text failed: the parser's error code
// (0 when it failed otherwise, e.g. a rule of the builder).
[[nodiscard]] bool ParseUtf8(std::string_view bytes, Value& value, int& errorCode);
} // namespace detail
} // namespace JSON
