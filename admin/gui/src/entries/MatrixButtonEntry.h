#pragma once
// A button of a matrix layout and the abonent assigned to it.

#include "entries/EntryBase.h"
#include "uirecords/MatrixLayoutData.h"

#include <string>

namespace OrvAdmin::Ui
{
class AbonentEntry;

class MatrixButtonEntry : public EntryBase
{
public:
    MatrixButtonEntry(std::wstring layoutId, MatrixButtonData data);
    // Leaves the abonent's list of buttons without this one.
    ~MatrixButtonEntry() override;

    EntryLink<MatrixButtonEntry> GetSelfRef() const { return selfRef; }

    void SetAbonent(AbonentEntry& abonent);
    // Unlinks both sides; the abonent's list is matched by this button's
    // cell, which works also while the button is dying.
    void ClearAbonent();

    const std::wstring layoutId;
    MatrixButtonData data;
    EntryLink<AbonentEntry> abonent;

private:
    EntryLink<MatrixButtonEntry> selfRef;
};
} // namespace OrvAdmin::Ui
