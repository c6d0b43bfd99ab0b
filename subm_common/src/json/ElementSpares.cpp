#include "json/ElementSpares.h"

#include <utility>

namespace JSON
{
namespace detail
{
namespace
{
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

std::wstring ElementSpares::TakeText()
{
    std::wstring text(std::move(m_texts.back()));
    m_texts.pop_back();
    m_textRoom -= text.capacity();
    return text;
}

void ElementSpares::Keep(Value& element) noexcept
{
    std::vector<Value>& work = m_work;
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
                if (m_nodes.size() < kSpareNodes && node.key().capacity() <= kSpareKeyRoom)
                    m_nodes.push_back(std::move(node));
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

void ElementSpares::TakeChild(Value& child)
{
    switch (child.m_type)
    {
    case Value::kString:
        KeepText(child.m_text);
        break;
    case Value::kArray:
        if (child.m_elements.capacity() != 0)
            m_work.push_back(std::move(child));
        break;
    case Value::kObject:
        if (!child.m_members.empty())
            m_work.push_back(std::move(child));
        break;
    default:
        break;
    }
}

void ElementSpares::KeepText(std::wstring& text)
{
    const std::size_t room = text.capacity();
    if (room <= kLocalTextRoom || m_texts.size() >= kSpareTexts ||
        m_textRoom + room > kSpareTextRoom)
        return; // freed with its value
    m_texts.push_back(std::move(text));
    m_texts.back().clear();
    m_textRoom += room;
}

void ElementSpares::KeepArray(Value::Elements& elements)
{
    const std::size_t room = elements.capacity();
    if (room == 0 || m_arrays.size() >= kSpareArrays || m_arrayRoom + room > kSpareArrayRoom)
        return;
    m_arrays.push_back(std::move(elements));
    m_arrayRoom += room;
}

void ElementSpares::ReserveElements(Value::Elements& elements, std::size_t count)
{
    // The smallest kept array that holds `count`; when none does, the
    // array gets fresh room and the kept ones wait for smaller arrays.
    if (count == 0 || elements.capacity() != 0)
        return;
    std::vector<Value::Elements>& arrays = m_arrays;
    std::size_t best = arrays.size();
    for (std::size_t i = 0; i < arrays.size(); ++i)
    {
        const std::size_t room = arrays[i].capacity();
        if (room >= count && (best == arrays.size() || room < arrays[best].capacity()))
            best = i;
    }
    if (best == arrays.size())
        return;
    m_arrayRoom -= arrays[best].capacity();
    elements.swap(arrays[best]);
    arrays[best].swap(arrays.back());
    arrays.pop_back();
}

Value* ElementSpares::InsertMember(Value::Members& members, std::wstring& key)
{
    // Objects mostly come in key order: a key after the last member needs
    // no search.
    auto position = members.end();
    if (!members.empty() && Utf16Less::Compare(members.rbegin()->first, key) >= 0)
    {
        position = members.lower_bound(key);
        if (position != members.end() && Utf16Less::Compare(position->first, key) == 0)
            return nullptr;
    }
    Value::Members::node_type node = std::move(m_nodes.back());
    m_nodes.pop_back();
    node.key().swap(key);
    return &members.insert(position, std::move(node))->second;
}
} // namespace detail
} // namespace JSON
