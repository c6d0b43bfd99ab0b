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

#include "json/Utf16Less.h"
#include "records/WritePurpose.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

class MemberSink
{
public:
    virtual ~MemberSink() = default;

    virtual void Key(std::wstring_view key) = 0;
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    virtual void String(std::wstring_view text) = 0;
    virtual void Bool(bool value) = 0;
    virtual void Int32(std::int32_t value) = 0;
    virtual void UInt32(std::uint32_t value) = 0;
    virtual void Int64(std::int64_t value) = 0;
    virtual void Double(double value) = 0;
    // A record with a table, written by that table (an empty record as {}).
    virtual void Record(const RecordFields& table, const void* record, WritePurpose purpose) = 0;
    // A value made elsewhere (by a writer that only knows JSON::Value), taken
    // over whole.
    virtual void WholeValue(JSON::Value&& value) = 0;

    template <class R> void Record(const R& record, WritePurpose purpose)
    {
        Record(R::Fields(), &record, purpose);
    }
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
