/*
 * Reads and writes single JSON members by key for the REST records. The scalar readers come in
 * pairs: the ReadOpt form gives nullopt for a missing or unreadable member, and the plain form
 * puts the caller's default in its place. Lookups go either through MemberOrNull, which answers
 * null for a value that is not an object, or straight to FindItem, which throws in that case. The
 * optional writers test for a value first and then call the plain writer, so an unset value adds
 * no key.
 */
#include "rest_api/RestJson.h"

#include <exception>

#include "json/JsonException.h"
#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
// read(member) when the member exists and reads with its typed getter;
// nothing otherwise (missing, wrong type, out of range, not an object).
template <class T, class Read> std::optional<T> ReadMember(const JSON::Value& object, std::wstring_view key, Read read)
{
    // FindItem throws for a value that is not an object, and a typed getter for one it cannot
    // deliver; both end as nullopt. For example, 70000 is above 65535, so ReadOptUInt16 gives
    // nullopt and ReadUInt16 its default. Exceptions of other types still reach the caller.
    try
    {
        const JSON::Value* member = object.FindItem(key);
        if (member != nullptr)
            return read(*member);
    }
    catch (const JSON::Exception&)
    {
    }
    return std::nullopt;
}
} // namespace

const JSON::Value* MemberOrNull(const JSON::Value& object, std::wstring_view key)
{
    // Tested first because FindItem would throw here instead of giving null.
    if (object.GetType() != JSON::Value::kObject)
        return nullptr;
    return object.FindItem(key);
}

std::wstring ReadText(const JSON::Value& object, std::wstring_view key, std::wstring_view defaultValue)
{
    std::optional<std::wstring> text = ReadOptText(object, key);
    // A present but empty text is returned as it is; the default serves only a missing member or
    // one that is not a text. The default is copied into a new string, so a caller may pass a view
    // of the field it is about to assign, as ReadKeepingCurrent does.
    return text.has_value() ? std::move(*text) : std::wstring(defaultValue);
}

std::optional<std::wstring> ReadOptText(const JSON::Value& object, std::wstring_view key)
{
    const JSON::Value* member = MemberOrNull(object, key);
    // No conversion takes place: the number 5 gives nullopt, the text "5" gives "5".
    if (member == nullptr || member->GetType() != JSON::Value::kString)
        return std::nullopt;
    return member->GetString();
}

bool ReadBool(const JSON::Value& object, std::wstring_view key, bool defaultValue)
{
    // A stored false is a value too: with a default of true, a member holding false still gives
    // false.
    return ReadOptBool(object, key).value_or(defaultValue);
}

std::optional<bool> ReadOptBool(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<bool>(object, key, [](const JSON::Value& v) { return v.GetBool(); });
}

std::int32_t ReadInt32(const JSON::Value& object, std::wstring_view key, std::int32_t defaultValue)
{
    return ReadOptInt32(object, key).value_or(defaultValue);
}

std::optional<std::int32_t> ReadOptInt32(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<std::int32_t>(object, key, [](const JSON::Value& v) { return v.GetInt32(); });
}

std::uint32_t ReadUInt32(const JSON::Value& object, std::wstring_view key, std::uint32_t defaultValue)
{
    return ReadOptUInt32(object, key).value_or(defaultValue);
}

std::optional<std::uint32_t> ReadOptUInt32(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<std::uint32_t>(object, key, [](const JSON::Value& v) { return v.GetUInt32(); });
}

std::uint16_t ReadUInt16(const JSON::Value& object, std::wstring_view key, std::uint16_t defaultValue)
{
    return ReadOptUInt16(object, key).value_or(defaultValue);
}

std::optional<std::uint16_t> ReadOptUInt16(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<std::uint16_t>(object, key, [](const JSON::Value& v) { return v.GetUInt16(); });
}

std::int64_t ReadInt64(const JSON::Value& object, std::wstring_view key, std::int64_t defaultValue)
{
    return ReadOptInt64(object, key).value_or(defaultValue);
}

std::optional<std::int64_t> ReadOptInt64(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<std::int64_t>(object, key, [](const JSON::Value& v) { return v.GetInt64(); });
}

std::uint64_t ReadUInt64(const JSON::Value& object, std::wstring_view key, std::uint64_t defaultValue)
{
    return ReadOptUInt64(object, key).value_or(defaultValue);
}

std::optional<std::uint64_t> ReadOptUInt64(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<std::uint64_t>(object, key, [](const JSON::Value& v) { return ReadUnsigned64(v); });
}

float ReadFloat(const JSON::Value& object, std::wstring_view key, float defaultValue)
{
    return ReadOptFloat(object, key).value_or(defaultValue);
}

std::optional<float> ReadOptFloat(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<float>(object, key, [](const JSON::Value& v) { return ReadFiniteFloat(v); });
}

double ReadDouble(const JSON::Value& object, std::wstring_view key, double defaultValue)
{
    return ReadOptDouble(object, key).value_or(defaultValue);
}

std::optional<double> ReadOptDouble(const JSON::Value& object, std::wstring_view key)
{
    return ReadMember<double>(object, key, [](const JSON::Value& v) { return ReadFiniteDouble(v); });
}

const std::wstring* TextMemberOrNull(const JSON::Value& object, std::wstring_view key)
{
    const JSON::Value* member = MemberOrNull(object, key);
    if (member == nullptr || member->GetType() != JSON::Value::kString)
        return nullptr;
    // Points at the string inside the JSON value, without a copy, so it must not be used after
    // that member is changed or destroyed.
    return &member->GetString();
}

bool HasMember(const JSON::Value& object, std::wstring_view key)
{
    // There is no type check before the lookup, so a value that is not an object throws
    // JSON::Exception rather than giving false.
    return object.FindItem(key) != nullptr;
}

JSON::Value MemberOrEmptyObject(const JSON::Value& object, std::wstring_view key)
{
    const JSON::Value* member = MemberOrNull(object, key);
    // A present member is copied whatever its type, so the result need not be an object; {} stands
    // in only when the lookup finds nothing.
    if (member != nullptr)
        return *member;
    return JSON::Object();
}

bool ReadTextList(const JSON::Value& object, std::wstring_view key, std::vector<std::wstring>& out)
{
    return ReadList(object, key, out, [](const JSON::Value& element) { return element.GetString(); });
}

bool ReadOptTextList(const JSON::Value& object, std::wstring_view key, std::optional<std::vector<std::wstring>>& out)
{
    return ReadOptList(object, key, out, [](const JSON::Value& element) { return element.GetString(); });
}

bool ReadTextSet(const JSON::Value& object, std::wstring_view key, std::set<std::wstring>& out)
{
    // Looked up directly: a value that is not an object throws, unlike in ReadTextMap, which
    // returns false for it.
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr || member->GetType() != JSON::Value::kArray)
        return false;
    // Cleared only after the checks, so a false result leaves `out` untouched. Duplicates
    // collapse: ["b", "a", "b"] gives two entries. If a getter throws midway, `out` keeps just the
    // elements read before it.
    out.clear();
    const std::size_t n = member->GetArraySize();
    for (std::size_t i = 0; i < n; ++i)
        out.insert(member->GetElement(i).GetString());
    return true;
}

bool ReadTextMap(const JSON::Value& object, std::wstring_view key, std::map<std::wstring, std::wstring>& out)
{
    // False covers a missing key, a member that is not an object and an `object` that is not one;
    // `out` is unchanged in all three cases.
    const JSON::Value* member = MemberOrNull(object, key);
    if (member == nullptr || member->GetType() != JSON::Value::kObject)
        return false;
    ReadTextMembers(*member, out);
    return true;
}

void WriteText(JSON::Value& object, std::wstring_view key, const std::wstring& text)
{
    object.Item(key).SetString(text);
}

void WriteOptText(JSON::Value& object, std::wstring_view key, const std::optional<std::wstring>& text)
{
    // Nothing is touched for an unset text, so a member already stored under the key also stays as
    // it was.
    if (text.has_value())
        WriteText(object, key, *text);
}

void WriteBool(JSON::Value& object, std::wstring_view key, bool value)
{
    object.Item(key).SetBool(value);
}

void WriteOptBool(JSON::Value& object, std::wstring_view key, const std::optional<bool>& value)
{
    // Tests for presence, not truth: a set false is written.
    if (value.has_value())
        WriteBool(object, key, *value);
}

void WriteInt32(JSON::Value& object, std::wstring_view key, std::int32_t value)
{
    object.Item(key).SetInt32(value);
}

void WriteOptInt32(JSON::Value& object, std::wstring_view key, const std::optional<std::int32_t>& value)
{
    if (value.has_value())
        WriteInt32(object, key, *value);
}

void WriteUInt32(JSON::Value& object, std::wstring_view key, std::uint32_t value)
{
    object.Item(key).SetUInt32(value);
}

void WriteOptUInt32(JSON::Value& object, std::wstring_view key, const std::optional<std::uint32_t>& value)
{
    if (value.has_value())
        WriteUInt32(object, key, *value);
}

void WriteUInt16(JSON::Value& object, std::wstring_view key, std::uint16_t value)
{
    object.Item(key).SetUInt16(value);
}

void WriteOptUInt16(JSON::Value& object, std::wstring_view key, const std::optional<std::uint16_t>& value)
{
    if (value.has_value())
        WriteUInt16(object, key, *value);
}

void WriteInt64(JSON::Value& object, std::wstring_view key, std::int64_t value)
{
    object.Item(key).SetInt64(value);
}

void WriteOptInt64(JSON::Value& object, std::wstring_view key, const std::optional<std::int64_t>& value)
{
    if (value.has_value())
        WriteInt64(object, key, *value);
}

void WriteUInt64(JSON::Value& object, std::wstring_view key, std::uint64_t value)
{
    // Goes through the signed setter, so values up to 9223372036854775807 keep their look, while
    // 18446744073709551615 is stored as -1. Whoever reads the key must reckon with the negative
    // form.
    object.Item(key).SetInt64(static_cast<std::int64_t>(value));
}

void WriteOptUInt64(JSON::Value& object, std::wstring_view key, const std::optional<std::uint64_t>& value)
{
    if (value.has_value())
        WriteUInt64(object, key, *value);
}

void WriteFloat(JSON::Value& object, std::wstring_view key, float value)
{
    // Widening is exact but shows the float's rounding: 0.1f is stored as about 0.10000000149, not
    // 0.1. Narrowing it back gives the same float.
    object.Item(key).SetDouble(static_cast<double>(value));
}

void WriteOptFloat(JSON::Value& object, std::wstring_view key, const std::optional<float>& value)
{
    if (value.has_value())
        WriteFloat(object, key, *value);
}

void WriteDouble(JSON::Value& object, std::wstring_view key, double value)
{
    object.Item(key).SetDouble(value);
}

void WriteOptDouble(JSON::Value& object, std::wstring_view key, const std::optional<double>& value)
{
    if (value.has_value())
        WriteDouble(object, key, *value);
}

void WriteEmptyObject(JSON::Value& object, std::wstring_view key)
{
    JSON::Value& member = object.Item(key);
    // Drops earlier content first, as an object already under the key could otherwise keep its
    // members.
    member.Clear();
    member.MakeObject();
}

void MakeObjectIfUndefined(JSON::Value& value)
{
    // A value of another type is left alone, so members written earlier survive and a non-object
    // is not converted.
    if (value.GetType() == JSON::Value::kUndefined)
        value.MakeObject();
}

void WriteTextList(JSON::Value& object, std::wstring_view key, const std::vector<std::wstring>& texts)
{
    WriteList(object, key, texts, [](JSON::Value& element, const std::wstring& text) { element.SetString(text); });
}

void WriteOptTextList(JSON::Value& object, std::wstring_view key, const std::optional<std::vector<std::wstring>>& texts)
{
    // An unset list adds no key, whereas a set but empty one still goes through WriteTextList.
    if (texts.has_value())
        WriteTextList(object, key, *texts);
}

void WriteTextSet(JSON::Value& object, std::wstring_view key, const std::set<std::wstring>& texts)
{
    JSON::Value& array = object.Item(key);
    array.MakeArray();
    // Sized once before filling, so that each Element(i) below exists; an empty set leaves an
    // empty array under the key.
    array.ResizeArray(texts.size(), JSON::Value::kUndefined);
    std::size_t i = 0;
    // A std::set iterates in ascending order, so the array is sorted whatever the order of
    // insertion: "b" then "a" is written as ["a", "b"].
    for (const std::wstring& text : texts)
        array.Element(i++).SetString(text);
}

void WriteTextMap(JSON::Value& object, std::wstring_view key, const std::map<std::wstring, std::wstring>& texts)
{
    JSON::Value& member = object.Item(key);
    // Done before the loop, so an empty map still leaves an object under the key.
    member.MakeObject();
    for (const auto& [name, text] : texts)
        member.Item(name).SetString(text);
}
} // namespace RestApi
