#pragma once
// Conversion between wide text (std::wstring, one code point per wchar_t on
// this platform) and UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

// Wide text to UTF-8. Every code point up to 0x10FFFF is encoded, lone
// surrogates included (as the standard UTF-8 converter does), so any text the
// JSON parser produced converts back losslessly. A value above 0x10FFFF makes
// the whole conversion fail: the result is then an empty string.
std::string WideToUtf8(std::wstring_view text);

// UTF-8 to wide text. Overlong forms, truncated sequences, stray continuation
// bytes and values above 0x10FFFF make the text invalid; an invalid text is
// converted byte by byte instead: bytes below 0x80 stay, every other byte
// becomes '?'.
std::wstring Utf8ToWide(std::string_view text);

// Converts like Utf8ToWide and appends to `out`; returns false when the text
// was invalid (the byte-wise fallback was appended instead).
[[nodiscard]] bool AppendUtf8ToWide(std::string_view text, std::wstring& out);

// True when `text` is valid UTF-8 by the rules of Utf8ToWide.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

// For text that arrives in pieces: the length of the longest prefix of
// `text` made of whole sequences valid by the rules of Utf8ToWide. `invalid`
// is set when the bytes after that prefix cannot become valid whatever
// follows; otherwise they are the start of one sequence (at most three
// bytes) that the next piece may complete.
[[nodiscard]] std::size_t Utf8WholePrefix(std::string_view text, bool& invalid);
