/*
 * Checks the conversion between resampler types and their texts in both directions, along with the
 * fallbacks for texts and values that match nothing.
 */
#include "dsp/ResamplerType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using dsp::ResamplerType;

TEST(ResamplerType, NamesRoundTrip)
{
    const struct
    {
        int value;
        const wchar_t* name;
    } rows[] = {{-1, L"None"}, {0, L"Lin"},  {1, L"Bez2"}, {2, L"Bez3"}, {3, L"Chb44"},
                {4, L"Bez3f"}, {5, L"Bez6"}, {6, L"Lg6"},  {7, L"Soxr"}};
    for (const auto& row : rows)
    {
        // Casting from the number ties the enumerators to their values as well as their names, so
        // renumbering or reordering them fails here.
        const auto type = static_cast<ResamplerType>(row.value);
        EXPECT_EQ(dsp::ResamplerTypeToString(type), row.name);
        EXPECT_EQ(dsp::ResamplerTypeFromString(row.name), type);
    }
    EXPECT_EQ(ResamplerType::Default, ResamplerType::Bez6);
}

TEST(ResamplerType, SecondNamesAndUnknownTexts)
{
    // Default is understood when read but never written: it shares its value with Bez6, and one
    // value can have only one text.
    EXPECT_EQ(dsp::ResamplerTypeFromString(L"Default"), ResamplerType::Bez6);
    EXPECT_EQ(dsp::ResamplerTypeToString(ResamplerType::Default), L"Bez6");
    // Unknown texts, wrong case, stray blanks and embedded zeros read as Lin.
    for (const std::wstring& text : {std::wstring(), std::wstring(L"bez6"), std::wstring(L"Bez6 "),
                                     std::wstring(L"Soxr\0x", 6), std::wstring(L"ByPass"), std::wstring(L"8")})
        EXPECT_EQ(dsp::ResamplerTypeFromString(text), ResamplerType::Lin);
    for (int value : {-2, 8, 100})
        EXPECT_EQ(dsp::ResamplerTypeToString(static_cast<ResamplerType>(value)), L"");
}
} // namespace
