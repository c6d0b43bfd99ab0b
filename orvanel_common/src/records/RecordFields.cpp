#include "records/RecordFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"
#include "json/Utf16Less.h"
#include "records/TextMemberSink.h"
#include "records/ValueMemberSink.h"

namespace RestApi
{
namespace
{
bool Has(const FieldDesc& row, std::uint16_t flag)
{
    return (row.flags & flag) == flag;
}

const JSON::Value& EmptyObject()
{
    static const JSON::Object empty;
    return empty;
}

// The member of the row's key: lenient lookups give nothing for a value that
// is not an object, kLookupThrows lets JSON::Value::FindItem refuse it.
const JSON::Value* Lookup(const FieldDesc& row, const JSON::Value& object)
{
    if (!Has(row, kLookupThrows) && object.GetType() != JSON::Value::kObject)
        return nullptr;
    return object.FindItem(row.key);
}

void MakeObjectIfUndefined(JSON::Value& value)
{
    if (value.GetType() == JSON::Value::kUndefined)
        value.MakeObject();
}

// ---------------------------------------------------------------- scalars

template <class T> T Get(const JSON::Value& member)
{
    if constexpr (std::is_same_v<T, std::wstring>)
        return member.GetString();
    else if constexpr (std::is_same_v<T, bool>)
        return member.GetBool();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return member.GetInt32();
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return member.GetUInt32();
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return member.GetUInt16();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return member.GetInt64();
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return ReadUnsigned64(member);
    else if constexpr (std::is_same_v<T, float>)
        return ReadFiniteFloat(member);
    else
        return ReadFiniteDouble(member);
}

// A strict member holding a number that its field cannot hold (out of
// range, a fraction for an integer, not finite). The record is refused as for
// any unreadable strict member, but the document is sound: a list refuses
// only that element and reads on.
class RefusedNumber : public JSON::Exception
{
public:
    using JSON::Exception::Exception;
};

// A strict member's value: another JSON type throws the accessor's exception,
// a number the field cannot hold RefusedNumber with the same text.
template <class T> T GetStrict(const JSON::Value& member)
{
    try
    {
        return Get<T>(member);
    }
    catch (const JSON::Exception& error)
    {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        {
            const int type = member.GetType();
            if (type == JSON::Value::kInteger || type == JSON::Value::kDouble)
                throw RefusedNumber(error.what());
        }
        throw;
    }
}

// Set while a TakingTextsScope lives on this thread (and, inside a table
// reader, only while a row reads a member of its own).
thread_local bool t_takingTexts = false;

// Copies while it lives; Outer() tells whether texts were taken before.
class CopyingTexts
{
public:
    CopyingTexts() : m_outer(t_takingTexts) { t_takingTexts = false; }
    ~CopyingTexts() { t_takingTexts = m_outer; }
    CopyingTexts(const CopyingTexts&) = delete;
    CopyingTexts& operator=(const CopyingTexts&) = delete;
    bool Outer() const { return m_outer; }

private:
    bool m_outer;
};

// The text of a string member: taken out of it inside a TakingTextsScope,
// whose caller owns the (non-constant) document, else copied.
std::wstring TextOf(const JSON::Value& member)
{
    if (t_takingTexts)
        return const_cast<JSON::Value&>(member).TakeString();
    return member.GetString();
}

// The member's value, or nothing when it cannot be read as T; a strict row
// lets the accessor's exception pass.
template <class T> std::optional<T> Convert(const FieldDesc& row, const JSON::Value& member)
{
    if (Has(row, kStrict))
        return GetStrict<T>(member);
    if constexpr (std::is_same_v<T, std::wstring>)
    {
        if (member.GetType() != JSON::Value::kString)
            return std::nullopt;
        return TextOf(member);
    }
    else
    {
        try
        {
            return Get<T>(member);
        }
        catch (const JSON::Exception&)
        {
            return std::nullopt;
        }
    }
}

template <class T> T DefaultOf(const FieldDesc& row)
{
    if constexpr (std::is_same_v<T, std::wstring>)
        return row.text != nullptr ? std::wstring(row.text) : std::wstring();
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(row.real);
    else if constexpr (std::is_same_v<T, bool>)
        return row.number != 0;
    else
        return static_cast<T>(row.number);
}

// Assigns the member's value to the field (a text is copied into the
// field's own buffer), or the default or nothing; false when the member
// cannot be read.
template <class T> bool AssignFrom(const FieldDesc& row, const JSON::Value& member, T& target)
{
    if constexpr (std::is_same_v<T, std::wstring>)
    {
        if (!Has(row, kStrict) && member.GetType() != JSON::Value::kString)
            return false;
        target = TextOf(member);
        return true;
    }
    else
    {
        const std::optional<T> value = Convert<T>(row, member);
        if (value.has_value())
            target = *value;
        return value.has_value();
    }
}

template <class T> void ReadScalar(const FieldDesc& row, void* field, const JSON::Value* member)
{
    if (!Has(row, kOptional))
    {
        T& target = *static_cast<T*>(field);
        if (member == nullptr || !AssignFrom(row, *member, target))
            target = DefaultOf<T>(row);
        return;
    }
    auto& target = *static_cast<std::optional<T>*>(field);
    if (member != nullptr && Has(row, kStrict))
    {
        try
        {
            target = GetStrict<T>(*member);
        }
        catch (const JSON::Exception&)
        {
            target.reset();
            throw;
        }
        return;
    }
    if (member != nullptr)
    {
        T& value = target.has_value() ? *target : target.emplace();
        if (AssignFrom(row, *member, value))
            return;
    }
    if (Has(row, kAlwaysSet))
        target = DefaultOf<T>(row);
    else
        target.reset();
}

template <class T> const T* ScalarOf(const FieldDesc& row, const void* field)
{
    if (!Has(row, kOptional))
        return static_cast<const T*>(field);
    const auto& value = *static_cast<const std::optional<T>*>(field);
    return value.has_value() ? &*value : nullptr;
}

template <class T> void SetScalar(JSON::Value& member, const T& value)
{
    if constexpr (std::is_same_v<T, std::wstring>)
        member.SetString(value);
    else if constexpr (std::is_same_v<T, bool>)
        member.SetBool(value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        member.SetInt32(value);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        member.SetUInt32(value);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        member.SetUInt16(value);
    else if constexpr (std::is_integral_v<T>)
        // Both 64-bit kinds travel as the signed integer of the same bits.
        member.SetInt64(static_cast<std::int64_t>(value));
    else
        // A float is written as its exact double value.
        member.SetDouble(static_cast<double>(value));
}

template <class T> void WriteScalar(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const T* value = ScalarOf<T>(row, field);
    if (value == nullptr)
        return;
    JSON::Value& member = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        member.SetString(kSecretMask);
    else
        SetScalar(member, *value);
}

template <class T> bool EqualScalar(const FieldDesc& row, const void* a, const void* b)
{
    if (Has(row, kOptional))
        return *static_cast<const std::optional<T>*>(a) == *static_cast<const std::optional<T>*>(b);
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

// Calls fn.template operator()<T>() with the C++ type of a scalar kind.
template <class Fn> decltype(auto) WithScalarType(FieldKind kind, Fn&& fn)
{
    switch (kind)
    {
    case FieldKind::Text:
        return fn.template operator()<std::wstring>();
    case FieldKind::Bool:
        return fn.template operator()<bool>();
    case FieldKind::Int32:
        return fn.template operator()<std::int32_t>();
    case FieldKind::UInt32:
        return fn.template operator()<std::uint32_t>();
    case FieldKind::UInt16:
        return fn.template operator()<std::uint16_t>();
    case FieldKind::Int64:
        return fn.template operator()<std::int64_t>();
    case FieldKind::UInt64:
        return fn.template operator()<std::uint64_t>();
    case FieldKind::Float:
        return fn.template operator()<float>();
    default:
        return fn.template operator()<double>();
    }
}

bool IsScalar(FieldKind kind)
{
    return kind <= FieldKind::Double;
}

// ---------------------------------------------------------------- enumerations

void ReadEnum(const FieldDesc& row, void* field, const JSON::Value* member)
{
    const MemberOps& ops = *row.ops;
    const bool optional = Has(row, kOptional);
    // Unset for an optional member, the default for a plain one.
    auto giveDefault = [&]()
    {
        if (optional && !Has(row, kAlwaysSet))
            ops.optional->reset(field);
        else
            ops.enumeration->store(optional ? ops.optional->emplace(field) : field, row.number);
    };
    auto give = [&](std::int64_t number)
    { ops.enumeration->store(optional ? ops.optional->emplace(field) : field, number); };

    if (member == nullptr)
        return giveDefault();
    if (member->GetType() != JSON::Value::kString)
    {
        if (Has(row, kStrict))
        {
            if (optional)
                ops.optional->reset(field);
            member->GetString(); // throws the accessor's exception
        }
        if (Has(row, kNonTextGivesFallback))
            return give(row.fallback);
        return giveDefault();
    }
    const std::wstring_view text = member->GetStringView();
    if (text.empty() && Has(row, kEmptyTextUnset))
        return giveDefault();
    if (const std::optional<std::int64_t> value = ops.enumeration->fromText(text))
        return give(*value);
    if (!optional || Has(row, kUnknownGivesFallback))
        return give(row.fallback);
    giveDefault();
}

void WriteEnum(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const MemberOps& ops = *row.ops;
    if (Has(row, kOptional))
    {
        if (!ops.optional->has(field))
            return;
        field = ops.optional->get(field);
    }
    JSON::Value& member = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        member.SetString(kSecretMask);
    else
        member.SetString(ops.enumeration->toText(ops.enumeration->load(field)));
}

// ---------------------------------------------------------------- nested records

bool ReadNested(const FieldDesc& row, void* field, const JSON::Value* member)
{
    const MemberOps& ops = *row.ops;
    if (!Has(row, kOptional))
        return ops.record->read(member != nullptr ? *member : EmptyObject(), field);
    if (member == nullptr)
    {
        ops.optional->reset(field);
        return true;
    }
    if (ops.record->read(*member, ops.optional->emplace(field)))
        return true;
    ops.optional->reset(field);
    return false;
}

void WriteNested(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const MemberOps& ops = *row.ops;
    if (Has(row, kOptional))
    {
        if (!ops.optional->has(field))
            return;
        field = ops.optional->get(field);
    }
    if (ops.record->write == nullptr)
        return; // a record that is only ever read
    JSON::Value& member = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        return (void)member.SetString(kSecretMask);
    ops.record->write(field, member, purpose);
    MakeObjectIfUndefined(member);
}

// ---------------------------------------------------------------- lists

// Names the element by its list's key and its place; the content may hold
// anything (secrets among it) and is never logged, the refusal's fixed text
// is.
void LogRefusedElement(const FieldDesc& row, std::size_t index, std::size_t count, const JSON::Exception& refusal)
{
    const std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (!log)
        return;
    std::wstring text = L"\"" + std::wstring(row.key) + L"\" element " + std::to_wstring(index + 1) + L" of " +
                        std::to_wstring(count) + L" refused: ";
    for (const char* c = refusal.what(); *c != '\0'; ++c)
        text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    text += L"; the other elements are read";
    log->Log(std::move(text), 0);
}

// Appends the elements of `array` until one cannot be read; an element
// refused for a number it holds is left out and the rest are read.
void ReadElements(const MemberOps& ops, const FieldDesc& row, void* list, const JSON::Value& array)
{
    const ListOps& listOps = *ops.list;
    const std::size_t count = array.GetArraySize();
    listOps.reserve(list, listOps.size(list) + count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const JSON::Value& element = array.GetElement(i);
        switch (listOps.element)
        {
        case FieldKind::Text:
            if (element.GetType() != JSON::Value::kString)
                return;
            *static_cast<std::wstring*>(listOps.append(list)) = element.GetString();
            break;
        case FieldKind::UInt32:
        {
            const std::optional<std::uint32_t> number = Convert<std::uint32_t>(FieldDesc{}, element);
            if (!number.has_value())
                return;
            *static_cast<std::uint32_t*>(listOps.append(list)) = *number;
            break;
        }
        case FieldKind::Enum:
        {
            if (element.GetType() != JSON::Value::kString)
                return;
            const std::optional<std::int64_t> value = ops.enumeration->fromText(element.GetStringView());
            ops.enumeration->store(listOps.append(list), value.value_or(row.fallback));
            break;
        }
        default:
            try
            {
                ops.record->read(element, listOps.append(list));
            }
            catch (const RefusedNumber& refusal)
            {
                listOps.removeLast(list);
                LogRefusedElement(row, i, count, refusal);
            }
            catch (const std::exception&)
            {
                listOps.removeLast(list);
                return;
            }
            break;
        }
    }
}

void ReadList(const FieldDesc& row, void* field, const JSON::Value* member)
{
    const MemberOps& ops = *row.ops;
    void* list = field;
    if (Has(row, kOptional))
    {
        if (member == nullptr && !Has(row, kAlwaysSet))
        {
            ops.optional->reset(field);
            return;
        }
        list = ops.optional->emplace(field);
    }
    else
    {
        ops.list->clear(list);
    }
    // A member that is not an array leaves the list empty.
    if (member != nullptr && member->GetType() == JSON::Value::kArray)
        ReadElements(ops, row, list, *member);
}

// A list of records that have no writer (records only ever read) is left
// out, as a single such record is: there is nothing to write its elements
// with.
bool ListIsWritten(const ListOps& listOps, const MemberOps& ops)
{
    return listOps.element != FieldKind::Record || ops.record->write != nullptr;
}

void WriteList(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const MemberOps& ops = *row.ops;
    if (Has(row, kOptional))
    {
        if (!ops.optional->has(field))
            return;
        field = ops.optional->get(field);
    }
    const ListOps& listOps = *ops.list;
    if (!ListIsWritten(listOps, ops))
        return; // a list of records that are only ever read
    JSON::Value& array = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        return (void)array.SetString(kSecretMask);
    const std::size_t count = listOps.size(field);
    array.MakeArray();
    array.ResizeArray(count, JSON::Value::kUndefined);
    for (std::size_t i = 0; i < count; ++i)
    {
        JSON::Value& element = array.Element(i);
        const void* entry = listOps.at(field, i);
        switch (listOps.element)
        {
        case FieldKind::Text:
            element.SetString(*static_cast<const std::wstring*>(entry));
            break;
        case FieldKind::UInt32:
            element.SetUInt32(*static_cast<const std::uint32_t*>(entry));
            break;
        case FieldKind::Enum:
            element.SetString(ops.enumeration->toText(ops.enumeration->load(entry)));
            break;
        default:
            ops.record->write(entry, element, purpose);
            MakeObjectIfUndefined(element);
            break;
        }
    }
}

// ---------------------------------------------------------------- sets and maps

using TextSet = std::set<std::wstring>;
using TextMap = std::map<std::wstring, std::wstring>;

template <class T> T* Container(const FieldDesc& row, void* field, bool present)
{
    if (!Has(row, kOptional))
        return static_cast<T*>(field);
    auto& optional = *static_cast<std::optional<T>*>(field);
    if (!present)
    {
        optional.reset();
        return nullptr;
    }
    return &optional.emplace();
}

template <class T> const T* Container(const FieldDesc& row, const void* field)
{
    if (!Has(row, kOptional))
        return static_cast<const T*>(field);
    const auto& optional = *static_cast<const std::optional<T>*>(field);
    return optional.has_value() ? &*optional : nullptr;
}

// Read only when the member is an array; an element that is not a text
// throws (the set keeps what was inserted before).
void ReadTextSet(const FieldDesc& row, void* field, const JSON::Value* member)
{
    const bool present = member != nullptr && member->GetType() == JSON::Value::kArray;
    if (!present && !Has(row, kOptional))
        return;
    TextSet* set = Container<TextSet>(row, field, present);
    if (set == nullptr)
        return;
    set->clear();
    const std::size_t count = member->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
        set->insert(member->GetElement(i).GetString());
}

// Read only when the member is an object: every string member under a
// non-empty key.
void ReadTextMap(const FieldDesc& row, void* field, const JSON::Value* member)
{
    const bool present = member != nullptr && member->GetType() == JSON::Value::kObject;
    if (!present && !Has(row, kOptional))
        return;
    TextMap* map = Container<TextMap>(row, field, present);
    if (map == nullptr)
        return;
    ReadTextMembers(*member, *map);
}

void WriteTextSet(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const TextSet* set = Container<TextSet>(row, field);
    if (set == nullptr)
        return;
    JSON::Value& array = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        return (void)array.SetString(kSecretMask);
    array.MakeArray();
    array.ResizeArray(set->size(), JSON::Value::kUndefined);
    std::size_t i = 0;
    for (const std::wstring& text : *set)
        array.Element(i++).SetString(text);
}

void WriteTextMap(const FieldDesc& row, const void* field, JSON::Value& object, WritePurpose purpose)
{
    const TextMap* map = Container<TextMap>(row, field);
    if (map == nullptr)
        return;
    JSON::Value& members = object.Item(row.key);
    if (purpose == WritePurpose::Log && Has(row, kSecret))
        return (void)members.SetString(kSecretMask);
    members.MakeObject();
    for (const auto& [name, text] : *map)
        members.Item(name).SetString(text);
}

// ---------------------------------------------------------------- one row

void ResetOptional(const FieldDesc& row, void* field)
{
    if (row.ops != nullptr && row.ops->optional != nullptr)
        return row.ops->optional->reset(field);
    WithScalarType(row.kind, [field]<class T>() { static_cast<std::optional<T>*>(field)->reset(); });
}

// Rows that read the member under their own key; the others (hand-written,
// base, local and fixed rows) need no lookup of their own.
bool ReadsOwnMember(const FieldDesc& row)
{
    return !Has(row, kLocal) && row.kind != FieldKind::Fixed && !(row.ops != nullptr && row.ops->read != nullptr) &&
           row.kind != FieldKind::Base;
}

// Reads a row of ReadsOwnMember from `member`, what the lookup of its key
// found; false: reading ends here.
bool ReadMemberRow(const FieldDesc& row, void* field, const JSON::Value* member)
{
    if (IsScalar(row.kind))
    {
        WithScalarType(row.kind, [&]<class T>() { ReadScalar<T>(row, field, member); });
        return true;
    }
    switch (row.kind)
    {
    case FieldKind::Enum:
        ReadEnum(row, field, member);
        return true;
    case FieldKind::Record:
        return ReadNested(row, field, member);
    case FieldKind::List:
        ReadList(row, field, member);
        return true;
    case FieldKind::TextSet:
        ReadTextSet(row, field, member);
        return true;
    case FieldKind::TextMap:
        ReadTextMap(row, field, member);
        return true;
    default:
        return true;
    }
}

// False: reading ends here.
bool ReadRow(const FieldDesc& row, void* record, const JSON::Value& value)
{
    if (Has(row, kLocal) || row.kind == FieldKind::Fixed)
        return true;
    if (row.ops != nullptr && row.ops->read != nullptr)
        return row.ops->read(value, record);
    void* field = row.member(record);
    if (row.kind == FieldKind::Base)
        return ReadFields(row.ops->record->fields(), field, value);
    // An optional member looked up directly is emptied when the lookup (or,
    // below, a strict accessor) throws, so no stale value stays behind.
    if (Has(row, kLookupThrows | kOptional) && value.GetType() != JSON::Value::kObject)
        ResetOptional(row, field);
    return ReadMemberRow(row, field, Lookup(row, value));
}

// The rows of a table that read their own member, in ascending key order,
// so that their members are found in one forward walk over the object.
struct KeyOrderRow
{
    std::uint16_t row;
    // The next row in key order reads the same key.
    bool keyRepeats;
};

const std::vector<KeyOrderRow>& RowsInKeyOrder(const RecordFields& table)
{
    // Worked out once per table and thread: readers on several threads
    // share nothing. The map's values keep their place when it grows.
    thread_local std::unordered_map<const RecordFields*, std::vector<KeyOrderRow>> orders;
    auto [it, added] = orders.try_emplace(&table);
    if (added)
    {
        std::vector<KeyOrderRow>& rows = it->second;
        for (std::size_t i = 0; i < table.count; ++i)
        {
            if (ReadsOwnMember(table.fields[i]))
                rows.push_back(KeyOrderRow{static_cast<std::uint16_t>(i), false});
        }
        std::stable_sort(rows.begin(), rows.end(), [&table](KeyOrderRow a, KeyOrderRow b)
                         { return JSON::Utf16Less{}(table.fields[a.row].key, table.fields[b.row].key); });
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            rows[i].keyRepeats = table.fields[rows[i].row].key == table.fields[rows[i + 1].row].key;
    }
    return it->second;
}

// Tables up to this size have their members found before the rows are read
// (the largest has about as many rows); larger ones look each member up on
// its own.
constexpr std::size_t kMaxFoundFirst = 64;

// Sets members[i] to the member of row i's key in `object` (null when it is
// missing) for every row of RowsInKeyOrder. Both the members and those rows
// are in key order, so one walk over the members, each key compared once
// with the next wanted one, finds them all: every member is visited once, in
// the order the tree holds them, instead of a search from the root per row.
// An object with many more members than the table has rows (outside input)
// is searched row by row instead, so reading costs no more than the rows
// need.
void FindMembers(const RecordFields& table, const JSON::Value& object, const JSON::Value** members)
{
    const std::vector<KeyOrderRow>& rows = RowsInKeyOrder(table);
    if (object.GetObjectSize() > 2 * rows.size() + 8)
    {
        for (const KeyOrderRow& row : rows)
            members[row.row] = object.FindItem(table.fields[row.row].key);
        return;
    }
    std::size_t next = 0;
    object.ForEachMember(
        [&](const std::wstring& name, const JSON::Value& member)
        {
            while (next < rows.size())
            {
                const KeyOrderRow& row = rows[next];
                const int order = JSON::Utf16Less::CompareByWords(table.fields[row.row].key, name);
                if (order > 0)
                    return; // no row wants this member
                ++next;
                if (order < 0)
                {
                    members[row.row] = nullptr; // the row's key sorts before it: missing
                    continue;
                }
                members[row.row] = &member;
                // Several rows may read the same key.
                if (!row.keyRepeats)
                    return;
            }
        });
    while (next < rows.size())
        members[rows[next++].row] = nullptr;
}

bool HasOwnWriter(const FieldDesc& row)
{
    return row.ops != nullptr && (row.ops->write != nullptr || row.ops->writeTo != nullptr);
}

// A hand-written row's members added to `object`.
void WriteByHand(const FieldDesc& row, const void* record, JSON::Value& object, WritePurpose purpose)
{
    if (row.ops->write != nullptr)
        return row.ops->write(object, record, purpose);
    ValueMemberSink sink(object);
    row.ops->writeTo(sink, record, purpose);
}

void WriteRow(const FieldDesc& row, const void* record, JSON::Value& object, WritePurpose purpose)
{
    if (Has(row, kLocal))
        return;
    if (row.kind == FieldKind::Fixed)
        return (void)object.Item(row.key).SetString(row.text);
    if (HasOwnWriter(row))
    {
        if (purpose == WritePurpose::Log && Has(row, kSecret))
            return (void)object.Item(row.key).SetString(kSecretMask);
        return WriteByHand(row, record, object, purpose);
    }
    // The accessor only reads through the pointer here.
    const void* field = row.member(const_cast<void*>(record));
    if (IsScalar(row.kind))
        return WithScalarType(row.kind, [&]<class T>() { WriteScalar<T>(row, field, object, purpose); });
    switch (row.kind)
    {
    case FieldKind::Base:
        return WriteFields(row.ops->record->fields(), field, object, purpose);
    case FieldKind::Enum:
        return WriteEnum(row, field, object, purpose);
    case FieldKind::Record:
        return WriteNested(row, field, object, purpose);
    case FieldKind::List:
        return WriteList(row, field, object, purpose);
    case FieldKind::TextSet:
        return WriteTextSet(row, field, object, purpose);
    case FieldKind::TextMap:
        return WriteTextMap(row, field, object, purpose);
    default:
        return;
    }
}

// ---------------------------------------------------------------- text

// A row as the text writer meets it: the row, where its member lies in the
// record (Base rows are written into the same object, so their rows join
// the record's own) and how it is written.
constexpr std::size_t kMaxBaseDepth = 4;

// The texts of an enumeration's small values, made ready on first use (an
// enumeration's text is a function of its value).
struct EnumTextCache
{
    static constexpr std::size_t kValues = 32;
    std::array<std::unique_ptr<JSON::Writer::PreparedString>, kValues> texts;
};

struct TextRow
{
    const FieldDesc* row = nullptr;
    // Used while the plan is made: the accessors from the record to the
    // base structure that holds the row.
    std::array<void* (*)(void*), kMaxBaseDepth> bases{};
    std::uint8_t depth = 0;
    bool byHand = false; // a Custom row whose members are merged in from a value
    bool direct = false; // a Custom row that writes its one member straight
    // A keyless sink row: it names its member's key itself, record by
    // record (a section named by its kind); one member is written straight
    // at its key's place, more are merged in from a value.
    bool loose = false;
    // A row of the short path (WriteShortRowText: scalars, enumerations and
    // nested records with a table and a writer); a secret one takes it on
    // the wire only. The others take the long path (WriteMemberText).
    bool shortPath = false;
    FieldKind kind = FieldKind::Text; // the row's, kept here beside the rest
    bool optional = false;
    bool secret = false;
    // The structure that holds the row and the row's member, as distances
    // from the record: members and (non-virtual) bases lie at a fixed
    // distance from the record, found once per table.
    std::uint32_t holder = 0;
    std::uint32_t member = 0;
    EnumTextCache* texts = nullptr;       // an enumeration's
    const RecordFields* nested = nullptr; // a nested record's
    // An optional member that writes nothing while unset: the distance of
    // its flag byte from the record (detail::OptionalFlagByte), 0 for none.
    std::uint32_t flag = 0;
    std::uint32_t flagInMember = 0; // while the plan is made
};

constexpr std::size_t kCacheLine = 64;

// How a table is written as text, worked out once per table.
struct TextPlan
{
    // Every row that writes under its own key, in the order a JSON::Value
    // holds the members (stable for equal keys); hand-written rows are here
    // for their log mask.
    std::vector<TextRow> members;
    // The text of each member's key, made once.
    std::vector<JSON::Writer::PreparedKey> keys;
    // The hand-written rows, in table order: written into a JSON::Value whose
    // members are merged in.
    std::vector<TextRow> byHand;
    // The keyless sink rows, in table order.
    std::vector<TextRow> loose;
    // The record is written through a JSON::Value and handed over whole: a
    // key written by two rows (the value keeps what the later one leaves),
    // or bases nested deeper than kMaxBaseDepth.
    bool viaValue = false;
    // Neither written through a value nor with hand-written rows of its own
    // keys (byHand, loose): its rows are written one after the other.
    bool plain = false;
    // The bytes of the record from its start to past its last written
    // member (an estimate: the last member's start and a cache line).
    std::size_t extent = 0;
    // The texts, text maps and text sets the rows write, whose characters
    // and nodes lie apart from the record.
    std::vector<const TextRow*> apart;
};

// The text caches of the enumerations met, one per enumeration and thread
// (the map's values keep their place when it grows).
EnumTextCache& EnumTextCacheOf(const EnumOps& ops)
{
    thread_local std::unordered_map<const EnumOps*, EnumTextCache> caches;
    return caches[&ops];
}

bool TakesShortPath(const FieldDesc& row)
{
    if (row.kind == FieldKind::Fixed || HasOwnWriter(row))
        return false;
    return IsScalar(row.kind) || row.kind == FieldKind::Enum ||
           (row.kind == FieldKind::Record && row.ops->record->fields != nullptr && row.ops->record->write != nullptr);
}

void CollectTextRows(const RecordFields& table, const TextRow& holder, TextPlan& plan)
{
    for (std::size_t i = 0; i < table.count; ++i)
    {
        const FieldDesc& row = table.fields[i];
        if (Has(row, kLocal))
            continue;
        if (row.kind == FieldKind::Base)
        {
            if (holder.depth == kMaxBaseDepth)
            {
                plan.viaValue = true;
                continue;
            }
            const RecordFields& base = row.ops->record->fields();
            // A base that starts from {} drops what the rows before it wrote.
            if (base.writeStart == WriteStart::Replace)
            {
                plan.members.clear();
                plan.byHand.clear();
                plan.loose.clear();
            }
            TextRow inner = holder;
            inner.bases[inner.depth++] = row.member;
            CollectTextRows(base, inner, plan);
            continue;
        }
        TextRow entry = holder;
        entry.row = &row;
        // A sink writer under a key writes its member at the key's place;
        // every other hand-written row goes through a value.
        const bool ownWriter = row.kind != FieldKind::Fixed && HasOwnWriter(row);
        entry.direct = ownWriter && row.ops->write == nullptr && !row.key.empty();
        entry.loose = ownWriter && row.ops->write == nullptr && row.key.empty();
        entry.byHand = ownWriter && !entry.direct && !entry.loose;
        entry.shortPath = TakesShortPath(row);
        entry.kind = row.kind;
        entry.optional = Has(row, kOptional);
        entry.secret = Has(row, kSecret);
        if (entry.shortPath && row.kind == FieldKind::Enum)
            entry.texts = &EnumTextCacheOf(*row.ops->enumeration);
        // Every kind of member writes nothing, not even a mask, while unset;
        // a hand-written row decides for itself unless its row says so.
        const bool unsetWritesNothing =
            !ownWriter || (entry.direct && Has(row, kUnsetWritesNothing) && !entry.secret);
        if (entry.optional && unsetWritesNothing && row.kind != FieldKind::Fixed)
            entry.flagInMember = static_cast<std::uint32_t>(
                IsScalar(row.kind) ? WithScalarType(row.kind, []<class T>() { return detail::OptionalFlagByte<T>(); })
                                   : row.ops->optional->flagByte());
        if (entry.shortPath && row.kind == FieldKind::Record)
            entry.nested = &row.ops->record->fields();
        if (entry.byHand)
            plan.byHand.push_back(entry);
        if (entry.loose)
            plan.loose.push_back(entry);
        plan.members.push_back(entry);
    }
}

// The distance of `to` from `from`, both in one record.
std::uint32_t Distance(const void* from, const void* to)
{
    return static_cast<std::uint32_t>(static_cast<const char*>(to) - static_cast<const char*>(from));
}

// Where each row's holder and member lie in `record`, a record of the
// table: the same in every record of its type.
void PlaceRows(std::vector<TextRow>& rows, const void* record)
{
    for (TextRow& entry : rows)
    {
        void* holder = const_cast<void*>(record); // the accessors only compute addresses
        for (std::size_t i = 0; i < entry.depth; ++i)
            holder = entry.bases[i](holder);
        entry.holder = Distance(record, holder);
        if (entry.row->member != nullptr)
            entry.member = Distance(record, entry.row->member(holder));
        if (entry.flagInMember != 0)
            entry.flag = entry.member + entry.flagInMember;
    }
}

TextPlan MakeTextPlan(const RecordFields& table, const void* record)
{
    TextPlan plan;
    CollectTextRows(table, TextRow{}, plan);
    std::stable_sort(plan.members.begin(), plan.members.end(), [](const TextRow& a, const TextRow& b)
                     { return JSON::Utf16Less{}(a.row->key, b.row->key); });
    // Hand-written rows may share a key (their writers meet in one value);
    // any other key written twice is left to the value's own rules.
    for (std::size_t i = 1; i < plan.members.size(); ++i)
    {
        const TextRow& a = plan.members[i - 1];
        const TextRow& b = plan.members[i];
        const auto byHand = [](const TextRow& entry) { return entry.byHand || entry.loose; };
        if (a.row->key == b.row->key &&
            (!byHand(a) || !byHand(b) || Has(*a.row, kSecret) || Has(*b.row, kSecret)))
            plan.viaValue = true;
    }
    plan.keys.reserve(plan.members.size());
    for (const TextRow& entry : plan.members)
        plan.keys.emplace_back(entry.row->key);
    PlaceRows(plan.members, record);
    PlaceRows(plan.byHand, record);
    PlaceRows(plan.loose, record);
    plan.plain = !plan.viaValue && plan.byHand.empty() && plan.loose.empty();
    for (const TextRow& entry : plan.members)
    {
        plan.extent = std::max<std::size_t>(plan.extent, std::max(entry.member, entry.holder) + kCacheLine);
        const FieldKind kind = entry.row->kind;
        if (!entry.byHand && !entry.direct && !entry.loose &&
            (kind == FieldKind::Text || kind == FieldKind::TextMap || kind == FieldKind::TextSet))
            plan.apart.push_back(&entry);
    }
    return plan;
}

// Asks for the lines of a record before its rows are written: the rows go
// in key order, not in the order of the members, and a large record whose
// lines are met one by one waits for each of them in turn.
void PrefetchRecord(const TextPlan& plan, const void* record)
{
    const char* start = static_cast<const char*>(record);
    for (std::size_t offset = 0; offset < plan.extent; offset += kCacheLine)
        __builtin_prefetch(start + offset);
}

// The member's value, or null for an unset optional member (the kind tells
// the member's type).
template <class T> const T* HeldValue(const TextRow& entry, const void* record)
{
    const void* field = static_cast<const char*>(record) + entry.member;
    if (!entry.optional)
        return static_cast<const T*>(field);
    const auto& optional = *static_cast<const std::optional<T>*>(field);
    return optional.has_value() ? &*optional : nullptr;
}

template <class T> const void* FirstNode(const T* container)
{
    return container == nullptr || container->empty() ? nullptr : &*container->begin();
}

// Asks for the characters of a record's texts and the first nodes of its
// maps and sets, for a record whose own lines are already asked for: they
// lie elsewhere on the heap, and a list of records would meet each of them
// cold.
void PrefetchApart(const TextPlan& plan, const void* record)
{
    for (const TextRow* entry : plan.apart)
    {
        const void* data = nullptr;
        if (entry->row->kind == FieldKind::Text)
        {
            if (const std::wstring* text = HeldValue<std::wstring>(*entry, record))
                data = text->data();
        }
        else if (entry->row->kind == FieldKind::TextMap)
            data = FirstNode(HeldValue<TextMap>(*entry, record));
        else
            data = FirstNode(HeldValue<TextSet>(*entry, record));
        if (data != nullptr)
            __builtin_prefetch(data);
    }
}

// The plan of `table`, made from `record` (a record of the table) when it is
// first met.
const TextPlan& TextPlanOf(const RecordFields& table, const void* record)
{
    // Worked out once per table and thread, as the reading order is. The
    // last tables met are remembered in front of the map: a list of records
    // meets the same few tables over and over.
    thread_local std::unordered_map<const RecordFields*, TextPlan> plans;
    thread_local std::array<std::pair<const RecordFields*, const TextPlan*>, 16> recent{};
    auto& slot = recent[(reinterpret_cast<std::uintptr_t>(&table) / alignof(RecordFields)) % recent.size()];
    if (slot.first == &table)
        return *slot.second;
    auto it = plans.find(&table);
    if (it == plans.end())
        it = plans.emplace(&table, MakeTextPlan(table, record)).first;
    slot = {&table, &it->second};
    return it->second;
}

// The structure that holds the row (the record or one of its bases) and the
// row's member.
const void* HolderOf(const TextRow& entry, const void* record)
{
    return static_cast<const char*>(record) + entry.holder;
}

const void* MemberOf(const TextRow& entry, const void* record)
{
    return static_cast<const char*>(record) + entry.member;
}

void WriteViaValue(const RecordFields& table, const void* record, JSON::Writer& writer, WritePurpose purpose)
{
    JSON::Value value;
    WriteFields(table, record, value, purpose);
    MakeObjectIfUndefined(value);
    writer.WriteValue(value);
}

// A nested record: its table written directly, or its own JSON::Value writer.
void WriteNestedText(const RecordOps& ops, const void* record, JSON::Writer& writer, WritePurpose purpose)
{
    if (ops.fields != nullptr)
        return WriteFieldsText(ops.fields(), record, writer, purpose);
    JSON::Value value;
    if (ops.write != nullptr)
        ops.write(record, value, purpose);
    MakeObjectIfUndefined(value);
    writer.WriteValue(value);
}

template <class T> void PutScalar(JSON::Writer& writer, const T& value)
{
    if constexpr (std::is_same_v<T, std::wstring>)
        writer.String(value);
    else if constexpr (std::is_same_v<T, bool>)
        writer.Bool(value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        writer.Int32(value);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        writer.UInt32(value);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        writer.UInt16(value);
    else if constexpr (std::is_integral_v<T>)
        writer.Int64(static_cast<std::int64_t>(value)); // as SetScalar: the signed integer of the same bits
    else
        writer.Double(static_cast<double>(value));
}

// The member's value, or null for an unset optional member.
const void* PresentValue(const FieldDesc& row, const void* field)
{
    if (!Has(row, kOptional))
        return field;
    const MemberOps& ops = *row.ops;
    return ops.optional->has(field) ? ops.optional->get(field) : nullptr;
}

// An enumeration's value, read as its size and sign say.
std::int64_t LoadEnum(const EnumOps& ops, const void* value)
{
    switch (ops.size)
    {
    case 1:
    {
        std::uint8_t bits;
        std::memcpy(&bits, value, 1);
        return ops.isSigned ? std::int64_t{static_cast<std::int8_t>(bits)} : std::int64_t{bits};
    }
    case 2:
    {
        std::uint16_t bits;
        std::memcpy(&bits, value, 2);
        return ops.isSigned ? std::int64_t{static_cast<std::int16_t>(bits)} : std::int64_t{bits};
    }
    case 4:
    {
        std::uint32_t bits;
        std::memcpy(&bits, value, 4);
        return ops.isSigned ? std::int64_t{static_cast<std::int32_t>(bits)} : std::int64_t{bits};
    }
    default:
        return ops.load(value);
    }
}

// An enumeration's text: a small value's from the cache, made on first use.
void PutEnumText(JSON::Writer& writer, const EnumOps& ops, EnumTextCache& cache, const void* value)
{
    const std::int64_t number = LoadEnum(ops, value);
    if (number < 0 || number >= static_cast<std::int64_t>(EnumTextCache::kValues)) [[unlikely]]
        return writer.String(ops.toText(number));
    std::unique_ptr<JSON::Writer::PreparedString>& text = cache.texts[static_cast<std::size_t>(number)];
    if (text == nullptr) [[unlikely]]
        text = std::make_unique<JSON::Writer::PreparedString>(ops.toText(number));
    writer.String(*text);
}

void WritePlannedText(const TextPlan& plan, const RecordFields& table, const void* record, JSON::Writer& writer,
                      WritePurpose purpose);

void WriteListText(const FieldDesc& row, const void* list, JSON::Writer& writer, WritePurpose purpose)
{
    const MemberOps& ops = *row.ops;
    const ListOps& listOps = *ops.list;
    const std::size_t count = listOps.size(list);
    writer.BeginArray();
    if (count == 0)
        return writer.EndArray();
    // Elements that lie one after the other are walked without a call each.
    const char* first = static_cast<const char*>(listOps.at(list, 0));
    const auto at = [&](std::size_t i) -> const void*
    { return listOps.stride != 0 ? first + i * listOps.stride : listOps.at(list, i); };
    switch (listOps.element)
    {
    case FieldKind::Text:
        for (std::size_t i = 0; i < count; ++i)
            writer.String(*static_cast<const std::wstring*>(at(i)));
        break;
    case FieldKind::UInt32:
        for (std::size_t i = 0; i < count; ++i)
            writer.UInt32(*static_cast<const std::uint32_t*>(at(i)));
        break;
    case FieldKind::Enum:
    {
        EnumTextCache& cache = EnumTextCacheOf(*ops.enumeration);
        for (std::size_t i = 0; i < count; ++i)
            PutEnumText(writer, *ops.enumeration, cache, at(i));
        break;
    }
    default:
        if (ops.record->fields != nullptr)
        {
            // Memory is asked for ahead while a record is written: the lines
            // of the record after the next, and what the next one's texts
            // and maps point to (its own lines asked for one record before).
            const RecordFields& table = ops.record->fields();
            const TextPlan& plan = TextPlanOf(table, first);
            for (std::size_t i = 0; i < count && i < 2; ++i)
                PrefetchRecord(plan, at(i));
            for (std::size_t i = 0; i < count; ++i)
            {
                if (i + 2 < count)
                    PrefetchRecord(plan, at(i + 2));
                if (i + 1 < count)
                    PrefetchApart(plan, at(i + 1));
                WritePlannedText(plan, table, at(i), writer, purpose);
            }
        }
        else
        {
            for (std::size_t i = 0; i < count; ++i)
                WriteNestedText(*ops.record, at(i), writer, purpose);
        }
        break;
    }
    writer.EndArray();
}

void WriteTextMapText(const TextMap& map, JSON::Writer& writer)
{
    writer.BeginObject();
    ForEachInKeyOrder(map,
                      [&writer](const std::wstring& name, const std::wstring& text)
                      {
                          writer.Key(name);
                          writer.String(text);
                      });
    writer.EndObject();
}

template <class T> void WriteScalarText(const TextRow& entry, const JSON::Writer::PreparedKey& key, const void* field,
                                        JSON::Writer& writer)
{
    const T* value = static_cast<const T*>(field);
    if (entry.optional)
    {
        const auto& optional = *static_cast<const std::optional<T>*>(field);
        if (!optional.has_value())
            return;
        value = &*optional;
    }
    writer.Key(key);
    PutScalar(writer, *value);
}

// Writes a row of the short path (nothing for an unset optional member):
// the member's kind picks the code, with no call through the row's
// accessors for scalars and enumerations.
inline void WriteShortRowText(const TextRow& entry, const JSON::Writer::PreparedKey& key, const void* record,
                              JSON::Writer& writer, WritePurpose purpose)
{
    const void* field = MemberOf(entry, record);
    switch (entry.kind)
    {
    case FieldKind::Text:
        return WriteScalarText<std::wstring>(entry, key, field, writer);
    case FieldKind::Bool:
        return WriteScalarText<bool>(entry, key, field, writer);
    case FieldKind::Int32:
        return WriteScalarText<std::int32_t>(entry, key, field, writer);
    case FieldKind::UInt32:
        return WriteScalarText<std::uint32_t>(entry, key, field, writer);
    case FieldKind::UInt16:
        return WriteScalarText<std::uint16_t>(entry, key, field, writer);
    case FieldKind::Int64:
        return WriteScalarText<std::int64_t>(entry, key, field, writer);
    case FieldKind::UInt64:
        return WriteScalarText<std::uint64_t>(entry, key, field, writer);
    case FieldKind::Float:
        return WriteScalarText<float>(entry, key, field, writer);
    case FieldKind::Double:
        return WriteScalarText<double>(entry, key, field, writer);
    default:
        break;
    }
    const void* value = entry.optional ? PresentValue(*entry.row, field) : field;
    if (value == nullptr)
        return;
    writer.Key(key);
    if (entry.kind == FieldKind::Enum)
        return PutEnumText(writer, *entry.row->ops->enumeration, *entry.texts, value);
    WriteFieldsText(*entry.nested, value, writer, purpose);
}

// Writes one row that writes under its own key by the long path: fixed
// texts, sink rows, log masks, lists, sets and maps, records without a table
// (nothing for an unset optional member).
[[gnu::noinline]] void WriteMemberText(const TextRow& entry, const JSON::Writer::PreparedKey& key, const void* record,
                                       JSON::Writer& writer, WritePurpose purpose)
{
    const FieldDesc& row = *entry.row;
    const bool masked = purpose == WritePurpose::Log && entry.secret;
    if (row.kind == FieldKind::Fixed)
    {
        writer.Key(key);
        return writer.String(row.text);
    }
    if (entry.direct && !masked)
    {
        TextMemberSink sink(writer);
        return row.ops->writeTo(sink, HolderOf(entry, record), purpose);
    }
    if (entry.byHand || entry.direct || entry.loose)
    {
        // Only its log mask is written here; its members come from its writer.
        if (masked)
        {
            writer.Key(key);
            writer.String(kSecretMask);
        }
        return;
    }
    const void* field = MemberOf(entry, record);
    if (IsScalar(row.kind))
    {
        return WithScalarType(row.kind,
                              [&]<class T>()
                              {
                                  const T* value = ScalarOf<T>(row, field);
                                  if (value == nullptr)
                                      return;
                                  writer.Key(key);
                                  if (masked)
                                      writer.String(kSecretMask);
                                  else
                                      PutScalar(writer, *value);
                              });
    }
    const void* value = nullptr;
    switch (row.kind)
    {
    case FieldKind::TextSet:
        value = Container<TextSet>(row, field);
        break;
    case FieldKind::TextMap:
        value = Container<TextMap>(row, field);
        break;
    case FieldKind::Enum:
    case FieldKind::Record:
    case FieldKind::List:
        value = PresentValue(row, field);
        break;
    default:
        return;
    }
    if (value == nullptr)
        return;
    if (row.kind == FieldKind::Record && row.ops->record->write == nullptr)
        return; // a record that is only ever read
    if (row.kind == FieldKind::List && !ListIsWritten(*row.ops->list, *row.ops))
        return;
    writer.Key(key);
    if (masked)
        return writer.String(kSecretMask);
    switch (row.kind)
    {
    case FieldKind::Enum:
        return writer.String(row.ops->enumeration->toText(row.ops->enumeration->load(value)));
    case FieldKind::Record:
        return WriteNestedText(*row.ops->record, value, writer, purpose);
    case FieldKind::List:
        return WriteListText(row, value, writer, purpose);
    case FieldKind::TextSet:
        writer.BeginArray();
        for (const std::wstring& text : *static_cast<const TextSet*>(value))
            writer.String(text);
        return writer.EndArray();
    default:
        return WriteTextMapText(*static_cast<const TextMap*>(value), writer);
    }
}

// A row that writes under its own key: the short path where it can.
inline void WriteRowText(const TextRow& entry, const JSON::Writer::PreparedKey& key, const void* record,
                         JSON::Writer& writer, WritePurpose purpose)
{
    if (entry.flag != 0 && static_cast<const unsigned char*>(record)[entry.flag] == 0)
        return; // an unset optional member
    if (entry.shortPath && (!entry.secret || purpose == WritePurpose::Wire)) [[likely]]
        return WriteShortRowText(entry, key, record, writer, purpose);
    WriteMemberText(entry, key, record, writer, purpose);
}

// Runs a keyless sink writer without writing anything, to learn which
// members it writes: their number and the first one's key (kept when short,
// as a section's key is).
class KeyProbe final : public MemberSink
{
public:
    std::size_t Members() const { return m_members; }
    bool KeyKept() const { return m_kept; }
    std::wstring_view KeyText() const { return {m_key.data(), m_length}; }

    static constexpr std::size_t kKeptKey = 48;

private:
    // Values, nested records and whole values are not looked at.
    void OnKey(std::wstring_view key) override
    {
        if (m_depth != 0)
            return;
        if (m_members++ == 0 && key.size() <= m_key.size())
        {
            std::copy(key.begin(), key.end(), m_key.begin());
            m_length = key.size();
            m_kept = true;
        }
    }
    void OnBeginObject() override { ++m_depth; }
    void OnEndObject() override { --m_depth; }
    void OnBeginArray() override { ++m_depth; }
    void OnEndArray() override { --m_depth; }

    std::array<wchar_t, kKeptKey> m_key;
    std::size_t m_length = 0;
    std::size_t m_members = 0;
    std::size_t m_depth = 0;
    bool m_kept = false;
};

// A loose row's one member, found by a KeyProbe (plain data: a writer's
// array of them costs nothing until used).
struct LooseMember
{
    std::array<wchar_t, KeyProbe::kKeptKey> text;
    std::size_t length;
    const TextRow* entry;
    std::size_t place; // written before the plan's member of this index

    std::wstring_view Key() const { return {text.data(), length}; }
};

constexpr std::size_t kMaxLooseMembers = 4;

constexpr std::size_t kKeyWritten = ~std::size_t{0};

// The index of the plan's first member whose key sorts after `key`, where a
// member under `key` goes; kKeyWritten when a row of the plan or a loose
// member found before writes that key too.
std::size_t PlaceOfKey(const TextPlan& plan, std::wstring_view key, const LooseMember* loose, std::size_t looseCount)
{
    const auto it = std::lower_bound(plan.members.begin(), plan.members.end(), key,
                                     [](const TextRow& entry, std::wstring_view k)
                                     { return JSON::Utf16Less{}(entry.row->key, k); });
    if (it != plan.members.end() && it->row->key == key)
        return kKeyWritten;
    for (std::size_t i = 0; i < looseCount; ++i)
    {
        if (loose[i].Key() == key)
            return kKeyWritten;
    }
    return static_cast<std::size_t>(it - plan.members.begin());
}

bool EqualRow(const FieldDesc& row, const void* a, const void* b)
{
    if (Has(row, kNoCompare) || row.kind == FieldKind::Fixed)
        return true;
    const void* fieldA = row.member(const_cast<void*>(a));
    const void* fieldB = row.member(const_cast<void*>(b));
    if (row.kind == FieldKind::Base)
        return FieldsEqual(row.ops->record->fields(), fieldA, fieldB);
    if (IsScalar(row.kind))
        return WithScalarType(row.kind, [&]<class T>() { return EqualScalar<T>(row, fieldA, fieldB); });
    return row.ops->equal(fieldA, fieldB);
}
} // namespace

void ReadTextMembers(const JSON::Value& object, std::map<std::wstring, std::wstring>& map)
{
    map.clear();
    // Members come in key order, nearly always the map's own: each text is
    // put at the end without a search (a key that sorts elsewhere still
    // finds its place, as with emplace).
    object.ForEachMember(
        [&map](const std::wstring& name, const JSON::Value& value)
        {
            if (!name.empty() && value.GetType() == JSON::Value::kString)
                map.emplace_hint(map.end(), name, value.GetString());
        });
}

TakingTextsScope::TakingTextsScope() : m_outer(t_takingTexts)
{
    t_takingTexts = true;
}

TakingTextsScope::~TakingTextsScope()
{
    t_takingTexts = m_outer;
}

bool ReadFields(const RecordFields& table, void* record, const JSON::Value& value)
{
    if (table.needsObject && value.GetType() != JSON::Value::kObject)
        throw JSON::Exception("access object{} item for non-object object");
    // Texts are taken only where each member is read by one row alone:
    // below, in an object whose rows all read their own members, from a
    // member no other row reads.
    const CopyingTexts copying;
    if (value.GetType() != JSON::Value::kObject || table.count > kMaxFoundFirst)
    {
        for (std::size_t i = 0; i < table.count; ++i)
        {
            if (!ReadRow(table.fields[i], record, value))
                return false;
        }
        return true;
    }
    // In an object no lookup throws and reading never changes the document:
    // every row's member is found first and the rows are then read in table
    // order as before.
    std::array<const JSON::Value*, kMaxFoundFirst> members{};
    FindMembers(table, value, members.data());
    // A base reads the document through a table of its own, which may read
    // a member that a row here reads; a hand-written row reads the member of
    // its key.
    bool ownMembers = copying.Outer();
    for (std::size_t i = 0; i < table.count && ownMembers; ++i)
        ownMembers = table.fields[i].kind != FieldKind::Base;
    for (std::size_t i = 0; i < table.count; ++i)
    {
        const FieldDesc& row = table.fields[i];
        bool alone = ownMembers && ReadsOwnMember(row) && members[i] != nullptr;
        for (std::size_t j = 0; j < table.count && alone; ++j)
        {
            const FieldDesc& other = table.fields[j];
            const bool byHand = other.ops != nullptr && other.ops->read != nullptr;
            alone = j == i || (members[j] != members[i] && !(byHand && other.key == row.key));
        }
        t_takingTexts = alone;
        const bool read =
            ReadsOwnMember(row) ? ReadMemberRow(row, row.member(record), members[i]) : ReadRow(row, record, value);
        t_takingTexts = false;
        if (!read)
            return false;
    }
    return true;
}

void WriteFields(const RecordFields& table, const void* record, JSON::Value& value, WritePurpose purpose)
{
    switch (table.writeStart)
    {
    case WriteStart::Replace:
        value.Clear();
        value.MakeObject();
        break;
    case WriteStart::MakeObject:
        value.MakeObject();
        break;
    case WriteStart::AddMembers:
        break;
    }
    for (std::size_t i = 0; i < table.count; ++i)
        WriteRow(table.fields[i], record, value, purpose);
}

namespace
{
// A record with hand-written rows: their members are found first and the
// rows are written around them.
[[gnu::noinline]] void WriteWithHandWrittenRows(const TextPlan& plan, const RecordFields& table, const void* record,
                                                JSON::Writer& writer, WritePurpose purpose)
{
    if (plan.viaValue)
        return WriteViaValue(table, record, writer, purpose);
    JSON::Value byHand;
    // The loose rows that write one member, by key: written straight at its place.
    std::array<LooseMember, kMaxLooseMembers> loose;
    std::size_t looseCount = 0;
    for (const TextRow& entry : plan.loose)
    {
        if (purpose == WritePurpose::Log && Has(*entry.row, kSecret))
            continue; // only its mask, under its row
        const void* holder = HolderOf(entry, record);
        KeyProbe probe;
        entry.row->ops->writeTo(probe, holder, purpose);
        if (probe.Members() == 0)
            continue;
        if (probe.Members() > 1 || !probe.KeyKept() || looseCount == loose.size())
        {
            WriteByHand(*entry.row, holder, byHand, purpose);
            continue;
        }
        // A key another row writes too: the value's own rules decide.
        const std::size_t place = PlaceOfKey(plan, probe.KeyText(), loose.data(), looseCount);
        if (place == kKeyWritten)
            return WriteViaValue(table, record, writer, purpose);
        // In key order (a table has only a few such rows).
        std::size_t at = looseCount++;
        for (; at > 0 && JSON::Utf16Less{}(probe.KeyText(), loose[at - 1].Key()); --at)
            loose[at] = loose[at - 1];
        loose[at].length = probe.KeyText().size();
        std::copy(probe.KeyText().begin(), probe.KeyText().end(), loose[at].text.begin());
        loose[at].entry = &entry;
        loose[at].place = place;
    }
    for (const TextRow& entry : plan.byHand)
    {
        if (purpose == WritePurpose::Log && Has(*entry.row, kSecret))
            continue;
        WriteByHand(*entry.row, HolderOf(entry, record), byHand, purpose);
    }
    const bool merge = byHand.GetType() == JSON::Value::kObject;
    if (!merge && byHand.GetType() != JSON::Value::kUndefined)
        return WriteViaValue(table, record, writer, purpose);

    const auto writeLoose = [&](const LooseMember& member)
    {
        TextMemberSink sink(writer);
        member.entry->row->ops->writeTo(sink, HolderOf(*member.entry, record), purpose);
    };
    if (!merge)
    {
        const TextRow* members = plan.members.data();
        const JSON::Writer::PreparedKey* keys = plan.keys.data();
        const auto writeRows = [&](std::size_t from, std::size_t to)
        {
            for (std::size_t i = from; i < to; ++i)
                WriteRowText(members[i], keys[i], record, writer, purpose);
        };
        writer.BeginObject();
        std::size_t next = 0;
        for (std::size_t i = 0; i < looseCount; ++i)
        {
            writeRows(next, loose[i].place);
            next = loose[i].place;
            writeLoose(loose[i]);
        }
        writeRows(next, plan.members.size());
        return writer.EndObject();
    }

    const JSON::Writer::Mark start = writer.Here();
    writer.BeginObject();
    const JSON::Utf16Less less;
    std::size_t next = 0;
    std::size_t nextLoose = 0;
    // Writes the rows and loose members that go before the member `name` of
    // the merged value (all that are left when it is null), in key order.
    const auto writeBefore = [&](const std::wstring* name)
    {
        for (; next < plan.members.size() && (name == nullptr || less(plan.members[next].row->key, *name)); ++next)
        {
            for (; nextLoose < looseCount && loose[nextLoose].place == next; ++nextLoose)
                writeLoose(loose[nextLoose]);
            WriteRowText(plan.members[next], plan.keys[next], record, writer, purpose);
        }
        for (; nextLoose < looseCount && loose[nextLoose].place == next &&
               (name == nullptr || less(loose[nextLoose].Key(), *name));
             ++nextLoose)
            writeLoose(loose[nextLoose]);
    };
    bool meets = false;
    byHand.ForEachItem(
        [&](const std::wstring& name, const JSON::Value& member)
        {
            if (meets)
                return;
            writeBefore(&name);
            // A member under the key of a row written on its own: the
            // value would hold what the later of the two left.
            for (std::size_t i = next; i < plan.members.size() && plan.members[i].row->key == std::wstring_view(name);
                 ++i)
            {
                const TextRow& entry = plan.members[i];
                if (!entry.byHand || (purpose == WritePurpose::Log && Has(*entry.row, kSecret)))
                    meets = true;
            }
            if (nextLoose < looseCount && loose[nextLoose].Key() == std::wstring_view(name))
                meets = true;
            if (meets)
                return;
            writer.Key(name);
            writer.WriteValue(member);
        });
    if (meets)
    {
        // The value's own rules decide: the record goes through it.
        writer.Rewind(start);
        return WriteViaValue(table, record, writer, purpose);
    }
    writeBefore(nullptr);
    writer.EndObject();
}

} // namespace

namespace
{
void WritePlannedText(const TextPlan& plan, const RecordFields& table, const void* record, JSON::Writer& writer,
                      WritePurpose purpose)
{
    if (!plan.plain) [[unlikely]]
        return WriteWithHandWrittenRows(plan, table, record, writer, purpose);
    // Most records: only rows the table writes, one after the other.
    writer.BeginObject();
    const std::size_t count = plan.members.size();
    for (std::size_t i = 0; i < count; ++i)
        WriteRowText(plan.members[i], plan.keys[i], record, writer, purpose);
    writer.EndObject();
}
} // namespace

void WriteFieldsText(const RecordFields& table, const void* record, JSON::Writer& writer, WritePurpose purpose)
{
    const TextPlan& plan = TextPlanOf(table, record);
    PrefetchRecord(plan, record);
    WritePlannedText(plan, table, record, writer, purpose);
}

bool FieldsEqual(const RecordFields& table, const void* a, const void* b)
{
    for (std::size_t i = 0; i < table.count; ++i)
    {
        if (!EqualRow(table.fields[i], a, b))
            return false;
    }
    return true;
}

std::wstring FieldsLogText(const RecordFields& table, const void* record)
{
    JSON::Value value;
    WriteFields(table, record, value, WritePurpose::Log);
    MakeObjectIfUndefined(value);
    try
    {
        return value.ToString();
    }
    catch (const JSON::Exception& error)
    {
        // The library's fixed texts carry no field values.
        std::wstring note = L"{\"(no text form)\":\"";
        for (const char* c = error.what(); *c != '\0'; ++c)
            note += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        return note + L"\"}";
    }
}

float ReadFiniteFloat(const JSON::Value& member)
{
    // Checked before narrowing: a double beyond the float range has no
    // float value to narrow to.
    const double number = member.GetDouble();
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw JSON::Exception("number out of range for float");
    return static_cast<float>(number);
}

double ReadFiniteDouble(const JSON::Value& member)
{
    const double number = member.GetDouble();
    if (!std::isfinite(number))
        throw JSON::Exception("number out of range for double");
    return number;
}

std::uint64_t ReadUnsigned64(const JSON::Value& member)
{
    const std::int64_t number = member.GetInt64();
    if (number < 0)
        throw JSON::Exception("number out of range for uint64_t");
    return static_cast<std::uint64_t>(number);
}
} // namespace RestApi
