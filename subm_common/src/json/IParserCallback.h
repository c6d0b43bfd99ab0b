#pragma once
// What the JSON parser reports while it recognises a text. Characters of keys
// and strings arrive one code point at a time; an escaped surrogate pair
// (\uD83D\uDE00) arrives as the one code point it stands for.

#include <cstdint>

namespace JSON
{
class IParserCallback
{
public:
    virtual ~IParserCallback() = default;
    virtual void Reset() = 0;
    // `code` is one of the parser error codes; `c` the offending character.
    virtual void OnError(int code, wchar_t c) = 0;
    virtual void OnBeginObject() = 0;
    // A comma inside an object.
    virtual void OnNextMember() = 0;
    virtual void OnEndObject() = 0;
    virtual void OnBeginArray() = 0;
    // A comma inside an array.
    virtual void OnNextElement() = 0;
    virtual void OnEndArray() = 0;
    virtual void OnBeginKey() = 0;
    virtual void OnKeyChar(std::uint32_t c) = 0;
    virtual void OnEndKey() = 0;
    virtual void OnBeginString() = 0;
    virtual void OnStringChar(std::uint32_t c) = 0;
    virtual void OnEndString() = 0;
    // 1 null, 2 false, 3 true.
    virtual void OnLiteral(int code) = 0;
    virtual void OnInteger(std::int64_t value) = 0;
    virtual void OnDouble(double value) = 0;
};
} // namespace JSON
