#pragma once
// One pair of the interchannel echo canceller, a row of its table.

#include "entries/EntryBase.h"
#include "uirecords/EchoCancellerItemData.h"

namespace OrvAdmin::Ui
{
class EchoCancellerItemEntry : public EntryBase
{
public:
    // `owner` is the table's own context; the entry only hands it back.
    EchoCancellerItemEntry(const EchoCancellerItemData::RestItem& record, void* owner);
    EchoCancellerItemEntry(EchoCancellerItemData data, void* owner);

    EchoCancellerItemData data;
    void* const owner;
};
} // namespace OrvAdmin::Ui
