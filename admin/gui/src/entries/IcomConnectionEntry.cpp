/*
 * Takes over the connection's record; the member list starts empty and `index` at 0.
 */
#include "entries/IcomConnectionEntry.h"

#include <utility>

namespace OrvAdmin::Ui
{
IcomConnectionEntry::IcomConnectionEntry(IcomConnectionData record)
    : IntercomBaseEntry(EntryType::IcomConnection), data(std::move(record))
{
}
} // namespace OrvAdmin::Ui
