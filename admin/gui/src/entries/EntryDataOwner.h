#pragma once
// The walk of an item-model role up the entry tree: a role an entry does
// not answer is its owner's, while levels are left.

#include <QtCore/QVariant>

namespace OrvAdmin::Ui
{
class IntercomBaseEntry;

namespace detail
{
// The owner's answer with one level less; empty without owner or levels.
QVariant AskOwner(const IntercomBaseEntry* owner, unsigned int role, unsigned int levelsUp, bool asText);
} // namespace detail
} // namespace OrvAdmin::Ui
