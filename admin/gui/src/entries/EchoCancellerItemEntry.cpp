#include "entries/EchoCancellerItemEntry.h"

#include <utility>

namespace OrvAdmin::Ui
{
EchoCancellerItemEntry::EchoCancellerItemEntry(const EchoCancellerItemData::RestItem& record, void* context)
    : EchoCancellerItemEntry(EchoCancellerItemData(record), context)
{
}

EchoCancellerItemEntry::EchoCancellerItemEntry(EchoCancellerItemData record, void* context)
    : EntryBase(EntryType::EchoCancellerItem), data(std::move(record)), owner(context)
{
}
} // namespace OrvAdmin::Ui
