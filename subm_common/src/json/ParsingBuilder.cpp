#include "json/ParsingBuilder.h"

#include <new>

#include "json/ParserErrors.h"

namespace JSON
{
namespace
{
constexpr std::wstring_view kTemporaryKey = L"temporary_key";
constexpr const char* kAlreadyAssigned = "value already assigned";
constexpr const char* kNoObject = "stack must not be empty within object";
constexpr const char* kNoArray = "stack must not be empty within array";
constexpr const char* kInternal = "internal error";
} // namespace

ParsingBuilder::ParsingBuilder(Value& target) : m_target(&target), m_current(&target)
{
    target.Clear();
    m_assigned.SetBool(false);
}

ParsingBuilder::~ParsingBuilder() = default;

void ParsingBuilder::Reset()
{
    m_key.clear();
    m_stack.clear();
    m_dropped.clear();
    m_placeholder.Clear();
    m_current = m_target;
    m_current->Clear();
}

void ParsingBuilder::OnError(int code, wchar_t)
{
    throw Exception(ParserErrorText(code));
}

Value& ParsingBuilder::Undefined()
{
    if (m_current->m_type != Value::kUndefined)
        throw Exception(kAlreadyAssigned);
    return *m_current;
}

void ParsingBuilder::OnBeginObject()
{
    Value& v = Undefined();
    v.m_type = Value::kObject;
    new (&v.m_members) Value::Members();
    m_stack.push_back(Frame{&v, false, false});
    m_current = &m_placeholder;
}

void ParsingBuilder::OnNextMember()
{
    if (m_stack.empty())
        throw Exception(kNoObject);
    Frame& top = m_stack.back();
    if (top.container->m_type != Value::kObject)
        throw Exception(kInternal);
    if (top.hasTemporaryKey)
        top.poisoned = true;
    m_current = &m_placeholder;
}

void ParsingBuilder::OnEndObject()
{
    EndContainer();
}

void ParsingBuilder::OnBeginArray()
{
    Value& v = Undefined();
    v.m_type = Value::kArray;
    new (&v.m_elements) Value::Elements();
    m_stack.push_back(Frame{&v, false, false});
    m_current = &v.m_elements.emplace_back();
}

void ParsingBuilder::OnNextElement()
{
    if (m_stack.empty())
        throw Exception(kNoArray);
    Value* array = m_stack.back().container;
    if (array->m_type != Value::kArray)
        throw Exception(kInternal);
    m_current = &array->m_elements.emplace_back();
}

void ParsingBuilder::OnEndArray()
{
    EndContainer();
}

void ParsingBuilder::EndContainer()
{
    if (m_stack.empty())
        throw Exception("stack exhausted");
    const int type = m_current->m_type;
    Value* container = m_stack.back().container;
    m_stack.pop_back();
    m_current = container;
    if (type == Value::kUndefined)
    {
        // Nothing was reported into the first slot: "{}" or "[]".
        if (container->m_type == Value::kArray && container->m_elements.size() == 1)
            container->m_elements.pop_back();
        else if (container->m_type == Value::kObject && container->m_members.size() == 1)
            container->m_members.clear();
        m_placeholder.Clear();
    }
}

void ParsingBuilder::OnBeginKey()
{
    m_key.clear();
}

void ParsingBuilder::OnKeyChar(std::uint32_t c)
{
    Append(m_key, c);
}

void ParsingBuilder::OnEndKey()
{
    if (m_stack.empty())
        throw Exception(kNoObject);
    Frame& top = m_stack.back();
    if (top.container->m_type != Value::kObject)
        throw Exception(kInternal);
    if (top.poisoned)
    {
        // The member after a "temporary_key" member: its value cannot be
        // assigned.
        m_current = &m_assigned;
        return;
    }
    const bool isTemporaryKey = m_key == kTemporaryKey;
    auto [it, inserted] = top.container->MembersForInsert().try_emplace(std::move(m_key));
    if (inserted)
    {
        m_current = &it->second;
        if (isTemporaryKey)
            top.hasTemporaryKey = true;
    }
    else
    {
        // A repeated key: the first member stays, this value is read and
        // dropped.
        m_current = &m_dropped.emplace_back();
    }
}

void ParsingBuilder::OnBeginString()
{
    Value& v = Undefined();
    v.m_type = Value::kString;
    new (&v.m_text) std::wstring();
}

void ParsingBuilder::OnStringChar(std::uint32_t c)
{
    Append(m_current->m_text, c);
}

void ParsingBuilder::OnEndString()
{
}

void ParsingBuilder::OnLiteral(int code)
{
    Value& v = Undefined();
    v.m_type = Value::kLiteral;
    v.m_literal = static_cast<std::uint8_t>(code);
}

void ParsingBuilder::OnInteger(std::int64_t value)
{
    Value& v = Undefined();
    v.m_type = Value::kInteger;
    v.m_integer = value;
}

void ParsingBuilder::OnDouble(double value)
{
    Value& v = Undefined();
    v.m_type = Value::kDouble;
    v.m_real = value;
}

void ParsingBuilder::Append(std::wstring& text, std::uint32_t c)
{
    if (c > 0x10FFFF)
        throw Exception("illegal UTF-32 character");
    text.push_back(static_cast<wchar_t>(c));
}
} // namespace JSON
