#pragma once
// A matrix layout of an operator panel: the button field with its buttons,
// the level-meter field and the control field.

#include "entries/EntryBase.h"
#include "entries/MatrixButtonEntry.h"

#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace RestApi
{
struct Layout;
}

namespace OrvAdmin::Ui
{
class AbonentEntry;
class SlotEntry;

// What the buttons of a layout report to the one that keeps the layouts
// (the data manager): rows of the device tree whose shown values changed
// because a button was assigned or cleared.
class IMatrixLayoutOwner
{
public:
    virtual ~IMatrixLayoutOwner() = default;
    virtual void AbonentRowChanged(const AbonentEntry& abonent) = 0;
    virtual void SlotRowChanged(const SlotEntry& slot) = 0;
};

class MatrixLayoutEntry : public EntryBase
{
public:
    // An empty layout. `owner` may be null: nothing is reported then.
    explicit MatrixLayoutEntry(IMatrixLayoutOwner* owner);
    // A layout as the server keeps it, without buttons: the loader adds them.
    MatrixLayoutEntry(IMatrixLayoutOwner* owner, const RestApi::Layout& record, std::uint64_t index);
    // A copy of an edited layout with copies of its buttons, their
    // same-group counts computed.
    MatrixLayoutEntry(IMatrixLayoutOwner* owner, const MatrixLayoutEntry& edited, std::uint64_t index);

    // Writes the whole layout into a create or change request; the request's
    // level-field ids and buttons are replaced.
    void FillRestLayout(RestApi::Layout& record) const;

    // Layout operations.
    // The values of a new layout; buttons already present stay.
    void SetDefaults();
    // Appends empty buttons until the layout holds at least `count`.
    void EnsureButtons(std::uint64_t count);
    // Recomputes, for every button, how many buttons directly to its right
    // in the same row show the same matrix group (the same group id: two
    // groups of one name are two runs).
    void UpdateRightAdjacentCounts();
    // Same id, grid, and buttons with the same abonent id, slot and abonent
    // entry; the title, level field and control field are not compared.
    bool operator==(const MatrixLayoutEntry& other) const;

    IMatrixLayoutOwner* const owner;
    std::uint64_t index = 0;
    QString id;
    QString title;
    std::uint64_t btnFieldColumns = 0;
    std::uint64_t btnFieldRows = 0;
    // Row by row: button i lies in row i / btnFieldColumns.
    boost::container::stable_vector<MatrixButtonEntry> buttons;
    std::vector<std::wstring> vuAbonentIds;
    std::uint64_t vuFieldColumns = 0;
    std::uint64_t vuFieldRows = 0;
    std::uint64_t vuFieldTotal = 0;
    bool enableButtonField = true;
    bool enableControlField = true;
    bool canControlEdit = true;
    int controlFieldMode = 0;
    std::wstring controlFieldName;
};
} // namespace OrvAdmin::Ui
