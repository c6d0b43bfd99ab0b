#pragma once
// Pins the rows of an enumeration's text table through its accessors: each
// value writes its text and each text reads back as its value (the text
// lookup may return the value or an optional of it).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace testsupport
{
template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

// The number a value stands for, so that failures print something readable.
template <class E> long long EnumNumber(E value)
{
    if constexpr (std::is_enum_v<E>)
        return static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    else
        return static_cast<long long>(value);
}

template <class E, class Read> std::optional<long long> ReadNumber(Read&& read, std::wstring_view text)
{
    const auto found = read(text);
    if constexpr (IsOptional<std::decay_t<decltype(found)>>::value)
    {
        if (!found.has_value())
            return std::nullopt;
        return EnumNumber<E>(*found);
    }
    else
    {
        return EnumNumber<E>(found);
    }
}

// A reader of optional texts as a reader of texts (the text is present).
template <class Read> auto PresentText(Read read)
{
    return [read](std::wstring_view text) { return read(std::optional<std::wstring>(std::wstring(text))); };
}

// Every row both ways: value to text, and text back to value.
template <class E, class Write, class Read>
void ExpectEnumRows(std::initializer_list<std::pair<E, const wchar_t*>> rows, Write&& write, Read&& read)
{
    for (const auto& [value, text] : rows)
    {
        SCOPED_TRACE(testing::Message() << "value " << EnumNumber<E>(value));
        EXPECT_EQ(std::wstring(write(value)), std::wstring(text));
        EXPECT_EQ(ReadNumber<E>(read, text), std::optional<long long>(EnumNumber<E>(value)));
    }
}

// Texts that have no row read as `expected` (a fallback value, or nothing).
template <class E, class Read>
void ExpectTextsRead(std::initializer_list<const wchar_t*> texts, Read&& read, std::optional<long long> expected)
{
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(testing::Message() << "text \"" << testing::PrintToString(std::wstring(text)) << "\"");
        EXPECT_EQ(ReadNumber<E>(read, text), expected);
    }
}
} // namespace testsupport
