#pragma once
// One table per record: every field of a REST or protocol record is described
// once, by its key, its member, its reading rule and its flags, and that table
// drives the record's reader, writer, equality and log form.
//
// A record declares `static const RecordFields& Fields();` and defines it in
// its source file as a constant table:
//
//   const RecordFields& MailServerData::Fields()
//   {
//       using F = FieldsOf<MailServerData>;
//       static constexpr FieldDesc kFields[] = {
//           F::Field<&MailServerData::id>(L"Id"),
//           F::Field<&MailServerData::port>(L"Port"),
//           F::Field<&MailServerData::password>(L"Password", kSecret),
//       };
//       static constexpr RecordFields kRecord(kFields);
//       return kRecord;
//   }
//
// and its FromJson/ToJson/operator== are one line each (ReadRecord,
// WriteRecord, RecordsEqual); LogText gives its text for the debug log.
//
// The field kind follows from the member's type: text, bool, the integer
// widths, float, double, nested records (a type with FromJson), lists
// (std::vector or std::deque of texts, unsigned 32-bit numbers or records),
// sets of texts and text maps, each plain or std::optional. Enumerations name
// their text conversion (EnumTexts or EnumTable). Parts that fit no row
// (variants, keys that depend on each other) are hand-written functions in a
// Custom row, at their place in the reading order.
//
// Reading follows the rules of RestJson.h: lenient by default (a missing or
// unreadable value gives the field's default, or an empty optional), fields
// read in table order, and a nested record or hand-written part that reports
// failure ends the reading (an optional nested record is then left unset) and
// the record reports failure. Writing adds the members to the given value
// (optional members only when set), in the record's WriteStart manner; the
// text writer (WriteRecordText) writes the same members straight as JSON
// text, in the order a JSON::Value holds them.
//
// Only the record sources include this header; record headers only declare
// Fields(), so the tables cost nothing to the units that use the records.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "records/WritePurpose.h"

namespace JSON
{
class Value;
class Writer;
} // namespace JSON

namespace RestApi
{
class MemberSink;

enum class FieldKind : std::uint8_t
{
    Text,
    Bool,
    Int32,
    UInt32,
    UInt16,
    Int64,
    UInt64,
    Float,
    Double,
    Enum,
    Record,  // a nested record under its key
    Base,    // the fields of a base structure, in the same object
    List,    // an array of texts, unsigned 32-bit numbers, enumerations or records
    TextSet, // std::set<std::wstring>
    TextMap, // std::map<std::wstring, std::wstring>
    Fixed,   // a constant text the writer adds; not read, not compared
    Custom,  // hand-written reading and writing
};

// Flags of a table row (combine with |).
enum FieldFlag : std::uint16_t
{
    // The log form shows kSecretMask instead of the value.
    kSecret = 1u << 0,
    // Equality ignores the field.
    kNoCompare = 1u << 1,
    // Looked up directly: a record value that is not an object throws
    // JSON::Exception ("access object{} item for non-object object").
    kLookupThrows = 1u << 2,
    // As kLookupThrows, and a present member of another JSON type throws too
    // (the accessor's own exception), as does a number the member cannot
    // hold; in a list of records such a number refuses its element alone
    // (logged), while any other throw ends the list there.
    kStrict = (1u << 3) | kLookupThrows,
    // An optional member that reading always sets: missing or unreadable
    // gives the default, as for a plain field.
    kAlwaysSet = 1u << 4,
    // Enumeration held optional: a text without a row gives the field's
    // fallback value instead of an empty optional.
    kUnknownGivesFallback = 1u << 5,
    // Enumeration: a present member that is not a text gives the fallback.
    kNonTextGivesFallback = 1u << 6,
    // Enumeration held optional: the empty text reads as unset.
    kEmptyTextUnset = 1u << 7,
    // Held by the record but never on the wire: not read, not written, not
    // logged; compared.
    kLocal = 1u << 8,
    // A hand-written row over an optional member whose writer writes nothing
    // while the member is unset: the text writer then passes it without a
    // call (by the member's flag byte); a secret one still shows its mask in
    // the log form.
    kUnsetWritesNothing = 1u << 9,
    // Set by the factories: the member is a std::optional.
    kOptional = 1u << 15,
};

struct RecordFields;

// Type-erased access to a member's value (filled by the factories below).
struct OptionalOps
{
    bool (*has)(const void* optional);
    void* (*emplace)(void* optional); // a fresh value, replacing any
    void (*reset)(void* optional);
    const void* (*get)(const void* optional);
    // detail::OptionalFlagByte of the optional's type.
    std::size_t (*flagByte)();
};

struct EnumOps
{
    const std::wstring& (*toText)(std::int64_t value);
    std::optional<std::int64_t> (*fromText)(std::wstring_view text);
    std::int64_t (*load)(const void* value);
    void (*store)(void* value, std::int64_t number);
    // The enumeration's size and sign, so the text writer reads a value
    // without a call.
    std::uint8_t size;
    bool isSigned;
};

struct RecordOps
{
    // The record's own reader (FromJson).
    bool (*read)(const JSON::Value& value, void* record);
    // The table writer for table records, ToJson for others; null for a
    // record that is only read.
    void (*write)(const void* record, JSON::Value& value, WritePurpose purpose);
    // The table, for records that have one.
    const RecordFields& (*fields)();
};

struct ListOps
{
    FieldKind element; // Text, UInt32, Enum or Record
    std::size_t (*size)(const void* list);
    void (*clear)(void* list);
    void* (*append)(void* list); // a default element at the end
    void (*removeLast)(void* list);
    const void* (*at)(const void* list, std::size_t index);
    // The distance between elements that lie one after the other (a vector);
    // 0 when they do not.
    std::size_t stride;
    // Room for that many elements in all (a vector's storage, grown once
    // before a list is read instead of at every power of two); nothing for
    // other lists.
    void (*reserve)(void* list, std::size_t count);
};

struct MemberOps
{
    bool (*equal)(const void* a, const void* b); // the whole member
    const OptionalOps* optional;                 // the member is std::optional<X>
    const EnumOps* enumeration;                  // X, or the list's elements
    const RecordOps* record;                     // X, or the list's elements
    const ListOps* list;                         // X is a list
    // Hand-written rules (Custom rows): they get the whole record.
    bool (*read)(const JSON::Value& object, void* record);
    void (*write)(JSON::Value& object, const void* record, WritePurpose purpose);
    // Hand-written writers that write to a MemberSink, so the same code
    // builds the value and writes the text (set instead of `write`).
    void (*writeTo)(MemberSink& out, const void* record, WritePurpose purpose);
};

// One row of a record's table.
struct FieldDesc
{
    std::wstring_view key; // empty for rows that are not one member
    void* (*member)(void* record) = nullptr;
    const MemberOps* ops = nullptr;
    const wchar_t* text = nullptr; // default text; the text of a Fixed row
    std::int64_t number = 0;       // default of integers, bools and enumerations
    std::int64_t fallback = 0;     // enumeration: the value of a text without a row
    double real = 0.0;             // default of float and double
    FieldKind kind = FieldKind::Text;
    std::uint16_t flags = 0;
};

// How a writer treats the value it is given before it adds the members.
enum class WriteStart : std::uint8_t
{
    AddMembers, // adds to what is there (the first member makes it an object)
    MakeObject, // makes it an object first, so an empty record gives {}
    Replace,    // drops what it held and starts from {}
};

struct RecordFields
{
    template <std::size_t N>
    constexpr explicit RecordFields(const FieldDesc (&rows)[N], WriteStart start = WriteStart::AddMembers,
                                    bool readNeedsObject = false)
        : fields(rows), count(N), writeStart(start), needsObject(readNeedsObject)
    {
    }

    const FieldDesc* fields;
    std::size_t count;
    WriteStart writeStart;
    // Reading a value that is not an object throws JSON::Exception at once.
    bool needsObject;
};

// The numbers a record keeps must be numbers it can send again. These
// readers throw JSON::Exception, like any other unreadable member, for a
// number the field cannot hold as it came:
// - a float beyond the float range (or not finite): held as infinite it has
//   no JSON text, and the record could never be written as text again;
// - a double that is not finite (the parser gives infinity for 1e999);
// - a negative integer for an unsigned 64-bit field (times, durations,
//   indexes): taken as its bit pattern it would read as a huge number.
float ReadFiniteFloat(const JSON::Value& member);
double ReadFiniteDouble(const JSON::Value& member);
std::uint64_t ReadUnsigned64(const JSON::Value& member);

// ---------------------------------------------------------------- the engine

// Reads the fields in table order into `record`; false when a nested record
// or a hand-written part reported failure (reading stops there).
bool ReadFields(const RecordFields& table, void* record, const JSON::Value& value);

// While one lives on a thread, the table readers (ReadFields, and so every
// FromJson made of a table) move the texts of text fields out of the JSON
// value they read instead of copying them: for a caller that owns the value,
// hands it over for the read and drops it afterwards (an answer's records,
// each read from its part of the parsed answer), so that a long text never
// stands in memory twice. The value's texts are empty after the read; the
// value must not be a constant object.
class TakingTextsScope
{
public:
    TakingTextsScope();
    ~TakingTextsScope();
    TakingTextsScope(const TakingTextsScope&) = delete;
    TakingTextsScope& operator=(const TakingTextsScope&) = delete;

private:
    bool m_outer;
};
void WriteFields(const RecordFields& table, const void* record, JSON::Value& value, WritePurpose purpose);
// Writes the record's JSON text straight into `writer`, without building a
// JSON::Value: the bytes that WriteFields into an empty value and then
// JSON::Value::ToUtf8String give (members in key order, JSON::Utf16Less), as
// one object ("{}" when no member is written). Throws what those two throw (a
// number that is not finite throws JSON::Exception). Sink rows are written at their key's place (a keyless one is asked
// which one member it writes); JSON::Value writers, and keyless rows of several members, through a value merged in;
// a key written twice sends the whole record through the value path, so bytes and exceptions stay WriteFields's.
void WriteFieldsText(const RecordFields& table, const void* record, JSON::Writer& writer, WritePurpose purpose);
bool FieldsEqual(const RecordFields& table, const void* a, const void* b);
// The compact JSON text of the record with its secrets masked. Never throws
// for record content: a record that has no JSON text (a NaN gain) gives a
// short note in braces instead.
std::wstring FieldsLogText(const RecordFields& table, const void* record);

template <class R> bool ReadRecord(R& record, const JSON::Value& value)
{
    return ReadFields(R::Fields(), &record, value);
}

template <class R> void WriteRecord(const R& record, JSON::Value& value, WritePurpose purpose = WritePurpose::Wire)
{
    WriteFields(R::Fields(), &record, value, purpose);
}

template <class R>
void WriteRecordText(const R& record, JSON::Writer& writer, WritePurpose purpose = WritePurpose::Wire)
{
    WriteFieldsText(R::Fields(), &record, writer, purpose);
}

template <class R> bool RecordsEqual(const R& a, const R& b)
{
    return FieldsEqual(R::Fields(), &a, &b);
}

// The record's text for the debug log: its JSON form with every secret
// replaced by "***".
template <class R> std::wstring LogText(const R& record)
{
    return FieldsLogText(R::Fields(), &record);
}

// The text members of a JSON object into `map`, emptied first: every string
// member under a non-empty key; other members are left out.
void ReadTextMembers(const JSON::Value& object, std::map<std::wstring, std::wstring>& map);

// ---------------------------------------------------------------- enumerations

namespace detail
{
template <class E> E EnumOfToText(const std::wstring& (*)(E));
template <class E> E EnumOfToText(const std::wstring& (*)(const E&));
} // namespace detail

// An enumeration's text conversion through its two functions: ToStr gives a
// value's text; FromStr gives the value of a text, as std::optional<E> (empty
// for a text without a row) or as E (its own fall-back for such a text), from
// a std::wstring_view or a std::optional<std::wstring>.
template <auto ToStr, auto FromStr> struct EnumTexts
{
    using Enum = decltype(detail::EnumOfToText(ToStr));

    static const std::wstring& ToText(std::int64_t value) { return ToStr(static_cast<Enum>(value)); }
    static std::optional<std::int64_t> FromText(std::wstring_view text)
    {
        if constexpr (std::is_invocable_v<decltype(FromStr), std::wstring_view>)
        {
            const auto value = FromStr(text);
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Enum>)
                return static_cast<std::int64_t>(value);
            else if (value.has_value())
                return static_cast<std::int64_t>(*value);
            else
                return std::nullopt;
        }
        else
        {
            const std::optional<Enum> value = FromStr(std::optional<std::wstring>(std::wstring(text)));
            if (!value.has_value())
                return std::nullopt;
            return static_cast<std::int64_t>(*value);
        }
    }
};

// An enumeration's text conversion through its table (any table of
// EnumStringMap.h, returned by a function).
template <auto Table> struct EnumTableTexts
{
    using Enum = typename std::remove_cvref_t<decltype(Table())>::Value;

    static const std::wstring& ToText(std::int64_t value) { return Table().ToStr(static_cast<Enum>(value)); }
    static std::optional<std::int64_t> FromText(std::wstring_view text)
    {
        const auto value = Table().FindEnum(text);
        if (!value.has_value())
            return std::nullopt;
        return static_cast<std::int64_t>(*value);
    }
};

// ---------------------------------------------------------------- factories

namespace detail
{
template <class T> struct Optional : std::false_type
{
    using Type = T;
};
template <class T> struct Optional<std::optional<T>> : std::true_type
{
    using Type = T;
};

template <class M> struct MemberPointer;
template <class C, class T> struct MemberPointer<T C::*>
{
    using Type = T;
};
template <auto M> using MemberType = typename MemberPointer<decltype(M)>::Type;

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, const JSON::Value& value) { record.FromJson(value); };
template <class T>
concept TableRecord = Record<T> && requires { T::Fields(); };
template <class T>
concept List = !std::is_same_v<T, std::wstring> && requires(T& list, const T& c) {
    typename T::value_type;
    list.emplace_back();
    list.pop_back();
    c.size();
    c[0];
};

template <class T> constexpr FieldKind ScalarKind()
{
    if constexpr (std::is_same_v<T, std::wstring>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return FieldKind::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return FieldKind::UInt32;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return FieldKind::UInt16;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return FieldKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Double;
    else
        return FieldKind::Custom;
}

template <class T> constexpr bool kIsScalar = ScalarKind<T>() != FieldKind::Custom;

template <class R, auto M> void* MemberOf(void* record)
{
    return &(static_cast<R*>(record)->*M);
}

template <class R, class B> void* BaseOf(void* record)
{
    return static_cast<B*>(static_cast<R*>(record));
}

template <class T> bool Equal(const void* a, const void* b)
{
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

template <class T> constexpr auto EqualOf()
{
    if constexpr (std::equality_comparable<T>)
        return &Equal<T>;
    else
        return static_cast<bool (*)(const void*, const void*)>(nullptr);
}

// Where a std::optional<T> keeps whether it holds a value, as a distance
// from its start, when that is one byte reading 1 with a value and 0
// without: the text writer then passes an unset member with one load instead
// of going through its kind. libstdc++ keeps a bool right after the value;
// that is checked once per type on an empty and a full object. 0 (no byte)
// for any other library or layout: the writer asks has_value().
template <class T> std::size_t OptionalFlagByte()
{
#if defined(__GLIBCXX__)
    static const std::size_t byte = []() -> std::size_t
    {
        if constexpr (sizeof(std::optional<T>) <= sizeof(T))
            return 0;
        else
        {
            const std::optional<T> empty;
            const std::optional<T> full(std::in_place);
            const auto flag = [](const std::optional<T>& optional)
            { return reinterpret_cast<const unsigned char*>(&optional)[sizeof(T)]; };
            return flag(empty) == 0 && flag(full) == 1 ? sizeof(T) : 0;
        }
    }();
    return byte;
#else
    return 0;
#endif
}

template <class T>
inline constexpr OptionalOps kOptionalOps{
    [](const void* o) { return static_cast<const std::optional<T>*>(o)->has_value(); },
    [](void* o) -> void* { return &static_cast<std::optional<T>*>(o)->emplace(); },
    [](void* o) { static_cast<std::optional<T>*>(o)->reset(); },
    [](const void* o) -> const void* { return &**static_cast<const std::optional<T>*>(o); },
    &OptionalFlagByte<T>,
};

template <class E, class Texts>
inline constexpr EnumOps kEnumOps{
    &Texts::ToText,
    &Texts::FromText,
    [](const void* e) { return static_cast<std::int64_t>(*static_cast<const E*>(e)); },
    [](void* e, std::int64_t number) { *static_cast<E*>(e) = static_cast<E>(number); },
    sizeof(E),
    std::is_signed_v<std::underlying_type_t<E>>,
};

template <class T> void WriteForeign(const void* record, JSON::Value& value, WritePurpose)
{
    static_cast<const T*>(record)->ToJson(value);
}

template <class T> void WriteTable(const void* record, JSON::Value& value, WritePurpose purpose)
{
    WriteFields(T::Fields(), record, value, purpose);
}

template <class T> constexpr auto RecordWriterOf()
{
    if constexpr (TableRecord<T>)
        return &WriteTable<T>;
    else if constexpr (requires(const T& record, JSON::Value& value) { record.ToJson(value); })
        return &WriteForeign<T>;
    else
        return static_cast<void (*)(const void*, JSON::Value&, WritePurpose)>(nullptr);
}

template <class T> constexpr auto FieldsOfRecord()
{
    if constexpr (TableRecord<T>)
        return &T::Fields;
    else
        return static_cast<const RecordFields& (*)()>(nullptr);
}

template <class T>
inline constexpr RecordOps kRecordOps{
    [](const JSON::Value& value, void* record) -> bool { return static_cast<T*>(record)->FromJson(value); },
    RecordWriterOf<T>(),
    FieldsOfRecord<T>(),
};

template <class L> constexpr FieldKind ElementKind()
{
    using E = typename L::value_type;
    if constexpr (std::is_same_v<E, std::wstring>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<E, std::uint32_t>)
        return FieldKind::UInt32;
    else if constexpr (std::is_enum_v<E>)
        return FieldKind::Enum;
    else
    {
        static_assert(Record<E>, "list elements are texts, unsigned 32-bit numbers, enumerations or records");
        return FieldKind::Record;
    }
}

template <class L>
inline constexpr ListOps kListOps{
    ElementKind<L>(),
    [](const void* l) -> std::size_t { return static_cast<const L*>(l)->size(); },
    [](void* l) { static_cast<L*>(l)->clear(); },
    [](void* l) -> void* { return &static_cast<L*>(l)->emplace_back(); },
    [](void* l) { static_cast<L*>(l)->pop_back(); },
    [](const void* l, std::size_t i) -> const void* { return &(*static_cast<const L*>(l))[i]; },
    std::is_same_v<L, std::vector<typename L::value_type, typename L::allocator_type>> ? sizeof(typename L::value_type)
                                                                                        : 0,
    [](void* l, std::size_t count)
    {
        if constexpr (requires(L& list) { list.reserve(count); })
            static_cast<L*>(l)->reserve(count);
    },
};

// The ops of a member of type M holding X (M is X or std::optional<X>).
template <class M, class Texts = void> constexpr MemberOps MakeOps()
{
    using X = typename Optional<M>::Type;
    MemberOps ops{EqualOf<M>(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    if constexpr (Optional<M>::value)
        ops.optional = &kOptionalOps<X>;
    // A hand-written row over an enumeration names no texts (Texts void).
    if constexpr (std::is_enum_v<X>)
    {
        if constexpr (!std::is_void_v<Texts>)
            ops.enumeration = &kEnumOps<X, Texts>;
    }
    else if constexpr (List<X>)
    {
        ops.list = &kListOps<X>;
        using E = typename X::value_type;
        if constexpr (std::is_enum_v<E> && !std::is_void_v<Texts>)
            ops.enumeration = &kEnumOps<E, Texts>;
        else if constexpr (Record<E>)
            ops.record = &kRecordOps<E>;
    }
    else if constexpr (Record<X>)
        ops.record = &kRecordOps<X>;
    return ops;
}

template <class M, class Texts = void> inline constexpr MemberOps kMemberOps = MakeOps<M, Texts>();

template <class R, class M, auto Read, auto Write> constexpr MemberOps MakeCustomOps()
{
    MemberOps ops = MakeOps<M>();
    if constexpr (!std::is_same_v<decltype(Read), std::nullptr_t>)
        ops.read = [](const JSON::Value& object, void* record) -> bool
        { return Read(object, *static_cast<R*>(record)); };
    if constexpr (std::is_same_v<decltype(Write), void (*)(MemberSink&, const R&, WritePurpose)>)
        ops.writeTo = [](MemberSink& out, const void* record, WritePurpose purpose)
        { Write(out, *static_cast<const R*>(record), purpose); };
    else if constexpr (!std::is_same_v<decltype(Write), std::nullptr_t>)
        ops.write = [](JSON::Value& object, const void* record, WritePurpose purpose)
        { Write(object, *static_cast<const R*>(record), purpose); };
    return ops;
}

template <class R, class M, auto Read, auto Write>
inline constexpr MemberOps kCustomOps = MakeCustomOps<R, M, Read, Write>();

template <class T> constexpr FieldKind KindOf()
{
    if constexpr (kIsScalar<T>)
        return ScalarKind<T>();
    else if constexpr (std::is_same_v<T, std::set<std::wstring>>)
        return FieldKind::TextSet;
    else if constexpr (std::is_same_v<T, std::map<std::wstring, std::wstring>>)
        return FieldKind::TextMap;
    else if constexpr (List<T>)
        return FieldKind::List;
    else if constexpr (Record<T>)
        return FieldKind::Record;
    else
        return FieldKind::Custom;
}

template <class X> constexpr void SetDefault(FieldDesc& row, const X& value)
{
    if constexpr (std::is_same_v<X, std::wstring>)
        static_assert(!sizeof(X), "give a text default as a wide string literal");
    else if constexpr (std::is_floating_point_v<X>)
        row.real = static_cast<double>(value);
    else
        row.number = static_cast<std::int64_t>(value);
}
} // namespace detail

// The row factories of record R's table.
template <class R> struct FieldsOf
{
    // A field whose kind follows from the member's type.
    template <auto M> static constexpr FieldDesc Field(std::wstring_view key, unsigned flags = 0)
    {
        using Member = detail::MemberType<M>;
        using X = typename detail::Optional<Member>::Type;
        constexpr FieldKind kind = detail::KindOf<X>();
        static_assert(kind != FieldKind::Custom, "no field kind for this member type; use Custom or Enum");
        FieldDesc row;
        row.key = key;
        row.member = &detail::MemberOf<R, M>;
        row.kind = kind;
        row.flags = static_cast<std::uint16_t>(flags | (detail::Optional<Member>::value ? unsigned{kOptional} : 0u));
        if constexpr (!detail::kIsScalar<X>)
            row.ops = &detail::kMemberOps<Member>;
        return row;
    }

    // A scalar field with its reading default (the value a missing or
    // unreadable member gives).
    template <auto M>
    static constexpr FieldDesc FieldOr(std::wstring_view key, typename detail::Optional<detail::MemberType<M>>::Type value,
                                       unsigned flags = 0)
        requires(detail::kIsScalar<typename detail::Optional<detail::MemberType<M>>::Type> &&
                 !std::is_same_v<typename detail::Optional<detail::MemberType<M>>::Type, std::wstring>)
    {
        FieldDesc row = Field<M>(key, flags);
        detail::SetDefault(row, value);
        return row;
    }

    // A text field with its reading default.
    template <auto M>
    static constexpr FieldDesc FieldOr(std::wstring_view key, const wchar_t* value, unsigned flags = 0)
    {
        static_assert(std::is_same_v<typename detail::Optional<detail::MemberType<M>>::Type, std::wstring>);
        FieldDesc row = Field<M>(key, flags);
        row.text = value;
        return row;
    }

    // An enumeration (plain or optional) or a list of enumerations, converted
    // by Texts (EnumTexts or EnumTable). Plain: a missing or unreadable member
    // gives `value`, a text without a row `unknown`. Optional: unset in both
    // cases, unless the flags ask for `unknown` (kUnknownGivesFallback,
    // kNonTextGivesFallback) or for `value` (kAlwaysSet). List elements: a
    // text without a row gives `unknown`.
    template <auto M, class Texts>
    static constexpr FieldDesc Enum(std::wstring_view key, typename Texts::Enum value, typename Texts::Enum unknown,
                                    unsigned flags = 0)
    {
        using Member = detail::MemberType<M>;
        using X = typename detail::Optional<Member>::Type;
        if constexpr (detail::List<X>)
            static_assert(std::is_same_v<typename X::value_type, typename Texts::Enum>);
        else
            static_assert(std::is_same_v<X, typename Texts::Enum>, "the texts convert another enumeration");
        FieldDesc row;
        row.key = key;
        row.member = &detail::MemberOf<R, M>;
        row.ops = &detail::kMemberOps<Member, Texts>;
        row.kind = detail::List<X> ? FieldKind::List : FieldKind::Enum;
        row.number = static_cast<std::int64_t>(value);
        row.fallback = static_cast<std::int64_t>(unknown);
        row.flags = static_cast<std::uint16_t>(flags | (detail::Optional<Member>::value ? unsigned{kOptional} : 0u));
        return row;
    }

    // An enumeration whose unknown texts read as its default.
    template <auto M, class Texts>
    static constexpr FieldDesc Enum(std::wstring_view key, typename Texts::Enum value, unsigned flags = 0)
    {
        return Enum<M, Texts>(key, value, value, flags);
    }

    // An enumeration whose default is its value 0.
    template <auto M, class Texts> static constexpr FieldDesc Enum(std::wstring_view key, unsigned flags = 0)
    {
        return Enum<M, Texts>(key, typename Texts::Enum{}, typename Texts::Enum{}, flags);
    }

    // An optional enumeration: missing gives unset; a text without a row
    // (and, with kNonTextGivesFallback, a member that is not a text) gives
    // `fallback`.
    template <auto M, class Texts>
    static constexpr FieldDesc OptEnumOr(std::wstring_view key, typename Texts::Enum fallback, unsigned flags = 0)
    {
        return Enum<M, Texts>(key, fallback, fallback, flags | kUnknownGivesFallback);
    }

    // The fields of a base structure B of R, read and written in the same
    // object (with B's own WriteStart), at this place in the order.
    template <class B> static constexpr FieldDesc Base()
    {
        static_assert(std::is_base_of_v<B, R> && detail::TableRecord<B>);
        // The text writer finds a base's rows at a fixed distance from the
        // record, which a virtual base does not have.
        static_assert(requires(const B* base) { static_cast<const R*>(base); }, "a base is not virtual");
        FieldDesc row;
        row.member = &detail::BaseOf<R, B>;
        row.ops = &detail::kMemberOps<B>;
        row.kind = FieldKind::Base;
        return row;
    }

    // A constant text the writer always adds under `key`.
    static constexpr FieldDesc Fixed(std::wstring_view key, const wchar_t* value)
    {
        FieldDesc row;
        row.key = key;
        row.text = value;
        row.kind = FieldKind::Fixed;
        return row;
    }

    // A member kept by the record but never on the wire; compared only.
    template <auto M> static constexpr FieldDesc Local()
    {
        FieldDesc row = Field<M>({});
        row.flags |= kLocal;
        return row;
    }

    // A member with hand-written rules at this place in the order:
    //   bool Read(const JSON::Value& object, R& record)   (false: reading ends)
    //   void Write(JSON::Value& object, const R& record, WritePurpose purpose)
    //   or void Write(MemberSink& out, const R& record, WritePurpose purpose)
    // The MemberSink form serves the value and the text alike: in a row with
    // a key it writes that one member or nothing (the text writes it at the
    // key's place); a row without a key writes one member under a key that
    // depends on the record (the text learns it from a probe run and writes
    // the member at that key's place) or several, which the text merges in
    // through a value. Either may be nullptr for a member of a kind Field knows, which then
    // keeps that kind's rule. Equality compares the member with ==.
    template <auto M, auto Read, auto Write> static constexpr FieldDesc Custom(std::wstring_view key, unsigned flags = 0)
    {
        using Member = detail::MemberType<M>;
        using X = typename detail::Optional<Member>::Type;
        FieldDesc row;
        row.key = key;
        row.member = &detail::MemberOf<R, M>;
        row.ops = &detail::kCustomOps<R, Member, Read, Write>;
        constexpr FieldKind kind = detail::KindOf<X>();
        constexpr bool byHand = !std::is_same_v<decltype(Read), std::nullptr_t> &&
                                !std::is_same_v<decltype(Write), std::nullptr_t>;
        static_assert(byHand || kind != FieldKind::Custom, "a member without a field kind needs both functions");
        row.kind = byHand ? FieldKind::Custom : kind;
        row.flags = static_cast<std::uint16_t>(flags | (detail::Optional<Member>::value ? unsigned{kOptional} : 0u));
        return row;
    }
};
} // namespace RestApi
