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

ParsingBuilder::ParsingBuilder(Value& target, SyntaxErrors syntaxErrors)
    : m_target(&target), m_current(&target), m_syntaxErrors(syntaxErrors)
{
    target.Clear();
    m_assigned.SetBool(false);
}

ParsingBuilder::~ParsingBuilder()
{
    FlushPending();
}

void ParsingBuilder::Reset()
{
    m_key.clear();
    for (std::size_t i = 0; i < m_pending; ++i)
        PendingAt(i).Clear();
    m_pending = 0;
    m_handedOver = 0;
    m_stack.clear();
    m_dropped.clear();
    m_placeholder.Clear();
    m_current = m_target;
    m_current->Clear();
}

void ParsingBuilder::OnError(int code, wchar_t)
{
    if (m_syntaxErrors == SyntaxErrors::Throw)
        Fail(ParserErrorText(code));
    FlushPending();
}

void ParsingBuilder::Fail(const char* text)
{
    FlushPending();
    throw Exception(text);
}

Value& ParsingBuilder::PushPending()
{
    if (m_blocks.empty())
        m_blocks.push_back(std::make_unique<Value[]>(kFirstBlockSlots));
    else if (m_pending == kFirstBlockSlots + (m_blocks.size() - 1) * kBlockSlots)
        m_blocks.push_back(std::make_unique<Value[]>(kBlockSlots));
    return PendingAt(m_pending++);
}

void ParsingBuilder::MovePendingInto(Value& array, std::size_t first)
{
    Value::Elements& elements = array.m_elements;
    elements.reserve(elements.size() + (m_pending - first));
    for (std::size_t i = first; i < m_pending; ++i)
    {
        Value& slot = PendingAt(i);
        elements.push_back(std::move(slot));
        slot.Clear();
    }
    m_pending = first;
}

void ParsingBuilder::FlushPending() noexcept
{
    while (!m_stack.empty())
    {
        const Frame top = m_stack.back();
        m_stack.pop_back();
        if (top.container->m_type != Value::kArray)
            continue;
        try
        {
            MovePendingInto(*top.container, top.firstPending);
        }
        catch (...)
        {
            // Out of memory: what cannot be moved is dropped.
            while (m_pending > top.firstPending)
                PendingAt(--m_pending).Clear();
        }
    }
    m_current = m_target;
}

Value& ParsingBuilder::Undefined()
{
    if (m_current->m_type != Value::kUndefined)
        Fail(kAlreadyAssigned);
    return *m_current;
}

void ParsingBuilder::OnBeginObject()
{
    Value& v = Undefined();
    v.m_type = Value::kObject;
    new (&v.m_members) Value::Members();
    m_stack.push_back(Frame{&v, 0, false, false});
    m_current = &m_placeholder;
}

void ParsingBuilder::OnNextMember()
{
    if (m_stack.empty())
        Fail(kNoObject);
    Frame& top = m_stack.back();
    if (top.container->m_type != Value::kObject)
        Fail(kInternal);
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
    m_stack.push_back(Frame{&v, m_pending, false, false});
    m_current = &PushPending();
}

void ParsingBuilder::OnNextElement()
{
    if (m_stack.empty())
        Fail(kNoArray);
    if (m_stack.back().container->m_type != Value::kArray)
        Fail(kInternal);
    if (AtStreamedElement())
    {
        HandOverElement(); // the next element is read into the same slot
        return;
    }
    m_current = &PushPending();
}

void ParsingBuilder::HandOverElement()
{
    m_elementSink->OnElement(*m_current);
    m_spares.Keep(*m_current);
    ++m_handedOver;
}

void ParsingBuilder::OnEndArray()
{
    EndContainer();
}

void ParsingBuilder::EndContainer()
{
    if (m_stack.empty())
        Fail("stack exhausted");
    const int type = m_current->m_type;
    const Frame top = m_stack.back();
    Value* container = top.container;
    if (container->m_type == Value::kArray)
    {
        if (AtStreamedElement())
        {
            // The one slot holds the last element, or nothing for "[]".
            if (type != Value::kUndefined || m_handedOver > 0)
                HandOverElement();
            m_current->Clear();
            m_pending = top.firstPending;
        }
        // Nothing reported into the only slot: "[]".
        else if (type == Value::kUndefined && m_pending - top.firstPending == 1)
            PendingAt(--m_pending).Clear();
        if (m_spares.HasArrays())
            m_spares.ReserveElements(container->m_elements, m_pending - top.firstPending);
        MovePendingInto(*container, top.firstPending);
    }
    m_stack.pop_back();
    m_current = container;
    if (type == Value::kUndefined)
    {
        // Nothing was reported into the first slot: "{}".
        if (container->m_type == Value::kObject && container->m_members.size() == 1)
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
        Fail(kNoObject);
    Frame& top = m_stack.back();
    if (top.container->m_type != Value::kObject)
        Fail(kInternal);
    if (top.poisoned)
    {
        // The member after a "temporary_key" member: its value cannot be
        // assigned.
        m_current = &m_assigned;
        return;
    }
    const bool isTemporaryKey = m_key == kTemporaryKey;
    if (m_spares.HasNodes())
    {
        EnterMember(top, m_spares.InsertMember(top.container->MembersForInsert(), m_key), isTemporaryKey);
        return;
    }
    auto [it, inserted] = top.container->MembersForInsert().try_emplace(std::move(m_key));
    EnterMember(top, inserted ? &it->second : nullptr, isTemporaryKey);
}

void ParsingBuilder::EnterMember(Frame& top, Value* member, bool isTemporaryKey)
{
    if (member != nullptr)
    {
        m_current = member;
        if (isTemporaryKey)
            top.hasTemporaryKey = true;
    }
    else
    {
        // A repeated key: the first member stays, this value is read and
        // dropped.
        m_current = &m_dropped.emplace_front();
    }
}

void ParsingBuilder::OnBeginString()
{
    Value& v = Undefined();
    v.m_type = Value::kString;
    if (m_spares.HasTexts())
        new (&v.m_text) std::wstring(m_spares.TakeText());
    else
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
        Fail("illegal UTF-32 character");
    text.push_back(static_cast<wchar_t>(c));
}
} // namespace JSON
