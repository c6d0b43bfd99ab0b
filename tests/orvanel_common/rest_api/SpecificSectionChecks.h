#pragma once
// The checks the kind-specific sections of the abonent and device records
// share: which alternative a record's keys select, and a record whose
// section is damaged, or that is no object at all, either makes the
// section's reader throw or reads as a plain section that writes a valid
// document again.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "RestTestJson.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace resttest
{
struct SectionKeyCase
{
    const wchar_t* json;
    std::size_t index;
};

// `read(record, section)` over a section that holds `start` selects the
// alternative `index` of the case's text.
template <class Section, class Read> void ExpectSectionSelected(const SectionKeyCase& c, Section start, Read read)
{
    Section section = std::move(start);
    read(Parsed(c.json), section);
    EXPECT_EQ(section.index(), c.index) << testing::PrintToString(std::wstring(c.json));
}

struct MalformedSectionCase
{
    const wchar_t* json;
    bool throws;
    std::size_t index; // when it does not throw
    // When it does not throw: the plain section it reads as.
    const wchar_t* plain = nullptr;
};

// `read(record, section)` throws JSON::Exception on the case's text when
// the case says so; otherwise it reads the alternative `index`, equal to
// what the plain text reads as, and what it read gives the plain one's text
// through `written(section)`.
template <class Section, class Read, class Written>
void ExpectMalformedSectionRead(const MalformedSectionCase& c, Read read, Written written)
{
    const std::string name = testing::PrintToString(std::wstring(c.json));
    const JSON::Value record = Parsed(c.json);
    Section section;
    if (c.throws)
    {
        EXPECT_THROW(read(record, section), JSON::Exception) << name;
        return;
    }
    read(record, section);
    EXPECT_EQ(section.index(), c.index) << name;
    Section plain;
    read(Parsed(c.plain), plain);
    EXPECT_EQ(section, plain) << name;
    // Whatever was read writes a valid document again, the plain one's.
    std::wstring text;
    ASSERT_NO_THROW(text = written(section)) << name;
    EXPECT_EQ(text, written(plain)) << name;
}
} // namespace resttest
