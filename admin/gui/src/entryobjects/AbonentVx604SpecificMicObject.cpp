#include "entryobjects/AbonentVx604SpecificMicObject.h"

#include "entryobjects/AbonentSpecificBlock.h"

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using Self = AbonentVx604SpecificMicObject;
using Mic = AbonentVx604MicBoardData;

const Mic& MicOrEmpty(const AbonentVx604SpecificData& board)
{
    static const Mic kAbsent{};
    return board.micBoard ? *board.micBoard : kAbsent;
}
} // namespace

AbonentVx604SpecificMicObject::AbonentVx604SpecificMicObject(IUiDataEditor& editor, AbonentEntry& entry)
    : AbonentVx604SpecificObject(editor, entry)
{
}

Mic* AbonentVx604SpecificMicObject::EditMic()
{
    AbonentVx604SpecificData* board = EditBoard();
    return board != nullptr && board->micBoard ? &*board->micBoard : nullptr;
}

const Mic& AbonentVx604SpecificMicObject::EditMicView() const
{
    return MicOrEmpty(EditBoardView());
}

const Mic& AbonentVx604SpecificMicObject::StoredMic() const
{
    return MicOrEmpty(StoredBoard());
}

int AbonentVx604SpecificMicObject::gain() const
{
    return EditMicView().gain;
}

OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode AbonentVx604SpecificMicObject::gainAdjustingMode() const
{
    return EditMicView().gainAdjustingMode;
}

bool AbonentVx604SpecificMicObject::phantomPower() const
{
    const std::vector<std::uint32_t>& gpo = EditMicView().gpoList;
    return gpo.size() > kPhantomPowerGpo && gpo[kPhantomPowerGpo] != 0;
}

void AbonentVx604SpecificMicObject::setGain(int gain)
{
    detail::SetAbonentBlockMember(*this, EditMic(), &Mic::gain, static_cast<std::int32_t>(gain), &Self::gainChanged);
}

void AbonentVx604SpecificMicObject::setGainAdjustingMode(OrvanelCommon::Ui::Vx604MicBoardGainAdjustingMode mode)
{
    detail::SetAbonentBlockMember(*this, EditMic(), &Mic::gainAdjustingMode, mode, &Self::gainAdjustingModeChanged);
}

void AbonentVx604SpecificMicObject::setPhantomPower(bool on)
{
    Mic* mic = EditMic();
    if (mic == nullptr || mic->gpoList.size() <= kPhantomPowerGpo || phantomPower() == on)
        return;
    std::vector<std::uint32_t> gpo = mic->gpoList;
    gpo[kPhantomPowerGpo] = on ? 1u : 0u;
    detail::SetAbonentBlockMember(*this, mic, &Mic::gpoList, gpo, &Self::phantomPowerChanged);
}

bool AbonentVx604SpecificMicObject::fillChangeRequest(RestApi::Abonent& request)
{
    checkModified();
    return AbonentVx604SpecificObject::fillChangeRequest(request);
}

void AbonentVx604SpecificMicObject::MicMemberRefreshed(MicMember member)
{
    switch (member)
    {
    case MicMember::Gain:
        Q_EMIT gainChanged();
        break;
    case MicMember::GainAdjustingMode:
        Q_EMIT gainAdjustingModeChanged();
        break;
    case MicMember::GpoList:
        Q_EMIT phantomPowerChanged();
        break;
    }
}

void AbonentVx604SpecificMicObject::resetChanges()
{
    if (!ResetSettings())
        return;
    RestoreBoardType();
    Mic* mic = EditMic();
    const Mic& stored = StoredMic();
    detail::RestoreAbonentBlockMember(*this, mic, &Mic::gain, stored, &Self::gainChanged);
    detail::RestoreAbonentBlockMember(*this, mic, &Mic::gainAdjustingMode, stored, &Self::gainAdjustingModeChanged);
    detail::RestoreAbonentBlockMember(*this, mic, &Mic::gpoList, stored, &Self::phantomPowerChanged);
}
} // namespace OrvAdmin::Ui
