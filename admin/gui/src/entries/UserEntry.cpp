/*
 * Builds a user row, moving the record in to spare a copy.
 */
#include "entries/UserEntry.h"

#include <utility>

namespace OrvAdmin::Ui
{
UserEntry::UserEntry(UserData record, std::uint64_t position)
    : EntryBase(EntryType::UserInfo), data(std::move(record)), index(position)
{
}
} // namespace OrvAdmin::Ui
