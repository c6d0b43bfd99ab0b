#pragma once
// The start-up tables behind every enumeration text and every conversion
// between two numberings of the same concept:
//
//   EnumStringMap<E>        value <-> text, the text index holds views into
//                           the table's own texts;
//   EnumStringAliasMap<E>   like EnumStringMap, but a value may be read from
//                           several texts and is always written with its first;
//   EnumStringBimap<E>      value <-> text with an owning text index, with or
//                           without a default value and a default text;
//   EnumTable<A, B>         first value <-> second value, with a default for
//                           each direction.
//
// E (and A, B) may be an enumeration or an integer type of any width; values
// are ordered by their numeric value within the type's own signedness. Texts
// compare exactly: case-sensitive, code point by code point, a proper prefix
// before the longer text.
//
// Building: rows are taken in the order listed; a row whose value is already
// present is dropped (the first row for a value wins in both directions).
// The reverse direction is filled in ascending value order:
//   EnumStringMap / EnumStringAliasMap keep the first entry, so a text shared
//   by two values maps back to the smaller value;
//   EnumStringBimap / EnumTable assign, so a text (second value) shared by two
//   values maps back to the larger value.
//
// Lookups never fail: a value or text without a row gives the empty text, the
// table's default or an empty optional. Tables never change after
// construction, so any thread may read them without a lock; references they
// return stay valid for the table's life.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace EnumTables
{
// A direct index from value to text for tables whose values lie close
// together (most do: 0, 1, 2, ...), so that value-to-text costs about as much
// as indexing an array; sparse tables keep using their map. The pointers
// point into the table's own value map, whose nodes never move.
template <class E> class DenseTextIndex
{
public:
    DenseTextIndex() = default;

    template <class Map> explicit DenseTextIndex(const Map& toStr)
    {
        if constexpr (std::is_enum_v<E> || std::is_integral_v<E>)
        {
            if (toStr.empty())
                return;
            const std::uint64_t first = Bits(toStr.begin()->first);
            // Wraps for signed values below zero; the difference is still
            // right, as every value lies between the first and the last.
            const std::uint64_t span = Bits(toStr.rbegin()->first) - first + 1;
            if (span == 0 || span > kMaxSpan || span > 4 * toStr.size() + 16)
                return;
            m_first = first;
            m_texts.assign(static_cast<std::size_t>(span), nullptr);
            for (const auto& [value, text] : toStr)
                m_texts[static_cast<std::size_t>(Bits(value) - first)] = &text;
        }
    }

    // The value's text, or null when the value has no row or the table is
    // not indexed.
    const std::wstring* Find(E value) const
    {
        if constexpr (std::is_enum_v<E> || std::is_integral_v<E>)
        {
            const std::uint64_t offset = Bits(value) - m_first;
            if (offset < m_texts.size())
                return m_texts[static_cast<std::size_t>(offset)];
        }
        return nullptr;
    }

    bool Indexed() const { return !m_texts.empty(); }

private:
    static constexpr std::uint64_t kMaxSpan = 1024;

    static std::uint64_t Bits(E value)
    {
        if constexpr (std::is_enum_v<E>)
            return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<E>>(value));
        else
            return static_cast<std::uint64_t>(value);
    }

    std::uint64_t m_first = 0;
    std::vector<const std::wstring*> m_texts;
};

// The table that `Build` makes on first use (a function returning its own
// function-local static), for accessors defined inline in a header: once
// built, reaching it costs one load and no call. The pointer is constant-
// initialised, so it is usable during static initialisation and needs no
// first-use check of its own; threads that race on the first use each call
// `Build`, whose static is built once, and store the same address.
template <auto Build>
const auto& FirstUse()
{
    using Table = std::remove_reference_t<decltype(Build())>;
    static constinit std::atomic<Table*> s_table{nullptr};
    Table* table = s_table.load(std::memory_order_acquire);
    if (table == nullptr) [[unlikely]]
    {
        table = &Build();
        s_table.store(table, std::memory_order_release);
    }
    return *table;
}

// Builds the value map of a table from its rows in the order given; the first
// row listed for a value wins.
template <class K, class V, class Rows>
std::map<K, V> FirstRowWins(const Rows& rows)
{
    std::map<K, V> map;
    for (const auto& row : rows)
        map.emplace(row.first, row.second);
    return map;
}
} // namespace EnumTables

template <class E>
class EnumStringMap
{
public:
    using Value = E;
    using ValueMap = std::map<E, std::wstring>;

    EnumStringMap(std::initializer_list<std::pair<E, std::wstring>> rows)
        : EnumStringMap(EnumTables::FirstRowWins<E, std::wstring>(rows))
    {
    }

    // Takes the map over; its strings never move afterwards, which is what
    // keeps the views of the text index valid.
    explicit EnumStringMap(ValueMap&& toStr) : m_toStr(std::move(toStr)), m_dense(m_toStr)
    {
        for (const auto& [value, text] : m_toStr)
            m_toEnum.emplace(std::wstring_view(text), value);
    }

    // The text index points into this object's strings: a copy would point
    // into the original. Moving keeps the map nodes and so the views.
    EnumStringMap(const EnumStringMap&) = delete;
    EnumStringMap& operator=(const EnumStringMap&) = delete;
    EnumStringMap(EnumStringMap&&) = default;
    EnumStringMap& operator=(EnumStringMap&&) = delete;
    ~EnumStringMap() = default;

    // The value's text; the empty text when the value has no row.
    const std::wstring& ToStr(E value) const
    {
        if (const std::wstring* text = m_dense.Find(value))
            return *text;
        if (m_dense.Indexed())
            return m_empty;
        const auto found = m_toStr.find(value);
        return found == m_toStr.end() ? m_empty : found->second;
    }
    // Older name of ToStr.
    const std::wstring& ToText(E value) const { return ToStr(value); }

    // The value whose text is exactly `text`; empty when none has it.
    std::optional<E> FindEnum(std::wstring_view text) const
    {
        const auto found = m_toEnum.find(text);
        if (found == m_toEnum.end())
            return std::nullopt;
        return found->second;
    }

    size_t Size() const { return m_toStr.size(); }
    const ValueMap& Rows() const { return m_toStr; }

private:
    ValueMap m_toStr;
    EnumTables::DenseTextIndex<E> m_dense;
    std::map<std::wstring_view, E> m_toEnum;
    std::wstring m_empty;
};

// The same table for enumerations stored in one byte.
template <class E>
    requires(sizeof(E) == 1)
using EnumStringMap8 = EnumStringMap<E>;

template <class E>
class EnumStringAliasMap
{
public:
    using Value = E;
    using TextLists = std::map<E, std::vector<std::wstring>>;

    // Each row lists the value's texts, the one it is written with first.
    EnumStringAliasMap(std::initializer_list<std::pair<E, std::vector<std::wstring>>> rows)
        : EnumStringAliasMap(EnumTables::FirstRowWins<E, std::vector<std::wstring>>(rows))
    {
    }

    explicit EnumStringAliasMap(const TextLists& lists)
    {
        size_t count = 0;
        for (const auto& entry : lists)
            count += entry.second.size();
        // Reserved up front, so the stored texts never move once the index
        // points into them.
        m_texts.reserve(count);
        for (const auto& [value, texts] : lists)
        {
            if (texts.empty())
                continue;
            m_toStr.emplace(value, texts.front());
            for (const std::wstring& text : texts)
            {
                m_texts.push_back(text);
                m_toEnum.emplace(std::wstring_view(m_texts.back()), value);
            }
        }
        m_dense = EnumTables::DenseTextIndex<E>(m_toStr);
    }

    EnumStringAliasMap(const EnumStringAliasMap&) = delete;
    EnumStringAliasMap& operator=(const EnumStringAliasMap&) = delete;
    EnumStringAliasMap(EnumStringAliasMap&&) = default;
    EnumStringAliasMap& operator=(EnumStringAliasMap&&) = delete;
    ~EnumStringAliasMap() = default;

    // The value's first text; the empty text when the value has no row.
    const std::wstring& ToStr(E value) const
    {
        if (const std::wstring* text = m_dense.Find(value))
            return *text;
        if (m_dense.Indexed())
            return m_empty;
        const auto found = m_toStr.find(value);
        return found == m_toStr.end() ? m_empty : found->second;
    }
    const std::wstring& ToText(E value) const { return ToStr(value); }

    // The value read from a first text or an alias; empty when none has it.
    std::optional<E> FindEnum(std::wstring_view text) const
    {
        const auto found = m_toEnum.find(text);
        if (found == m_toEnum.end())
            return std::nullopt;
        return found->second;
    }

    size_t Size() const { return m_toStr.size(); }

private:
    std::map<E, std::wstring> m_toStr;
    EnumTables::DenseTextIndex<E> m_dense;
    std::vector<std::wstring> m_texts;
    std::map<std::wstring_view, E> m_toEnum;
    std::wstring m_empty;
};

template <class E>
class EnumStringBimap
{
public:
    using Value = E;
    using ValueMap = std::map<E, std::wstring>;

    // A table without defaults.
    EnumStringBimap(std::initializer_list<std::pair<E, std::wstring>> rows)
        : EnumStringBimap(EnumTables::FirstRowWins<E, std::wstring>(rows))
    {
    }
    explicit EnumStringBimap(const ValueMap& toStr) : m_toStr(toStr)
    {
        for (const auto& [value, text] : m_toStr)
            m_toEnum[text] = value;
    }

    // A table with defaults: a value without a row reads as `defaultText`, a
    // text without a row as `defaultValue`.
    EnumStringBimap(std::initializer_list<std::pair<E, std::wstring>> rows, E defaultValue, std::wstring defaultText)
        : EnumStringBimap(EnumTables::FirstRowWins<E, std::wstring>(rows), defaultValue, std::move(defaultText))
    {
    }
    EnumStringBimap(const ValueMap& toStr, E defaultValue, std::wstring defaultText) : EnumStringBimap(toStr)
    {
        m_defaultValue = defaultValue;
        m_defaultText = std::move(defaultText);
    }

    // The value's text; the default text (empty for a table without
    // defaults) when the value has no row.
    const std::wstring& ToStr(E value) const
    {
        const auto found = m_toStr.find(value);
        return found == m_toStr.end() ? m_defaultText : found->second;
    }
    const std::wstring& ToText(E value) const { return ToStr(value); }

    // A copy of the value's text; empty when the value has no row (whatever
    // the defaults).
    std::optional<std::wstring> FindStr(E value) const
    {
        const auto found = m_toStr.find(value);
        if (found == m_toStr.end())
            return std::nullopt;
        return found->second;
    }

    // The value whose text is exactly `text`; for a table with defaults the
    // default value when none has it, otherwise empty.
    std::optional<E> FindEnum(std::wstring_view text) const
    {
        const auto found = m_toEnum.find(text);
        if (found == m_toEnum.end())
            return m_defaultValue;
        return found->second;
    }

    [[nodiscard]] bool HasDefaults() const { return m_defaultValue.has_value(); }
    size_t Size() const { return m_toStr.size(); }

private:
    ValueMap m_toStr;
    std::map<std::wstring, E, std::less<>> m_toEnum;
    std::optional<E> m_defaultValue;
    std::wstring m_defaultText;
};

template <class A, class B>
class EnumTable
{
public:
    using First = A;
    using Second = B;
    using FirstMap = std::map<A, B>;

    // Pairs in the order listed; the first pair for a first value wins. Both
    // defaults are value-initialised (0, or the empty text) unless given.
    EnumTable(std::initializer_list<std::pair<A, B>> pairs, A defaultFirst = A{}, B defaultSecond = B{})
        : EnumTable(EnumTables::FirstRowWins<A, B>(pairs), std::move(defaultFirst), std::move(defaultSecond))
    {
    }
    EnumTable(const FirstMap& toSecond, A defaultFirst = A{}, B defaultSecond = B{})
        : m_toSecond(toSecond), m_defaultFirst(std::move(defaultFirst)), m_defaultSecond(std::move(defaultSecond))
    {
        for (const auto& [first, second] : m_toSecond)
            m_toFirst[second] = first;
    }

    // The second value paired with `first`, or the default second value.
    B Convert(const A& first) const
    {
        const auto found = m_toSecond.find(first);
        return found == m_toSecond.end() ? m_defaultSecond : found->second;
    }
    // An absent first value (a member a record may lack) converts to the
    // default second value without a lookup.
    B ConvertOpt(const std::optional<A>& first) const { return first ? Convert(*first) : m_defaultSecond; }

    // The first value paired with `second`, or the default first value.
    const A& Find(const B& second) const
    {
        const auto found = m_toFirst.find(second);
        return found == m_toFirst.end() ? m_defaultFirst : found->second;
    }

    const A& DefaultFirst() const { return m_defaultFirst; }
    const B& DefaultSecond() const { return m_defaultSecond; }
    size_t Size() const { return m_toSecond.size(); }

private:
    FirstMap m_toSecond;
    std::map<B, A> m_toFirst;
    A m_defaultFirst;
    B m_defaultSecond;
};
