/*
 * Carries a matrix layout between the REST record and the entry that the interface edits, and
 * copies an edited layout into a new entry. Reading a record fills the sizes, flags and ids but no
 * buttons, while writing one sends the buttons as well. Sizes are unsigned in the entry and signed
 * in the record, so both directions convert them. The position `index` is given by the caller and
 * is not written back.
 */
#include "entries/MatrixLayoutEntry.h"

#include "rest_api/Layout.h"
#include "uirecords/MatrixLayoutData.h"

namespace OrvAdmin::Ui
{
namespace
{
// The server sends the sizes as signed numbers; one below zero is no size.
std::uint64_t SizeFromRest(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }
} // namespace

MatrixLayoutEntry::MatrixLayoutEntry(IMatrixLayoutOwner* layoutOwner)
    : EntryBase(EntryType::MatrixLayout), owner(layoutOwner)
{
}

MatrixLayoutEntry::MatrixLayoutEntry(IMatrixLayoutOwner* layoutOwner, const RestApi::Layout& record,
                                     std::uint64_t position)
    : EntryBase(EntryType::MatrixLayout),
      owner(layoutOwner),
      index(position),
      btnFieldColumns(SizeFromRest(record.BtnFieldColumns)),
      btnFieldRows(SizeFromRest(record.BtnFieldRows)),
      vuAbonentIds(record.VuAbonentIds),
      vuFieldColumns(SizeFromRest(record.VuFieldColumns)),
      vuFieldRows(SizeFromRest(record.VuFieldRows)),
      vuFieldTotal(SizeFromRest(record.VuFieldTotal)),
      enableButtonField(record.EnableButtonField),
      enableControlField(record.EnableControlField),
      canControlEdit(record.CanControlEdit),
      controlFieldMode(static_cast<int>(record.ControlFieldMode)),
      controlFieldName(record.ControlFieldName)
{
    // The id and the title come out of one converted info record, so they are set here and not in
    // the initialiser list.
    const MatrixLayoutInfoData info(record.Info);
    id = info.id;
    title = info.title;
}

MatrixLayoutEntry::MatrixLayoutEntry(IMatrixLayoutOwner* layoutOwner, const MatrixLayoutEntry& edited,
                                     std::uint64_t position)
    : EntryBase(EntryType::MatrixLayout),
      owner(layoutOwner),
      index(position),
      id(edited.id),
      title(edited.title),
      btnFieldColumns(edited.btnFieldColumns),
      btnFieldRows(edited.btnFieldRows),
      vuAbonentIds(edited.vuAbonentIds),
      vuFieldColumns(edited.vuFieldColumns),
      vuFieldRows(edited.vuFieldRows),
      vuFieldTotal(edited.vuFieldTotal),
      enableButtonField(edited.enableButtonField),
      enableControlField(edited.enableControlField),
      canControlEdit(edited.canControlEdit),
      controlFieldMode(edited.controlFieldMode),
      controlFieldName(edited.controlFieldName)
{
    // Each button is built again over this layout, since a plain copy of the container would not
    // hand the buttons their new parent. The current size is the position of the next button: 0,
    // then 1, and so on.
    for (const MatrixButtonEntry& button : edited.buttons)
        buttons.emplace_back(*this, button, buttons.size());
    // Must follow the loop: a count depends on the neighbours to the right and on the column
    // count.
    UpdateRightAdjacentCounts();
}

void MatrixLayoutEntry::FillRestLayout(RestApi::Layout& record) const
{
    // The info part is built the opposite way to the record constructor: the id and title go into
    // the helper, which writes them to the record.
    MatrixLayoutInfoData info;
    info.id = id;
    info.title = title;
    info.ToRest(record.Info);
    record.BtnFieldColumns = static_cast<std::int64_t>(btnFieldColumns);
    record.BtnFieldRows = static_cast<std::int64_t>(btnFieldRows);
    record.VuAbonentIds = vuAbonentIds;
    record.VuFieldColumns = static_cast<std::int64_t>(vuFieldColumns);
    record.VuFieldRows = static_cast<std::int64_t>(vuFieldRows);
    record.VuFieldTotal = static_cast<std::int64_t>(vuFieldTotal);
    record.EnableButtonField = enableButtonField;
    record.EnableControlField = enableControlField;
    record.CanControlEdit = canControlEdit;
    // The entry keeps the mode as an int; the record wants the enum back.
    record.ControlFieldMode = static_cast<OrvanelCommon::ControlFieldMode>(controlFieldMode);
    record.ControlFieldName = controlFieldName;
    // The request's list is replaced: a button appended to one the caller
    // already held would shift every button after it.
    record.Buttons.clear();
    // The final size is known, so the list grows once and the references from `emplace_back` are
    // filled without moving earlier buttons.
    record.Buttons.reserve(buttons.size());
    for (const MatrixButtonEntry& button : buttons)
        button.data.ToRest(record.Buttons.emplace_back());
}
} // namespace OrvAdmin::Ui
