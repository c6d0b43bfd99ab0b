#include "json/JsonValue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace JSON
{
namespace
{
constexpr const char* kNotObject = "access object{} item for non-object object";
constexpr const char* kNotArray = "access array[] element for non-array object";
constexpr const char* kNegativeIndex = "access array[] element with negative index";

// The integer (null: the value is no integer) when it fits in T; an
// unsigned T compares the 64 bits as unsigned, so negatives do not fit.
template <class T>
T Narrow(const std::int64_t* integer, const char* wrongTypeText, const char* overflowText)
{
    if (integer == nullptr)
        throw Exception(wrongTypeText);
    const std::int64_t v = *integer;
    bool fits;
    if constexpr (std::is_unsigned_v<T>)
        fits = static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
    else
        fits = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
    if (!fits)
        throw Exception(overflowText);
    return static_cast<T>(v);
}

bool SameDouble(double a, double b)
{
    if (std::isnan(a) && std::isnan(b))
        return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

void Value::ConstructPayload(int type) noexcept
{
    switch (type)
    {
    case kString:
        new (&m_text) std::wstring();
        break;
    case kArray:
        new (&m_elements) Elements();
        break;
    case kObject:
        new (&m_members) Members();
        break;
    case kDouble:
        m_real = 0.0;
        break;
    default:
        m_integer = 0;
        break;
    }
}

void Value::DestroyPayload() noexcept
{
    switch (m_type)
    {
    case kString:
        m_text.~basic_string();
        break;
    case kArray:
        m_elements.~vector();
        break;
    case kObject:
        m_members.~map();
        break;
    default:
        break;
    }
    m_integer = 0;
}

void Value::MovePayloadFrom(Value& other) noexcept
{
    switch (other.m_type)
    {
    case kString:
        new (&m_text) std::wstring(std::move(other.m_text));
        other.m_text.clear();
        break;
    case kArray:
        new (&m_elements) Elements(std::move(other.m_elements));
        other.m_elements.clear();
        break;
    case kObject:
        new (&m_members) Members(std::move(other.m_members));
        other.m_members.clear();
        break;
    case kDouble:
        m_real = other.m_real;
        break;
    default:
        m_integer = other.m_integer;
        break;
    }
}

Value::Value(const Value& other) : m_integer(0)
{
    CopyScalarsFrom(other);
    if (other.HasChildren())
    {
        try
        {
            CopyChildrenFrom(other);
        }
        catch (...)
        {
            // No destructor runs for a constructor that throws.
            ReleaseChildren();
            DestroyPayload();
            throw;
        }
    }
}

Value::Value(Value&& other) noexcept : m_type(other.m_type), m_literal(other.m_literal), m_integer(0)
{
    MovePayloadFrom(other);
}

Value& Value::operator=(const Value& other)
{
    if (this != &other)
    {
        // Copy first: `other` may live inside this tree.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other)
    {
        // The old tree goes into a local first (its destructor releases it
        // without recursion); `other` may be part of it, which is fine, as
        // moving keeps the nodes and element buffers where they are.
        Value old(std::move(*this));
        DestroyPayload();
        m_type = other.m_type;
        m_literal = other.m_literal;
        MovePayloadFrom(other);
    }
    return *this;
}

namespace
{
// Nesting depth of the destructors running on this thread. Up to the limit a
// container destroys its children directly, in one pass over them; deeper
// down the tree is taken apart iteratively, so the depth of a document never
// reaches the call stack.
thread_local int t_destroyDepth = 0;
constexpr int kMaxDestroyDepth = 64;
} // namespace

Value::~Value()
{
    if (m_type == kString)
        m_text.~basic_string();
    else if (IsContainer())
        Clear();
}

void Value::ReleaseChildren() noexcept
{
    // Containers among the children are moved into a work list before their
    // parent goes, so every destructor that runs sees a value without
    // grandchildren: the depth of the tree never reaches the call stack.
    // Leaves are destroyed in place; the list is only allocated when a
    // container holds containers.
    std::vector<Value> work;
    auto drain = [&work](Value& v) {
        if (v.m_type == kArray)
        {
            for (Value& e : v.m_elements)
            {
                if (e.HasChildren())
                    work.push_back(std::move(e));
            }
            v.m_elements.clear();
        }
        else if (v.m_type == kObject)
        {
            for (auto& member : v.m_members)
            {
                if (member.second.HasChildren())
                    work.push_back(std::move(member.second));
            }
            v.m_members.clear();
        }
    };
    drain(*this);
    while (!work.empty())
    {
        Value v(std::move(work.back()));
        work.pop_back();
        drain(v);
    }
}

void Value::CopyScalarsFrom(const Value& other)
{
    switch (other.m_type)
    {
    case kString:
        new (&m_text) std::wstring(other.m_text);
        break;
    case kArray:
        new (&m_elements) Elements();
        break;
    case kObject:
        new (&m_members) Members();
        break;
    case kDouble:
        m_real = other.m_real;
        break;
    default:
        m_integer = other.m_integer;
        break;
    }
    m_type = other.m_type;
    m_literal = other.m_literal;
}

void Value::CopyChildrenFrom(const Value& other)
{
    std::vector<std::pair<Value*, const Value*>> work;
    work.emplace_back(this, &other);
    while (!work.empty())
    {
        auto [dst, src] = work.back();
        work.pop_back();
        if (src->m_type == kArray)
        {
            const Elements& from = src->m_elements;
            Elements& to = dst->m_elements;
            to.reserve(from.size());
            for (const Value& e : from)
                to.emplace_back().CopyScalarsFrom(e);
            // The element vector is complete: addresses are stable now.
            for (std::size_t i = 0; i < from.size(); ++i)
            {
                if (from[i].HasChildren())
                    work.emplace_back(&to[i], &from[i]);
            }
        }
        else
        {
            Members& to = dst->m_members;
            for (const auto& member : src->m_members)
            {
                auto it = to.emplace_hint(to.end(), member.first, Value());
                it->second.CopyScalarsFrom(member.second);
                if (member.second.HasChildren())
                    work.emplace_back(&it->second, &member.second);
            }
        }
    }
}

bool Value::operator==(const Value& other) const
{
    std::vector<std::pair<const Value*, const Value*>> work;
    work.emplace_back(this, &other);
    while (!work.empty())
    {
        auto [a, b] = work.back();
        work.pop_back();
        if (a->m_type != b->m_type)
            return false;
        switch (a->m_type)
        {
        case kLiteral:
            if (a->m_literal != b->m_literal)
                return false;
            break;
        case kInteger:
            if (a->m_integer != b->m_integer)
                return false;
            break;
        case kDouble:
            if (!SameDouble(a->m_real, b->m_real))
                return false;
            break;
        case kString:
            if (a->m_text != b->m_text)
                return false;
            break;
        case kObject: {
            if (a->m_members.size() != b->m_members.size())
                return false;
            auto ib = b->m_members.begin();
            for (auto ia = a->m_members.begin(); ia != a->m_members.end(); ++ia, ++ib)
            {
                if (ia->first != ib->first)
                    return false;
                work.emplace_back(&ia->second, &ib->second);
            }
            break;
        }
        case kArray:
            if (a->m_elements.size() != b->m_elements.size())
                return false;
            for (std::size_t i = 0; i < a->m_elements.size(); ++i)
                work.emplace_back(&a->m_elements[i], &b->m_elements[i]);
            break;
        default:
            break;
        }
    }
    return true;
}

void Value::Clear()
{
    // Up to the depth limit a container destroys its children directly, in
    // one pass over them (the destructor comes here too); deeper down the
    // tree is taken apart iteratively. A streamed list's reader clears each
    // element as soon as it is read: taking every element apart through the
    // work list cost more than freeing the whole parsed answer at once.
    if (IsContainer() && t_destroyDepth < kMaxDestroyDepth)
    {
        ++t_destroyDepth;
        DestroyPayload();
        --t_destroyDepth;
    }
    else
    {
        if (HasChildren())
            ReleaseChildren();
        DestroyPayload();
    }
    m_type = kUndefined;
    m_literal = 0;
}

void Value::SetType(int type)
{
    if (m_type == kUndefined)
    {
        Clear();
        m_type = type;
        ConstructPayload(type);
    }
    else if (m_type != type)
    {
        throw Exception("invalid set type attempt; object already has another type");
    }
}

void Value::PrepareFor(int type)
{
    if (m_type == type)
        return;
    if (m_type != kUndefined)
        Clear();
    m_type = type;
    ConstructPayload(type);
}

Value::Members& Value::MembersForInsert()
{
    return m_members;
}

Value& Value::SetString(const std::wstring& text)
{
    PrepareFor(kString);
    m_text = text;
    return *this;
}

Value& Value::SetString(const wchar_t* text)
{
    PrepareFor(kString);
    m_text = text != nullptr ? text : L"";
    return *this;
}

Value& Value::SetBool(bool value)
{
    PrepareFor(kLiteral);
    m_literal = value ? kTrue : kFalse;
    return *this;
}

Value& Value::SetUInt16(std::uint16_t value)
{
    return SetInt64(static_cast<std::int64_t>(value));
}

Value& Value::SetInt32(std::int32_t value)
{
    return SetInt64(static_cast<std::int64_t>(value));
}

Value& Value::SetUInt32(std::uint32_t value)
{
    return SetInt64(static_cast<std::int64_t>(value));
}

Value& Value::SetInt64(std::int64_t value)
{
    PrepareFor(kInteger);
    m_integer = value;
    return *this;
}

Value& Value::SetDouble(double value)
{
    PrepareFor(kDouble);
    m_real = value;
    return *this;
}

Value& Value::Item(std::wstring&& key)
{
    if (m_type == kUndefined)
        MakeObject();
    else if (m_type != kObject)
        throw Exception(kNotObject);
    Members& members = MembersForInsert();
    if (members.empty() || Utf16Less{}(members.rbegin()->first, key))
        return members
            .emplace_hint(members.end(), std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                          std::forward_as_tuple())
            ->second;
    return members.try_emplace(std::move(key)).first->second;
}

Value& Value::Item(const wchar_t* key)
{
    return Item(std::wstring_view(key != nullptr ? key : L""));
}

Value& Value::Item(std::wstring_view key)
{
    if (m_type == kUndefined)
        MakeObject();
    else if (m_type != kObject)
        throw Exception(kNotObject);
    Members& members = MembersForInsert();
    // A key beyond the last member (objects written in key order, a new
    // object's first member) goes on at the end without a search. The key
    // and the value are made in the new node itself, with no temporaries.
    auto it = members.end();
    if (!members.empty() && !Utf16Less{}(members.rbegin()->first, key))
    {
        it = members.lower_bound(key);
        if (it != members.end() && std::wstring_view(it->first) == key)
            return it->second;
    }
    return members.emplace_hint(it, std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
        ->second;
}

Value& Value::ItemByPath(std::wstring_view path, wchar_t separator)
{
    Value* current = this;
    for (;;)
    {
        const std::size_t pos = path.find(separator);
        if (pos == std::wstring_view::npos)
            return current->Item(path);
        current = &current->Item(path.substr(0, pos));
        path.remove_prefix(pos + 1);
    }
}

Value& Value::ElementAt(std::size_t index)
{
    if (m_type == kUndefined)
        MakeArray();
    else if (m_type != kArray)
        throw Exception(kNotArray);
    if (index >= m_elements.size())
    {
        ReserveFor(index);
        m_elements.resize(index + 1);
    }
    return m_elements[index];
}

void Value::ReserveFor(std::size_t index)
{
    // Room comes in multiples of 16 elements, and at least doubles when it
    // grows: an array built element by element is then moved a logarithmic
    // number of times, not once every 16 elements (which made appending
    // quadratic).
    const std::size_t wanted = (index + 16) / 16 * 16;
    const std::size_t capacity = m_elements.capacity();
    if (capacity < wanted)
        m_elements.reserve(std::max(wanted, 2 * capacity));
}

Value& Value::Element(int index)
{
    if (index < 0)
        throw Exception(kNegativeIndex);
    return ElementAt(static_cast<std::size_t>(index));
}

Value& Value::Element(unsigned index)
{
    return ElementAt(index);
}

Value& Value::Element(std::size_t index)
{
    return ElementAt(index);
}

void Value::ResizeArray(std::size_t size, int type)
{
    SetType(kArray);
    if (size > m_elements.size())
    {
        const std::size_t old = m_elements.size();
        ReserveFor(size);
        m_elements.resize(size);
        if (type != kUndefined)
        {
            for (std::size_t i = old; i < size; ++i)
                m_elements[i].SetType(type);
        }
    }
    else if (size < m_elements.size())
    {
        // Released through a local so that deep elements do not recurse.
        Elements removed(std::make_move_iterator(m_elements.begin() + static_cast<std::ptrdiff_t>(size)),
                         std::make_move_iterator(m_elements.end()));
        m_elements.resize(size);
    }
}

const Value& Value::GetItem(const wchar_t* key) const
{
    if (m_type != kObject)
        throw Exception(kNotObject);
    if (m_members.empty())
        throw Exception("access item in empty object{}");
    auto it = m_members.find(std::wstring_view(key != nullptr ? key : L""));
    if (it == m_members.end())
        throw Exception("key not found in object{} for item access");
    return it->second;
}

const Value* Value::FindItem(std::wstring_view key) const
{
    if (m_type != kObject)
        throw Exception(kNotObject);
    if (m_members.empty())
        return nullptr;
    auto it = m_members.find(key);
    return it == m_members.end() ? nullptr : &it->second;
}

Value* Value::FindItem(std::wstring_view key)
{
    return const_cast<Value*>(static_cast<const Value*>(this)->FindItem(key));
}

const Value& Value::ElementAtConst(std::size_t index) const
{
    if (m_type != kArray)
        throw Exception(kNotArray);
    if (index >= m_elements.size())
        throw Exception("index out of array bounds in array[] element access");
    return m_elements[index];
}

const Value& Value::GetElement(int index) const
{
    if (index < 0)
        throw Exception(kNegativeIndex);
    return ElementAtConst(static_cast<std::size_t>(index));
}

const Value& Value::GetElement(unsigned index) const
{
    return ElementAtConst(index);
}

const Value& Value::GetElement(std::size_t index) const
{
    return ElementAtConst(index);
}

std::size_t Value::GetArraySize() const
{
    if (m_type != kArray)
        throw Exception("access array[] size for non-array object");
    return m_elements.size();
}

std::size_t Value::GetArrayCapacity() const
{
    if (m_type != kArray)
        throw Exception("access array[] size for non-array object");
    return m_elements.capacity();
}

std::size_t Value::GetObjectSize() const
{
    if (m_type != kObject)
        throw Exception("access object{} size for non-object object");
    return m_members.size();
}

void Value::ForEachItem(const std::function<void(const std::wstring&, const Value&)>& fn) const
{
    ForEachMember(fn);
}

void Value::ThrowNotEnumerable()
{
    throw Exception("enumerate object{} items for non-object object");
}

const std::wstring& Value::GetString() const
{
    if (m_type != kString)
        throw Exception("access 'wstring' value for non-string object");
    return m_text;
}

std::wstring_view Value::GetStringView() const
{
    return GetString();
}

std::wstring Value::TakeString()
{
    if (m_type != kString)
        throw Exception("access 'wstring' value for non-string object");
    return std::exchange(m_text, std::wstring());
}

std::uint16_t Value::GetUInt16() const
{
    return Narrow<std::uint16_t>(m_type == kInteger ? &m_integer : nullptr,
                                 "access 'unsigned int' value for object with another type", "overflow 'uint16_t' value");
}

std::int32_t Value::GetInt32() const
{
    return Narrow<std::int32_t>(m_type == kInteger ? &m_integer : nullptr,
                                "access 'int' value for object with another type", "overflow 'int32_t' value");
}

std::uint32_t Value::GetUInt32() const
{
    return Narrow<std::uint32_t>(m_type == kInteger ? &m_integer : nullptr,
                                 "access 'unsigned int' value for object with another type", "overflow 'uint32_t' value");
}

std::int64_t Value::GetInt64() const
{
    if (m_type != kInteger)
        throw Exception("access 'int64_t' value for object with another type");
    return m_integer;
}

std::uint64_t Value::GetUInt64() const
{
    if (m_type != kInteger)
        throw Exception("access 'uint64_t' value for object with another type");
    return static_cast<std::uint64_t>(m_integer);
}

double Value::GetDouble() const
{
    if (m_type == kDouble)
        return m_real;
    if (m_type == kInteger)
        return static_cast<double>(m_integer);
    throw Exception("access 'double' value for object with another type");
}

float Value::GetFloat() const
{
    return static_cast<float>(GetDouble());
}

bool Value::GetBool() const
{
    switch (m_type)
    {
    case kLiteral:
        return m_literal == kTrue;
    case kInteger:
        return m_integer != 0;
    case kDouble:
        return !(m_real == 0.0);
    default:
        throw Exception("access numeric value for object with another type");
    }
}

const Value* Value::IntegerMember(const Value& object, std::wstring_view key)
{
    // These readers meet outside input (a message's "att"), where every shape
    // is common: each refusal is a test, not a thrown and caught exception.
    if (object.m_type != kObject || object.m_members.empty())
        return nullptr;
    auto it = object.m_members.find(key);
    if (it == object.m_members.end() || it->second.m_type != kInteger)
        return nullptr;
    return &it->second;
}

std::optional<std::int32_t> Value::GetOptionalInt32(const Value& object, std::wstring_view key)
{
    const Value* member = IntegerMember(object, key);
    if (member == nullptr || member->m_integer < std::numeric_limits<std::int32_t>::min() ||
        member->m_integer > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(member->m_integer);
}

std::optional<std::uint64_t> Value::GetOptionalUInt64(const Value& object, std::wstring_view key)
{
    // As GetUInt64: a negative integer reads as its two's complement.
    const Value* member = IntegerMember(object, key);
    if (member == nullptr)
        return std::nullopt;
    return static_cast<std::uint64_t>(member->m_integer);
}

std::wstring ToWString(const Value& value)
{
    return std::wstring(value.GetStringView());
}
} // namespace JSON
