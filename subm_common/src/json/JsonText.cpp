/*
 * Parses whole JSON texts from wide strings, UTF-8 bytes or files into a Value. Each entry point
 * wraps its input in a character source and ends in ParseWith, where a ParserCore drives a
 * ParsingBuilder that fills the value. Byte input passes through ParseBytes first, which picks the
 * source by whether the bytes are valid UTF-8.
 */
#include "json/JsonText.h"

#include <exception>

#include "core/StringConvert.h"
#include "fs/TextFiles.h"
#include "json/ParserCore.h"
#include "json/ParsingBuilder.h"

namespace JSON
{
namespace
{
template <class Source>
bool ParseWith(Source& source, Value& value, int& errorCode)
{
    ParsingBuilder builder(value, ParsingBuilder::SyntaxErrors::Quiet);
    detail::ParserCore<ParsingBuilder> parser(&builder);
    bool parsed = false;
    try
    {
        parsed = parser.FeedText(source, true);
    }
    catch (const std::exception&)
    {
        parsed = false;
    }
    // After an exception from the builder the parser may have no error of its own, so false can
    // come with code 0.
    errorCode = parsed ? kParseNoError : parser.ErrorCode();
    return parsed;
}

template <class Source>
bool ParseWith(Source& source, Value& value)
{
    int errorCode = kParseNoError;
    return ParseWith(source, value, errorCode);
}

bool ParseBytes(std::string_view bytes, Value& value, int& errorCode)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    // Validating first lets the valid case decode on the fly, without a wide
    // copy of the whole text.
    if (IsValidUtf8(bytes))
    {
        detail::Utf8Source source{begin, end};
        return ParseWith(source, value, errorCode);
    }
    // One invalid byte anywhere puts the whole text on this source, so its well-formed sequences
    // are not decoded either.
    detail::ByteSource source{begin, end};
    return ParseWith(source, value, errorCode);
}

bool ParseBytes(std::string_view bytes, Value& value)
{
    int errorCode = kParseNoError;
    return ParseBytes(bytes, value, errorCode);
}
} // namespace

bool detail::ParseUtf8(std::string_view bytes, Value& value, int& errorCode)
{
    return ParseBytes(bytes, value, errorCode);
}

bool ParseText(const wchar_t* text, Value& value)
{
    return ParseText(std::wstring_view(text != nullptr ? text : L""), value);
}

bool ParseText(std::wstring_view text, Value& value)
{
    detail::WideSource source{text.data(), text.data() + text.size()};
    return ParseWith(source, value);
}

bool ParseString(const std::wstring& text, Value& value)
{
    // ParseWith makes its builder and parser outside its own try block and catches only
    // std::exception; this handler takes whatever gets past that.
    try
    {
        return ParseText(std::wstring_view(text), value);
    }
    catch (...)
    {
        return false;
    }
}

bool ParseUtf8Text(std::string_view bytes, Value& value)
{
    return ParseBytes(bytes, value);
}

bool ParseFile(const std::wstring& path, Value& value)
{
    std::string bytes;
    const ErrInfo err = fs::ReadWholeFile(path, bytes);
    if (!err.IsOk() || bytes.empty())
        return false;
    std::string_view text(bytes);
    // U+FEFF in UTF-8; only a valid text converts it to that character.
    if (text.starts_with("\xEF\xBB\xBF") && IsValidUtf8(text))
        text.remove_prefix(3);
    return ParseBytes(text, value);
}
} // namespace JSON
