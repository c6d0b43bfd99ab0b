#pragma once
// The object of a channel of a VX-604 or VX-607 gateway board: the board's
// type, read from the abonent's block.

#include "entryobjects/AbonentObject.h"
#include "uirecords/AbonentSpecificData.h"

#include <optional>

namespace OrvAdmin::Ui
{
struct AbonentVx604SpecificData;

class AbonentVx604SpecificObject : public OrvAdmin::Ui::AbonentObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::Vx604BoardType boardType READ boardType NOTIFY boardTypeChanged)

public:
    AbonentVx604SpecificObject(IUiDataEditor& editor, AbonentEntry& entry);

    // The common settings, then the board type.
    Q_INVOKABLE void resetChanges() override;

    OrvanelCommon::Ui::Vx604BoardType boardType() const;

    // The data manager's refresh; nothing while not valid.
    void refreshBoardType();
    // The data manager's refresh after the entry's microphone block changed
    // from `previous`: only the members that changed are taken, so edits of
    // the others stay; a block that came or went is taken whole. Nothing
    // while not valid; the data manager runs `checkModified` afterwards.
    void refreshMicBoard(const std::optional<AbonentVx604MicBoardData>& previous);

Q_SIGNALS:
    void boardTypeChanged();

protected:
    // The board block of the buffer (null without one) and of the entry
    // (empty without one or while not valid).
    AbonentVx604SpecificData* EditBoard();
    const AbonentVx604SpecificData& EditBoardView() const;
    const AbonentVx604SpecificData& StoredBoard() const;
    // The board type back from the entry.
    void RestoreBoardType();

    // The microphone members a refresh rewrote in the buffer; the
    // microphone object signals them, this class shows none.
    enum class MicMember
    {
        Gain,
        GainAdjustingMode,
        GpoList,
    };
    virtual void MicMemberRefreshed(MicMember member);
};
} // namespace OrvAdmin::Ui
