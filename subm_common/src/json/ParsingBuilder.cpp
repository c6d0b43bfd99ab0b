#include "json/ParsingBuilder.h"

#include <new>
#include <utility>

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

// Bounds of the storage kept from streamed elements: a few times what the
// largest notification of a batch needs (a device with its lists holds a
// few hundred members), and about a megabyte at most, so that a freak
// element pins no memory beyond the parse.
constexpr std::size_t kSpareNodes = 4096;
// A node whose key holds more room is freed.
constexpr std::size_t kSpareKeyRoom = 64;
constexpr std::size_t kSpareTexts = 4096;
constexpr std::size_t kSpareTextRoom = 64 * 1024;
// Arrays are few per element; a kept one is found by a search for the best
// fit, so their number stays small.
constexpr std::size_t kSpareArrays = 64;
constexpr std::size_t kSpareArrayRoom = 8192;
// A text this short lives inside its value: nothing to keep.
const std::size_t kLocalTextRoom = std::wstring().capacity();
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
    const std::size_t count = m_pending - first;
    if (count != 0 && elements.capacity() == 0 && !m_spares.arrays.empty())
        ReserveElements(elements, count);
    elements.reserve(elements.size() + count);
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
    KeepStorageOf(*m_current);
    ++m_handedOver;
}

void ParsingBuilder::KeepStorageOf(Value& element) noexcept
{
    std::vector<Value>& work = m_spares.work;
    try
    {
        TakeChild(element);
        element.Clear();
        while (!work.empty())
        {
            Value v(std::move(work.back()));
            work.pop_back();
            if (v.m_type == Value::kArray)
            {
                for (Value& e : v.m_elements)
                    TakeChild(e);
                v.m_elements.clear();
                KeepArray(v.m_elements);
                continue;
            }
            Value::Members& members = v.m_members;
            while (!members.empty())
            {
                Value::Members::node_type node = members.extract(members.begin());
                TakeChild(node.mapped());
                node.mapped().Clear();
                if (m_spares.nodes.size() < kSpareNodes && node.key().capacity() <= kSpareKeyRoom)
                    m_spares.nodes.push_back(std::move(node));
            }
        }
    }
    catch (...)
    {
        // Out of memory: what could not be kept is freed.
        work.clear();
        element.Clear();
    }
}

void ParsingBuilder::TakeChild(Value& child)
{
    switch (child.m_type)
    {
    case Value::kString:
        KeepText(child.m_text);
        break;
    case Value::kArray:
        if (child.m_elements.capacity() != 0)
            m_spares.work.push_back(std::move(child));
        break;
    case Value::kObject:
        if (!child.m_members.empty())
            m_spares.work.push_back(std::move(child));
        break;
    default:
        break;
    }
}

void ParsingBuilder::KeepText(std::wstring& text)
{
    const std::size_t room = text.capacity();
    if (room <= kLocalTextRoom || m_spares.texts.size() >= kSpareTexts ||
        m_spares.textRoom + room > kSpareTextRoom)
        return; // freed with its value
    m_spares.texts.push_back(std::move(text));
    m_spares.texts.back().clear();
    m_spares.textRoom += room;
}

void ParsingBuilder::KeepArray(Value::Elements& elements)
{
    const std::size_t room = elements.capacity();
    if (room == 0 || m_spares.arrays.size() >= kSpareArrays || m_spares.arrayRoom + room > kSpareArrayRoom)
        return;
    m_spares.arrays.push_back(std::move(elements));
    m_spares.arrayRoom += room;
}

void ParsingBuilder::ReserveElements(Value::Elements& elements, std::size_t count)
{
    // The smallest kept array that holds `count`; when none does, the
    // array gets fresh room and the kept ones wait for smaller arrays.
    std::vector<Value::Elements>& arrays = m_spares.arrays;
    std::size_t best = arrays.size();
    for (std::size_t i = 0; i < arrays.size(); ++i)
    {
        const std::size_t room = arrays[i].capacity();
        if (room >= count && (best == arrays.size() || room < arrays[best].capacity()))
            best = i;
    }
    if (best == arrays.size())
        return;
    m_spares.arrayRoom -= arrays[best].capacity();
    elements.swap(arrays[best]);
    arrays[best].swap(arrays.back());
    arrays.pop_back();
}

Value* ParsingBuilder::InsertSpareNode(Value::Members& members)
{
    // Objects mostly come in key order: a key after the last member needs
    // no search.
    auto position = members.end();
    if (!members.empty() && Utf16Less::Compare(members.rbegin()->first, m_key) >= 0)
    {
        position = members.lower_bound(m_key);
        if (position != members.end() && Utf16Less::Compare(position->first, m_key) == 0)
            return nullptr;
    }
    Value::Members::node_type node = std::move(m_spares.nodes.back());
    m_spares.nodes.pop_back();
    node.key().swap(m_key);
    return &members.insert(position, std::move(node))->second;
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
    Value::Members& members = top.container->MembersForInsert();
    Value* member = nullptr;
    if (m_spares.nodes.empty())
    {
        auto [it, inserted] = members.try_emplace(std::move(m_key));
        if (inserted)
            member = &it->second;
    }
    else
        member = InsertSpareNode(members);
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
    if (m_spares.texts.empty())
    {
        new (&v.m_text) std::wstring();
        return;
    }
    new (&v.m_text) std::wstring(std::move(m_spares.texts.back()));
    m_spares.texts.pop_back();
    m_spares.textRoom -= v.m_text.capacity();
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
