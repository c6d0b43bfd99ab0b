#pragma once
// A button of a matrix layout and the abonent assigned to it.

#include "entries/EntryBase.h"
#include "uirecords/MatrixLayoutData.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class IcomAbonentEntry;
class MatrixLayoutEntry;
class SlotEntry;

class MatrixButtonEntry : public EntryBase
{
public:
    // An empty button of `layout`.
    MatrixButtonEntry(MatrixLayoutEntry& layout, std::uint64_t index);
    // A button as the server keeps it; links are set by the one who loads it.
    MatrixButtonEntry(MatrixLayoutEntry& layout, const MatrixButtonData& data, std::uint64_t index);
    // A copy of `other` in `layout`, registered with the same live abonent.
    MatrixButtonEntry(MatrixLayoutEntry& layout, const MatrixButtonEntry& other, std::uint64_t index);
    // A button outside any layout entry, filed under `layoutId` with its
    // abonent; it reports no row changes.
    MatrixButtonEntry(std::wstring layoutId, MatrixButtonData data);
    // Leaves the abonent's list of buttons without this one.
    ~MatrixButtonEntry() override;

    EntryLink<MatrixButtonEntry> GetSelfRef() const { return selfRef; }

    // Links the abonent and picks the slot the button addresses: its channel
    // slot with the button's number when there is one, else one of its free
    // slots in an operator connection with the button's free-slot type. A
    // button that still has another abonent leaves it first, so no abonent
    // keeps a button that is not its own.
    void AssignAbonent(AbonentEntry& abonent);
    void SetAbonent(AbonentEntry& abonent) { AssignAbonent(abonent); }
    // Unlinks both sides; the abonent's list is matched by this button's
    // cell, which works also while the button is dying.
    void ClearAbonent();

    // What the button shows (the button table's values).
    // The abonent's channel slot with the button's number; null for a
    // free-slot button, without a live abonent or beyond its channel slots.
    SlotEntry* GetSlot() const;
    // The member behind the slot the button addresses; null when that link
    // is not live.
    IcomAbonentEntry* GetMember() const;
    QString GetAbonentId() const;
    QString GetAbonentTitleOrId() const;
    QString GetAbonentAliasOrTitleOrId() const;
    OrvanelCommon::Ui::ETestMode GetAbonentTestMode() const;
    OrvanelCommon::Ui::DeviceConnectionState GetDeviceConnectionState() const;
    OrvanelCommon::Ui::VuIconValue GetVuIndicator() const;
    // The free-slot type of a free-slot button, else 0.
    OrvanelCommon::Ui::EFreeChannelSlotType GetFreeSlotType() const;
    // The slot number of a channel-slot button, else -1.
    int GetChannelSlotIdx() const;
    QString GetChannelSlotPrefix() const;
    bool IsChannelSlotOccupied() const;
    QString GetMatrixGroupTitle() const;
    // The member's connection id, only for an operator (Admin) connection.
    QString GetMatrixConnectionId() const;
    OrvanelCommon::Ui::IntercomConnectionType GetMatrixConnectionType() const;
    OrvanelCommon::Ui::IntercomRole GetMatrixConnectionRole() const;
    OrvanelCommon::Ui::IntercomOperationMode GetMatrixConnectionOperationMode() const;
    OrvanelCommon::Ui::IntercomConnectionState GetMatrixConnectionState() const;
    bool IsMatrixConnectionBlocked() const;
    bool MatrixConnectionHasReplicationMaster() const;

    // Null for a button made without a layout.
    MatrixLayoutEntry* const layout;
    // The key under which the abonent files the button: the layout's id.
    const std::wstring layoutId;
    const std::uint64_t index;
    MatrixButtonData data;
    EntryLink<AbonentEntry> abonent;
    EntryLink<SlotEntry> channelSlot;
    int rightAdjacentSameGroupCount = 0;

private:
    EntryLink<MatrixButtonEntry> selfRef;
};
} // namespace OrvAdmin::Ui
