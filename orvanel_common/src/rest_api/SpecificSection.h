#pragma once
// The machinery shared by the kind-specific sections of the device and the
// abonent records: a variant whose alternative is named on the wire by one
// member key, read from the first key present in the record's order and
// written as exactly that key. Included by the section sources only.

#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

#include "json/JsonValue.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"

namespace RestApi::detail
{
template <class Variant> using SectionReader = void (*)(const JSON::Value&, Variant&);

// Selects the alternative of the first key of `order` that the record has
// and lets its reader fill it; alternative 0 when none is present. A record
// that is not an object raises JSON::Exception (FindItem refuses it).
template <class Variant, std::size_t N, std::size_t M>
void ReadSpecificSection(const JSON::Value& record, const std::array<const wchar_t*, N>& keys,
                         const std::array<std::size_t, M>& order,
                         const std::array<SectionReader<Variant>, N>& readers, Variant& section)
{
    for (const std::size_t index : order)
    {
        const JSON::Value* member = record.FindItem(keys[index]);
        if (member != nullptr)
        {
            readers[index](*member, section);
            return;
        }
    }
    section.template emplace<0>();
}

// Writes the member of the held alternative: nothing for alternative 0,
// {} for the alternatives without data (`Empty`), the alternative's own
// table writer otherwise. A valueless variant raises std::bad_variant_access
// on the wire and is left out of the log form; it writes nothing. One member
// under a key of its own: the record's text writer places it by that key.
template <class Empty, class Variant, std::size_t N>
void WriteSpecificSection(MemberSink& out, const std::array<const wchar_t*, N>& keys, const Variant& section,
                          WritePurpose purpose)
{
    if (section.valueless_by_exception())
    {
        if (purpose == WritePurpose::Log)
            return;
        throw std::bad_variant_access();
    }
    if (section.index() == 0)
        return;
    out.Key(keys[section.index()]);
    std::visit(
        [&out, purpose](const auto& alternative)
        {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, Empty>)
            {
                out.BeginObject();
                out.EndObject();
            }
            else if constexpr (!std::is_same_v<T, std::monostate>)
                out.Record(alternative, purpose);
        },
        section);
}
} // namespace RestApi::detail
