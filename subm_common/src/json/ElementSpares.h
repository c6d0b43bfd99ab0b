#pragma once
// The storage of streamed list elements, kept to build the next elements
// (ParsingBuilder::StreamElements): what a sink leaves of an element is
// taken apart into member nodes (their keys keep their room), texts and
// element arrays with their room, and the builder takes them back for the
// next elements instead of allocating. After the first few elements of a
// list an element then costs no allocation, and its storage is still in the
// cache. Each kind is bounded in count, and keys, texts and arrays in the
// room they hold (about a megabyte at most, a few times what a large
// notification needs); what goes beyond is freed as it comes.
//
// Its own unit, apart from the builder's: compiled there, it took the unit's
// inlining room, and the whole-document parse (which keeps nothing) lost the
// inlining of its member and element insertion (2 % more instructions).

#include <cstddef>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace JSON
{
namespace detail
{
class ElementSpares
{
public:
    bool HasNodes() const noexcept { return !m_nodes.empty(); }
    bool HasTexts() const noexcept { return !m_texts.empty(); }
    bool HasArrays() const noexcept { return !m_arrays.empty(); }

    // Takes `element` apart into the spares and leaves it undefined.
    void Keep(Value& element) noexcept;
    // The new member `key` of `members` in a kept node (`key` takes the
    // node's old room in exchange); null when the key is there already.
    // Needs HasNodes().
    Value* InsertMember(Value::Members& members, std::wstring& key);
    // An empty text with the room of a kept one. Needs HasTexts().
    std::wstring TakeText();
    // Room for `count` elements in `elements` from a kept array, when one
    // fits and `elements` has no room yet.
    void ReserveElements(Value::Elements& elements, std::size_t count);

private:
    // One child of a value being taken apart: its text is kept, a container
    // goes on the work list; the child keeps its type with an empty payload.
    void TakeChild(Value& child);
    void KeepText(std::wstring& text);
    void KeepArray(Value::Elements& elements);

    std::vector<Value::Members::node_type> m_nodes;
    std::vector<std::wstring> m_texts;
    std::vector<Value::Elements> m_arrays;
    // Characters held by m_texts, elements held by m_arrays.
    std::size_t m_textRoom = 0;
    std::size_t m_arrayRoom = 0;
    // The values being taken apart, without recursion.
    std::vector<Value> m_work;
};
} // namespace detail
} // namespace JSON
