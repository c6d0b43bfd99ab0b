#include "json/JsonValue.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace JSON
{
namespace
{
constexpr const char* kNotObject = "access object{} item for non-object object";
constexpr const char* kNotArray = "access array[] element for non-array object";
constexpr const char* kNegativeIndex = "access array[] element with negative index";

bool SameDouble(double a, double b)
{
    if (std::isnan(a) && std::isnan(b))
        return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

Value::Value(ShallowTag, const Value& other)
    : m_type(other.m_type),
      m_literal(other.m_literal),
      m_text(other.m_text),
      m_real(other.m_real),
      m_integer(other.m_integer)
{
}

Value::Value(const Value& other) : Value(ShallowTag{}, other)
{
    if (other.HasChildren())
        CopyChildrenFrom(other);
}

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_literal(other.m_literal),
      m_text(std::move(other.m_text)),
      m_members(std::move(other.m_members)),
      m_elements(std::move(other.m_elements)),
      m_real(other.m_real),
      m_integer(other.m_integer)
{
    other.m_text.clear();
    other.m_members.clear();
    other.m_elements.clear();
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
        m_type = other.m_type;
        m_literal = other.m_literal;
        m_text = std::move(other.m_text);
        m_members = std::move(other.m_members);
        m_elements = std::move(other.m_elements);
        m_real = other.m_real;
        m_integer = other.m_integer;
        other.m_text.clear();
        other.m_members.clear();
        other.m_elements.clear();
    }
    return *this;
}

Value::~Value()
{
    if (HasChildren())
        ReleaseChildren();
}

void Value::ReleaseChildren() noexcept
{
    // Containers among the children are moved into a work list before their
    // parent goes, so every destructor that runs sees a value without
    // children: the depth of the tree never reaches the call stack. (This
    // also frees in an order the allocator handles better than depth first.)
    std::vector<Value> work;
    auto drain = [&work](Value& v) {
        for (Value& e : v.m_elements)
        {
            if (e.HasChildren())
                work.push_back(std::move(e));
        }
        v.m_elements.clear();
        for (auto& member : v.m_members)
        {
            if (member.second.HasChildren())
                work.push_back(std::move(member.second));
        }
        v.m_members.clear();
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
    m_type = other.m_type;
    m_literal = other.m_literal;
    m_text = other.m_text;
    m_real = other.m_real;
    m_integer = other.m_integer;
}

void Value::CopyChildrenFrom(const Value& other)
{
    std::vector<std::pair<Value*, const Value*>> work;
    work.emplace_back(this, &other);
    while (!work.empty())
    {
        auto [dst, src] = work.back();
        work.pop_back();
        if (!src->m_elements.empty())
        {
            dst->m_elements.reserve(src->m_elements.size());
            for (const Value& e : src->m_elements)
                dst->m_elements.emplace_back().CopyScalarsFrom(e);
            // The element vector is complete: addresses are stable now.
            for (std::size_t i = 0; i < src->m_elements.size(); ++i)
            {
                if (src->m_elements[i].HasChildren())
                    work.emplace_back(&dst->m_elements[i], &src->m_elements[i]);
            }
        }
        for (const auto& member : src->m_members)
        {
            auto it = dst->m_members.emplace_hint(dst->m_members.end(), member.first, Value());
            it->second.CopyScalarsFrom(member.second);
            if (member.second.HasChildren())
                work.emplace_back(&it->second, &member.second);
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
    if (HasChildren())
    {
        Value old(std::move(*this));
    }
    m_type = kUndefined;
    m_literal = 0;
    m_text.clear();
    m_real = 0.0;
    m_integer = 0;
}

void Value::SetType(int type)
{
    if (m_type == kUndefined)
    {
        Clear();
        m_type = type;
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
    return m_members.try_emplace(std::move(key)).first->second;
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
    auto it = m_members.lower_bound(key);
    if (it != m_members.end() && std::wstring_view(it->first) == key)
        return it->second;
    return m_members.emplace_hint(it, std::wstring(key), Value())->second;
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
        // Element-by-element building grows the storage in steps of 16.
        const std::size_t wanted = (index + 16) / 16 * 16;
        if (m_elements.capacity() < wanted)
            m_elements.reserve(wanted);
        m_elements.resize(index + 1);
    }
    return m_elements[index];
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
        const std::size_t wanted = (size + 16) / 16 * 16;
        if (m_elements.capacity() < wanted)
            m_elements.reserve(wanted);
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
    if (m_type != kObject)
        throw Exception("enumerate object{} items for non-object object");
    for (const auto& member : m_members)
        fn(member.first, member.second);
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

std::uint16_t Value::GetUInt16() const
{
    if (m_type != kInteger)
        throw Exception("access 'unsigned int' value for object with another type");
    if (static_cast<std::uint64_t>(m_integer) > std::numeric_limits<std::uint16_t>::max())
        throw Exception("overflow 'uint16_t' value");
    return static_cast<std::uint16_t>(m_integer);
}

std::int32_t Value::GetInt32() const
{
    if (m_type != kInteger)
        throw Exception("access 'int' value for object with another type");
    if (m_integer < std::numeric_limits<std::int32_t>::min() || m_integer > std::numeric_limits<std::int32_t>::max())
        throw Exception("overflow 'int32_t' value");
    return static_cast<std::int32_t>(m_integer);
}

std::uint32_t Value::GetUInt32() const
{
    if (m_type != kInteger)
        throw Exception("access 'unsigned int' value for object with another type");
    if (static_cast<std::uint64_t>(m_integer) > std::numeric_limits<std::uint32_t>::max())
        throw Exception("overflow 'uint32_t' value");
    return static_cast<std::uint32_t>(m_integer);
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

std::optional<std::int32_t> Value::GetOptionalInt32(const Value& object, std::wstring_view key)
{
    try
    {
        const Value* member = object.FindItem(key);
        if (member != nullptr)
            return member->GetInt32();
    }
    catch (const Exception&)
    {
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Value::GetOptionalUInt64(const Value& object, std::wstring_view key)
{
    try
    {
        const Value* member = object.FindItem(key);
        if (member != nullptr)
            return member->GetUInt64();
    }
    catch (const Exception&)
    {
    }
    return std::nullopt;
}

std::wstring ToWString(const Value& value)
{
    return std::wstring(value.GetStringView());
}
} // namespace JSON
