#pragma once
// The object of a channel of a VX-604 or VX-607 gateway board: the board's
// type, read from the abonent's block.

#include "entryobjects/AbonentObject.h"

namespace OrvAdmin::Ui
{
struct AbonentVx604SpecificData;

class AbonentVx604SpecificObject : public AbonentObject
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
};
} // namespace OrvAdmin::Ui
