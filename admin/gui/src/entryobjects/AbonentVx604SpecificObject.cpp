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

void AbonentVx604SpecificObject::refreshMicBoard(const std::optional<AbonentVx604MicBoardData>& previous)
{
    AbonentVx604SpecificData* board = valid() ? EditBoard() : nullptr;
    if (board == nullptr)
        return;
    using Mic = AbonentVx604MicBoardData;
    const std::optional<Mic>& stored = StoredBoard().micBoard;
    const Mic before = board->micBoard.value_or(Mic{});
    if (!stored || !previous || !board->micBoard)
    {
        board->micBoard = stored;
    }
    else
    {
        Mic& edit = *board->micBoard;
        if (previous->gain != stored->gain)
            edit.gain = stored->gain;
        if (previous->gainAdjustingMode != stored->gainAdjustingMode)
            edit.gainAdjustingMode = stored->gainAdjustingMode;
        if (previous->gpoList != stored->gpoList)
            edit.gpoList = stored->gpoList;
    }
    const Mic after = board->micBoard.value_or(Mic{});
    if (after.gain != before.gain)
        MicMemberRefreshed(MicMember::Gain);
    if (after.gainAdjustingMode != before.gainAdjustingMode)
        MicMemberRefreshed(MicMember::GainAdjustingMode);
    if (after.gpoList != before.gpoList)
        MicMemberRefreshed(MicMember::GpoList);
}

void AbonentVx604SpecificObject::MicMemberRefreshed(MicMember) {}
} // namespace OrvAdmin::Ui
