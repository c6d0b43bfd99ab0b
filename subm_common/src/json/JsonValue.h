#pragma once
// The in-memory JSON document: every configuration record, storage value,
// protocol message and log setting is read from and written to a JSON::Value.
//
// Creating accessors (Item, Element, ItemByPath, ResizeArray, the setters)
// turn an undefined value into the needed kind; read-only accessors never
// change the value and throw JSON::Exception on a value of the wrong kind.
//
// Copying, comparing, writing and destroying a value work without recursion,
// so documents of any nesting depth (outside input included) are safe.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/JsonException.h"
#include "json/Utf16Less.h"

namespace JSON
{
class ParsingBuilder;
namespace detail
{
class ElementSpares;
} // namespace detail

class Value
{
public:
    // Type numbers.
    static constexpr int kUndefined = 0;
    static constexpr int kLiteral = 1;
    static constexpr int kObject = 2;
    static constexpr int kArray = 3;
    static constexpr int kInteger = 4;
    static constexpr int kDouble = 5;
    static constexpr int kString = 6;
    // Literal codes.
    static constexpr std::uint8_t kNull = 1;
    static constexpr std::uint8_t kFalse = 2;
    static constexpr std::uint8_t kTrue = 3;

    using Members = std::map<std::wstring, Value, Utf16Less>;
    using Elements = std::vector<Value>;

    Value() noexcept : m_integer(0) {}
    Value(const Value& other);
    // Takes the text, members and elements; the source keeps its type with
    // an empty text, no members and no elements.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    virtual ~Value();

    // Type and payload equal (doubles: same bits, any NaN equals any NaN).
    bool operator==(const Value& other) const;

    void Clear();
    int GetType() const { return m_type; }
    void SetType(int type);
    void MakeObject() { SetType(kObject); }
    void MakeArray() { SetType(kArray); }

    Value& SetString(const std::wstring& text);
    Value& SetString(const wchar_t* text);
    Value& SetBool(bool value);
    Value& SetUInt16(std::uint16_t value);
    Value& SetInt32(std::int32_t value);
    Value& SetUInt32(std::uint32_t value);
    Value& SetInt64(std::int64_t value);
    Value& SetDouble(double value);

    // Creating member access. The rvalue form moves the key into a new member
    // (and leaves it untouched when the member exists).
    Value& Item(std::wstring&& key);
    Value& Item(const wchar_t* key);
    Value& Item(std::wstring_view key);
    Value& ItemByPath(std::wstring_view path, wchar_t separator);

    // Creating element access: grows the array to index + 1 elements.
    Value& Element(int index);
    Value& Element(unsigned index);
    Value& Element(std::size_t index);
    void ResizeArray(std::size_t size, int type);

    // Read-only access.
    const Value& GetItem(const wchar_t* key) const;
    const Value* FindItem(std::wstring_view key) const;
    Value* FindItem(std::wstring_view key);
    const Value& GetElement(int index) const;
    const Value& GetElement(unsigned index) const;
    const Value& GetElement(std::size_t index) const;
    std::size_t GetArraySize() const;
    // Reserved element slots of an array: creating access grows it to a
    // multiple of 16 elements, at least doubling it.
    std::size_t GetArrayCapacity() const;
    std::size_t GetObjectSize() const;
    void ForEachItem(const std::function<void(const std::wstring&, const Value&)>& fn) const;
    // ForEachItem for a caller in a hot loop: `fn(key, member)` is called
    // directly, without a std::function (whose captures may need the heap).
    template <class Fn> void ForEachMember(Fn&& fn) const
    {
        if (m_type != kObject)
            ThrowNotEnumerable();
        for (const auto& member : m_members)
            fn(member.first, member.second);
    }

    // Typed getters; none converts between strings and numbers.
    const std::wstring& GetString() const;
    std::wstring_view GetStringView() const;
    // Moves the text out of a string value, which stays a string, empty: a
    // reader that consumes the document takes a long text without a copy.
    // Throws as GetString.
    std::wstring TakeString();
    std::uint16_t GetUInt16() const;
    std::int32_t GetInt32() const;
    std::uint32_t GetUInt32() const;
    std::int64_t GetInt64() const;
    std::uint64_t GetUInt64() const;
    double GetDouble() const;
    float GetFloat() const;
    [[nodiscard]] bool GetBool() const;

    // Compact JSON text (no whitespace). Throws JSON::Exception for an
    // undefined value anywhere in the tree and for a NaN or infinite number,
    // which JSON cannot express; AppendText then leaves `out` as it was.
    std::wstring ToString() const;
    void AppendText(std::wstring& out) const;
    // The same text in UTF-8, written directly: equal to
    // WideToUtf8(ToString()), and throwing as ToString does. A text holding
    // a value above U+10FFFF has no UTF-8 form: ToUtf8String then gives an
    // empty string (as WideToUtf8 does) and AppendUtf8Text returns false and
    // leaves `out` as it was.
    std::string ToUtf8String() const;
    [[nodiscard]] bool AppendUtf8Text(std::string& out) const;

    // Optional scalar members: empty when the member is missing, has another
    // type or does not fit, or when `object` is not an object.
    static std::optional<std::int32_t> GetOptionalInt32(const Value& object, std::wstring_view key);
    static std::optional<std::uint64_t> GetOptionalUInt64(const Value& object, std::wstring_view key);

    // Array readers: clear `out`, then append reader(element) for every
    // element in order. False when `array` is not an array or the reader
    // throws; what was appended before stays.
    template <class Container>
    [[nodiscard]] static bool ReadArrayPush(const Value& array, Container& out,
                              const std::function<typename Container::value_type(const Value&)>& reader);
    template <class Container>
    [[nodiscard]] static bool ReadArrayEmplace(const Value& array, Container& out,
                                 const std::function<typename Container::value_type(const Value&)>& reader);
    // Clears `out`; false when the key is missing or `object` is not an
    // object; otherwise reads the member's array with ReadArrayPush.
    template <class Container>
    [[nodiscard]] static bool ReadArrayMember(const Value& object, std::wstring_view key, Container& out,
                                const std::function<typename Container::value_type(const Value&)>& reader);
    // Makes the member an array of items.size() elements and writes element i
    // with writer(element, items[i]). Exceptions of Item/MakeArray pass on.
    template <class T>
    static bool SetArray(Value& object, std::wstring_view key, const std::vector<T>& items,
                         const std::type_identity_t<std::function<void(Value&, const T&)>>& writer);

private:
    friend class ParsingBuilder;
    friend class detail::ElementSpares;
    template <class Sink>
    friend class TextWriter;

    [[noreturn]] static void ThrowNotEnumerable();
    [[nodiscard]] bool IsContainer() const noexcept { return m_type == kObject || m_type == kArray; }
    // The member `key` of `object` when it is an integer, else null (also for
    // a non-object).
    static const Value* IntegerMember(const Value& object, std::wstring_view key);
    bool HasChildren() const noexcept
    {
        return m_type == kArray ? !m_elements.empty() : (m_type == kObject && !m_members.empty());
    }
    // Starts the payload of `type` in a value that holds none.
    void ConstructPayload(int type) noexcept;
    // Ends the payload of a value whose children hold no children of their own.
    void DestroyPayload() noexcept;
    // Takes over the payload of `other` (this holds none); `other` keeps its
    // type with an empty text, no members and no elements.
    void MovePayloadFrom(Value& other) noexcept;
    void ReleaseChildren() noexcept;
    // Copies type and scalars into a value that holds no payload; a container
    // is copied empty.
    void CopyScalarsFrom(const Value& other);
    void CopyChildrenFrom(const Value& other);
    void PrepareFor(int type);
    Members& MembersForInsert();
    Value& ElementAt(std::size_t index);
    // Room before the array grows to hold `index` (ResizeArray: its new
    // size): the next multiple of 16 above it, at least twice the old room.
    void ReserveFor(std::size_t index);
    const Value& ElementAtConst(std::size_t index) const;

    std::int32_t m_type = kUndefined;
    std::uint8_t m_literal = 0;
    // Only the field of the current type is alive, which keeps a value small
    // (a document holds millions of them) and makes a leaf cheap to create
    // and to destroy.
    union
    {
        std::int64_t m_integer;
        double m_real;
        std::wstring m_text;
        Elements m_elements;
        Members m_members;
    };
};

// A value that starts as an empty object.
class Object : public Value
{
public:
    Object() { MakeObject(); }
};

// A copy of the string value (throws as GetStringView).
std::wstring ToWString(const Value& value);

template <class Container>
bool Value::ReadArrayPush(const Value& array, Container& out,
                          const std::function<typename Container::value_type(const Value&)>& reader)
{
    out.clear();
    try
    {
        const std::size_t n = array.GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(reader(array.GetElement(i)));
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

template <class Container>
bool Value::ReadArrayEmplace(const Value& array, Container& out,
                             const std::function<typename Container::value_type(const Value&)>& reader)
{
    out.clear();
    try
    {
        const std::size_t n = array.GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
            out.insert(out.end(), reader(array.GetElement(i)));
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

template <class Container>
bool Value::ReadArrayMember(const Value& object, std::wstring_view key, Container& out,
                            const std::function<typename Container::value_type(const Value&)>& reader)
{
    out.clear();
    const Value* member = nullptr;
    try
    {
        member = object.FindItem(key);
    }
    catch (const Exception&)
    {
        return false;
    }
    if (member == nullptr)
        return false;
    return ReadArrayPush(*member, out, reader);
}

template <class T>
bool Value::SetArray(Value& object, std::wstring_view key, const std::vector<T>& items,
                     const std::type_identity_t<std::function<void(Value&, const T&)>>& writer)
{
    Value& array = object.Item(key);
    array.MakeArray();
    array.ResizeArray(items.size(), kUndefined);
    for (std::size_t i = 0; i < items.size(); ++i)
        writer(array.Element(i), items[i]);
    return true;
}
} // namespace JSON
