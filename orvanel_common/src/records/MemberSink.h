#pragma once
// Where a hand-written record writer puts its members: the same writer code
// builds a JSON::Value (ValueMemberSink) or writes the JSON text straight
// (TextMemberSink), so a record's value and its text never drift apart.
//
//   void WriteMatrices(MemberSink& out, const Abonent& abonent, WritePurpose purpose)
//   {
//       out.Key(L"Matrices");
//       out.BeginObject();
//       ...
//       out.EndObject();
//   }
//
// The writer starts inside the record's object: a Key before every value
// inside an object, none inside an array, every Begin closed by its End.
// Members are written in key order (JSON::Utf16Less), as a JSON::Value holds
// them: the text sink writes them as given.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "json/JsonWriter.h"
#include "json/Utf16Less.h"
#include "records/WritePurpose.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// A text sink hands every call straight to its JSON writer, with no virtual
// call on the path that writes records as text; other sinks take the calls
// in their handlers (On...), which ignore what a sink does not override.
class MemberSink
{
public:
    virtual ~MemberSink() = default;

    void Key(std::wstring_view key) { m_text != nullptr ? m_text->Key(key) : OnKey(key); }
    void BeginObject() { m_text != nullptr ? m_text->BeginObject() : OnBeginObject(); }
    void EndObject() { m_text != nullptr ? m_text->EndObject() : OnEndObject(); }
    void BeginArray() { m_text != nullptr ? m_text->BeginArray() : OnBeginArray(); }
    void EndArray() { m_text != nullptr ? m_text->EndArray() : OnEndArray(); }
    void String(std::wstring_view text) { m_text != nullptr ? m_text->String(text) : OnString(text); }
    void Bool(bool value) { m_text != nullptr ? m_text->Bool(value) : OnBool(value); }
    void Int32(std::int32_t value) { m_text != nullptr ? m_text->Int32(value) : OnInt32(value); }
    void UInt32(std::uint32_t value) { m_text != nullptr ? m_text->UInt32(value) : OnUInt32(value); }
    void Int64(std::int64_t value) { m_text != nullptr ? m_text->Int64(value) : OnInt64(value); }
    void Double(double value) { m_text != nullptr ? m_text->Double(value) : OnDouble(value); }
    // A record with a table, written by that table (an empty record as {}).
    void Record(const RecordFields& table, const void* record, WritePurpose purpose);
    // A value made elsewhere (by a writer that only knows JSON::Value), taken
    // over whole.
    void WholeValue(JSON::Value&& value);

    template <class R> void Record(const R& record, WritePurpose purpose)
    {
        Record(R::Fields(), &record, purpose);
    }

protected:
    MemberSink() = default;
    // A sink that writes the text into `text`.
    explicit MemberSink(JSON::Writer& text) : m_text(&text) {}

    virtual void OnKey(std::wstring_view) {}
    virtual void OnBeginObject() {}
    virtual void OnEndObject() {}
    virtual void OnBeginArray() {}
    virtual void OnEndArray() {}
    virtual void OnString(std::wstring_view) {}
    virtual void OnBool(bool) {}
    virtual void OnInt32(std::int32_t) {}
    virtual void OnUInt32(std::uint32_t) {}
    virtual void OnInt64(std::int64_t) {}
    virtual void OnDouble(double) {}
    virtual void OnRecord(const RecordFields&, const void*, WritePurpose) {}
    virtual void OnWholeValue(JSON::Value&&) {}

private:
    JSON::Writer* const m_text = nullptr;
};
// Calls fn(key, value) for the entries of a map keyed by wide text, in the
// order a JSON::Value holds its members (JSON::Utf16Less). The map's own
// order differs only for rare keys (supplementary characters), so the
// entries are sorted only then.
template <class Map, class Fn> void ForEachInKeyOrder(const Map& map, Fn&& fn)
{
    const JSON::Utf16Less less;
    bool inOrder = true;
    const typename Map::key_type* previous = nullptr;
    for (const auto& entry : map)
    {
        if (previous != nullptr && !less(*previous, entry.first))
            inOrder = false;
        previous = &entry.first;
    }
    if (inOrder)
    {
        for (const auto& [key, value] : map)
            fn(key, value);
        return;
    }
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [&less](const auto* a, const auto* b) { return less(a->first, b->first); });
    for (const auto* entry : entries)
        fn(entry->first, entry->second);
}
} // namespace RestApi
