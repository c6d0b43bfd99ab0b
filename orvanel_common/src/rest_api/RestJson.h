#pragma once
// Reading and writing helpers shared by every record of the server's REST
// interface.
//
// Readers are lenient: a missing member, a member of the wrong JSON type, a
// number that does not fit the field and an enumeration text that the table
// does not know all give the field's default (plain fields) or an empty
// optional (optional fields); none of the Read* scalar helpers throws, also
// not when `object` is not an object. Only the helpers that look a key up
// directly (HasMember, ReadOptNested, ReadTextSet) throw JSON::Exception when
// `object` is not an object; ReadTextSet also for an element that is not a
// string.
//
// Writers add members to the value they are given (the first member turns an
// undefined value into an object) and never remove members already there.
// Optional fields are written only when set; no null is ever written.
// Numbers keep the field's width and sign; floats are written as the double
// value of the float.
//
// Records read themselves with `bool FromJson(const JSON::Value&)` and write
// themselves with `void ToJson(JSON::Value&) const`; the record helpers below
// rely on those two members.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JsonValue.h"

namespace RestApi
{
// ---------------------------------------------------------------- readers

// Text member; the default when missing or not a string.
std::wstring ReadText(const JSON::Value& object, std::wstring_view key, std::wstring_view defaultValue = {});
std::optional<std::wstring> ReadOptText(const JSON::Value& object, std::wstring_view key);

// Boolean member: true/false literals, and numbers (non-zero is true); a null
// reads as false. A string, object or array gives the default (or empty).
bool ReadBool(const JSON::Value& object, std::wstring_view key, bool defaultValue = false);
std::optional<bool> ReadOptBool(const JSON::Value& object, std::wstring_view key);

// Integer members: only JSON integers that fit the field's range are read;
// floating numbers (5.0 included) and out-of-range values give the default.
std::int32_t ReadInt32(const JSON::Value& object, std::wstring_view key, std::int32_t defaultValue = 0);
std::optional<std::int32_t> ReadOptInt32(const JSON::Value& object, std::wstring_view key);
std::uint32_t ReadUInt32(const JSON::Value& object, std::wstring_view key, std::uint32_t defaultValue = 0);
std::optional<std::uint32_t> ReadOptUInt32(const JSON::Value& object, std::wstring_view key);
std::uint16_t ReadUInt16(const JSON::Value& object, std::wstring_view key, std::uint16_t defaultValue = 0);
std::optional<std::uint16_t> ReadOptUInt16(const JSON::Value& object, std::wstring_view key);
std::int64_t ReadInt64(const JSON::Value& object, std::wstring_view key, std::int64_t defaultValue = 0);
std::optional<std::int64_t> ReadOptInt64(const JSON::Value& object, std::wstring_view key);
// Any integer from 0 up; a negative one is out of range (times and indexes
// are never negative, and its bit pattern would be a huge number).
std::uint64_t ReadUInt64(const JSON::Value& object, std::wstring_view key, std::uint64_t defaultValue = 0);
std::optional<std::uint64_t> ReadOptUInt64(const JSON::Value& object, std::wstring_view key);

// Floating members: integers and floating numbers are both accepted, when
// finite and (for float) within the float range.
float ReadFloat(const JSON::Value& object, std::wstring_view key, float defaultValue = 0.0f);
std::optional<float> ReadOptFloat(const JSON::Value& object, std::wstring_view key);
double ReadDouble(const JSON::Value& object, std::wstring_view key, double defaultValue = 0.0);
std::optional<double> ReadOptDouble(const JSON::Value& object, std::wstring_view key);

// Enumeration members, read as text and looked up in a text table (any table
// of EnumStringMap.h: `texts.FindEnum(text)` gives an optional value). A
// missing member, one that is not a string and a text the table does not know
// give nothing (or the default); the comparison is exact and case-sensitive.
const std::wstring* TextMemberOrNull(const JSON::Value& object, std::wstring_view key);

template <class Table>
auto ReadEnumValue(const JSON::Value& object, std::wstring_view key, const Table& texts)
    -> decltype(texts.FindEnum(std::wstring_view{}))
{
    const std::wstring* text = TextMemberOrNull(object, key);
    if (text == nullptr)
        return std::nullopt;
    return texts.FindEnum(std::wstring_view(*text));
}

template <class E, class Table>
E ReadEnum(const JSON::Value& object, std::wstring_view key, const Table& texts, E defaultValue = E{})
{
    const auto value = ReadEnumValue(object, key, texts);
    return value.has_value() ? static_cast<E>(*value) : defaultValue;
}

template <class E, class Table>
std::optional<E> ReadOptEnum(const JSON::Value& object, std::wstring_view key, const Table& texts)
{
    const auto value = ReadEnumValue(object, key, texts);
    if (!value.has_value())
        return std::nullopt;
    return static_cast<E>(*value);
}

// The member, or nullptr when it is missing or `object` is not an object.
const JSON::Value* MemberOrNull(const JSON::Value& object, std::wstring_view key);

// Whether `object` has the member. Throws JSON::Exception ("access object{}
// item for non-object object") when `object` is not an object: the readers
// that must look a key up directly use this.
bool HasMember(const JSON::Value& object, std::wstring_view key);

// A copy of the member, or an empty object when it is missing (or `object`
// is not an object): a nested record that is always present reads from it,
// so all its fields take their reading defaults.
JSON::Value MemberOrEmptyObject(const JSON::Value& object, std::wstring_view key);

// A nested record that is always present: read from the member, or from an
// empty object when it is missing. The record reader's result is returned.
template <class T> bool ReadNested(const JSON::Value& object, std::wstring_view key, T& record)
{
    return record.FromJson(MemberOrEmptyObject(object, key));
}

// An optional nested record: present, the record is constructed with its
// defaults and then read from the member; missing, the optional is emptied.
// Throws JSON::Exception when `object` is not an object, or when the nested
// reader throws.
template <class T> void ReadOptNested(const JSON::Value& object, std::wstring_view key, std::optional<T>& record)
{
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr)
    {
        record.reset();
        return;
    }
    record.emplace();
    record->FromJson(*member);
}

// The element reader of a list of records: a default-constructed record that
// reads itself from the element.
template <class T> T ReadRecordElement(const JSON::Value& element)
{
    T record{};
    record.FromJson(element);
    return record;
}

// A list member: the list is cleared, then every element is appended through
// `reader` (a callable from const JSON::Value& to T). A missing key leaves it
// empty; a member that is not an array, or an element whose reader throws,
// ends the list there, keeping the elements read before. Returns true when
// the key was present and every element was read.
template <class T, class Reader>
bool ReadList(const JSON::Value& object, std::wstring_view key, std::vector<T>& out, Reader&& reader)
{
    out.clear();
    const JSON::Value* member = nullptr;
    try
    {
        member = object.FindItem(key);
        if (member == nullptr)
            return false;
        const std::size_t n = member->GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(reader(member->GetElement(i)));
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

template <class T> bool ReadRecordList(const JSON::Value& object, std::wstring_view key, std::vector<T>& out)
{
    return ReadList(object, key, out, &ReadRecordElement<T>);
}

// An optional list: missing, unset; present, set and read as ReadList (an
// empty list when the member is not an array). Never throws.
template <class T, class Reader>
bool ReadOptList(const JSON::Value& object, std::wstring_view key, std::optional<std::vector<T>>& out, Reader&& reader)
{
    out.reset();
    if (MemberOrNull(object, key) == nullptr)
        return false;
    out.emplace();
    return ReadList(object, key, *out, std::forward<Reader>(reader));
}

template <class T>
bool ReadOptRecordList(const JSON::Value& object, std::wstring_view key, std::optional<std::vector<T>>& out)
{
    return ReadOptList(object, key, out, &ReadRecordElement<T>);
}

// Lists of texts: reading stops at the first element that is not a string.
bool ReadTextList(const JSON::Value& object, std::wstring_view key, std::vector<std::wstring>& out);
bool ReadOptTextList(const JSON::Value& object, std::wstring_view key, std::optional<std::vector<std::wstring>>& out);

// A set of texts, read only when the member is an array (then cleared and
// filled; duplicates collapse); returns whether it was read. Throws
// JSON::Exception when `object` is not an object or an element is not a
// string.
bool ReadTextSet(const JSON::Value& object, std::wstring_view key, std::set<std::wstring>& out);

// A text map, cleared and read only when the member is an object: every
// member with a non-empty key and a string value becomes an entry, others
// are skipped. Returns whether it was read. Never throws.
bool ReadTextMap(const JSON::Value& object, std::wstring_view key, std::map<std::wstring, std::wstring>& out);

// ---------------------------------------------------------------- writers

void WriteText(JSON::Value& object, std::wstring_view key, const std::wstring& text);
void WriteOptText(JSON::Value& object, std::wstring_view key, const std::optional<std::wstring>& text);
void WriteBool(JSON::Value& object, std::wstring_view key, bool value);
void WriteOptBool(JSON::Value& object, std::wstring_view key, const std::optional<bool>& value);
void WriteInt32(JSON::Value& object, std::wstring_view key, std::int32_t value);
void WriteOptInt32(JSON::Value& object, std::wstring_view key, const std::optional<std::int32_t>& value);
void WriteUInt32(JSON::Value& object, std::wstring_view key, std::uint32_t value);
void WriteOptUInt32(JSON::Value& object, std::wstring_view key, const std::optional<std::uint32_t>& value);
void WriteUInt16(JSON::Value& object, std::wstring_view key, std::uint16_t value);
void WriteOptUInt16(JSON::Value& object, std::wstring_view key, const std::optional<std::uint16_t>& value);
void WriteInt64(JSON::Value& object, std::wstring_view key, std::int64_t value);
void WriteOptInt64(JSON::Value& object, std::wstring_view key, const std::optional<std::int64_t>& value);
// Written as the signed 64-bit integer with the same bit pattern.
void WriteUInt64(JSON::Value& object, std::wstring_view key, std::uint64_t value);
void WriteOptUInt64(JSON::Value& object, std::wstring_view key, const std::optional<std::uint64_t>& value);
// The double value of the float (0.1f is written as 0.10000000149011612).
void WriteFloat(JSON::Value& object, std::wstring_view key, float value);
void WriteOptFloat(JSON::Value& object, std::wstring_view key, const std::optional<float>& value);
void WriteDouble(JSON::Value& object, std::wstring_view key, double value);
void WriteOptDouble(JSON::Value& object, std::wstring_view key, const std::optional<double>& value);

// The value's text from the table (`texts.ToStr(value)`); a value without a
// text is written as the table gives it (the empty text for most tables).
template <class Table, class E> void WriteEnum(JSON::Value& object, std::wstring_view key, const Table& texts, E value)
{
    using TableValue = typename Table::Value;
    object.Item(key).SetString(texts.ToStr(static_cast<TableValue>(value)));
}

template <class Table, class E>
void WriteOptEnum(JSON::Value& object, std::wstring_view key, const Table& texts, const std::optional<E>& value)
{
    if (value.has_value())
        WriteEnum(object, key, texts, *value);
}

// Makes the member the empty object {} (whatever it held before).
void WriteEmptyObject(JSON::Value& object, std::wstring_view key);

// Gives a value that a writer left without any content the type of an empty
// object, so that a document never carries an undefined member (the JSON text
// generator refuses those, and a request body holding one could not be sent).
void MakeObjectIfUndefined(JSON::Value& value);

// A nested record, written into the member created under `key`. A record that
// writes nothing leaves the member as {}.
template <class T> void WriteNested(JSON::Value& object, std::wstring_view key, const T& record)
{
    JSON::Value& member = object.Item(key);
    record.ToJson(member);
    MakeObjectIfUndefined(member);
}

template <class T> void WriteOptNested(JSON::Value& object, std::wstring_view key, const std::optional<T>& record)
{
    if (record.has_value())
        WriteNested(object, key, *record);
}

// A list member: an array of items.size() elements, element i filled by
// writer(element, items[i]); an empty list is written as [].
template <class T, class Writer>
void WriteList(JSON::Value& object, std::wstring_view key, const std::vector<T>& items, Writer&& writer)
{
    JSON::Value& array = object.Item(key);
    array.MakeArray();
    array.ResizeArray(items.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        JSON::Value& element = array.Element(i);
        writer(element, items[i]);
        MakeObjectIfUndefined(element);
    }
}

template <class T> void WriteRecordList(JSON::Value& object, std::wstring_view key, const std::vector<T>& items)
{
    WriteList(object, key, items, [](JSON::Value& element, const T& item) { item.ToJson(element); });
}

template <class T, class Writer>
void WriteOptList(JSON::Value& object, std::wstring_view key, const std::optional<std::vector<T>>& items,
                  Writer&& writer)
{
    if (items.has_value())
        WriteList(object, key, *items, std::forward<Writer>(writer));
}

template <class T>
void WriteOptRecordList(JSON::Value& object, std::wstring_view key, const std::optional<std::vector<T>>& items)
{
    if (items.has_value())
        WriteRecordList(object, key, *items);
}

void WriteTextList(JSON::Value& object, std::wstring_view key, const std::vector<std::wstring>& texts);
void WriteOptTextList(JSON::Value& object, std::wstring_view key,
                      const std::optional<std::vector<std::wstring>>& texts);
// An array of the texts in ascending order.
void WriteTextSet(JSON::Value& object, std::wstring_view key, const std::set<std::wstring>& texts);
// An object with one string member per entry ({} when empty).
void WriteTextMap(JSON::Value& object, std::wstring_view key, const std::map<std::wstring, std::wstring>& texts);
} // namespace RestApi
