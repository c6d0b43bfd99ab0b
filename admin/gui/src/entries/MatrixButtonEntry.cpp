#include "entries/MatrixButtonEntry.h"

#include "entries/AbonentEntry.h"

#include <utility>

namespace OrvAdmin::Ui
{
MatrixButtonEntry::MatrixButtonEntry(std::wstring layout, MatrixButtonData record)
    : EntryBase(EntryType::MatrixButton), layoutId(std::move(layout)), data(std::move(record)),
      selfRef(MakeSelfRef(this))
{
}

MatrixButtonEntry::~MatrixButtonEntry()
{
    ResetCell(selfRef);
    ClearAbonent();
}

void MatrixButtonEntry::SetAbonent(AbonentEntry& target)
{
    ClearAbonent();
    abonent = target.GetSelfRef();
    target.matrixButtons[layoutId].push_back(selfRef);
}

void MatrixButtonEntry::ClearAbonent()
{
    if (AbonentEntry* owner = LinkedEntry(abonent))
    {
        const auto found = owner->matrixButtons.find(layoutId);
        if (found != owner->matrixButtons.end())
        {
            std::erase(found->second, selfRef);
            if (found->second.empty())
                owner->matrixButtons.erase(found);
        }
    }
    abonent.reset();
}
} // namespace OrvAdmin::Ui
