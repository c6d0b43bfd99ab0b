#pragma once
// The special abilities of an abonent's connection key, as two menus of
// abilities; on the wire an array of two arrays of ability texts.

#include <array>
#include <set>

#include "intercom/IntercomMemberTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
class MemberSink;
}

namespace OrvanelCommon
{
using SpecialAbilitySet = std::set<EConnectionSpecialAbility>;
using SpecialAbilityMenus = std::array<SpecialAbilitySet, 2>;

// Adds the abilities of the first two inner arrays to the menus; texts
// without a row, the empty text and values that are not texts are skipped,
// and a member that is not an array adds nothing.
void ReadSpecialAbilityMenus(const JSON::Value& member, SpecialAbilityMenus& menus);
// Writes the menus as an array of two arrays (after the caller's key), each
// in ascending order; an empty menu is written as [""], which a reader skips.
void WriteSpecialAbilityMenus(RestApi::MemberSink& out, const SpecialAbilityMenus& menus);
} // namespace OrvanelCommon
