#include "entryobjects/AbonentVx604SpecificObject.h"

#include "entryobjects/AbonentSpecificBlock.h"

namespace OrvAdmin::Ui
{
AbonentVx604SpecificObject::AbonentVx604SpecificObject(IUiDataEditor& editor, AbonentEntry& entry)
    : AbonentObject(editor, entry)
{
}

AbonentVx604SpecificData* AbonentVx604SpecificObject::EditBoard()
{
    return detail::FindAbonentBlock<kAbonentVx604Specific>(buffer());
}

const AbonentVx604SpecificData& AbonentVx604SpecificObject::EditBoardView() const
{
    return detail::AbonentBlockOrEmpty<kAbonentVx604Specific>(&buffer());
}

const AbonentVx604SpecificData& AbonentVx604SpecificObject::StoredBoard() const
{
    return detail::AbonentBlockOrEmpty<kAbonentVx604Specific>(valid() ? &entryData() : nullptr);
}

OrvanelCommon::Ui::Vx604BoardType AbonentVx604SpecificObject::boardType() const
{
    return EditBoardView().boardType;
}

void AbonentVx604SpecificObject::RestoreBoardType()
{
    detail::RestoreAbonentBlockMember(*this, EditBoard(), &AbonentVx604SpecificData::boardType, StoredBoard(),
                                      &AbonentVx604SpecificObject::boardTypeChanged);
}

void AbonentVx604SpecificObject::resetChanges()
{
    if (ResetSettings())
        RestoreBoardType();
}

void AbonentVx604SpecificObject::refreshBoardType()
{
    if (valid())
        RestoreBoardType();
}
} // namespace OrvAdmin::Ui
