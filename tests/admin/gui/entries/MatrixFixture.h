#pragma once
// Abonents, connections and a layout for the matrix button tests, linked as
// the data manager links them, and an owner that records the rows the
// buttons report as changed.

#include "EntryHarness.h"

#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"

#include <QtCore/QStringList>

#include <memory>

namespace entrytest
{
class RowReports : public IMatrixLayoutOwner
{
public:
    void AbonentRowChanged(const AbonentEntry& abonent) override { rows << "abonent " + abonent.data.abonentId; }
    void SlotRowChanged(const SlotEntry& slot) override { rows << "slot " + slot.GetId(); }

    QStringList rows;
};

// Abonent A (desktop, 4 channel slots, 4 free slots) and B (1 free slot).
// Operator connection "adm" (group): A on free slot 0 (Permanent), on free
// slot 1 (Temporary) and on free slot 3 (Permanent). Intercom connection
// "icom": A on free slot 2 (Permanent) with B. Operator connection "ch":
// A on channel slot 1 as Master with B. Channel slot 0 has no connection.
// Layout "L" reports to `reports`.
class MatrixFixture
{
public:
    MatrixFixture()
    {
        devA = std::make_unique<DeviceEntry>(MakeDesktop("DA", 2, 2), DeviceStateData{}, 0);
        devB = std::make_unique<DeviceEntry>(MakeDevice("DB", UiEnums::DeviceType::None), DeviceStateData{}, 1);
        a = &AddAbonent(*devA, "A");
        b = &AddAbonent(*devB, "B");
        for (int n = 0; n < 4; ++n)
            AddFreeSlot(*a);
        AddFreeSlot(*b);

        using UiEnums::IntercomCommutationType;
        using UiEnums::IntercomConnectionType;
        adm = std::make_unique<IcomConnectionEntry>(
            MakeConnection("adm", IntercomConnectionType::GroupConnection, IntercomCommutationType::Admin));
        OnFree(*adm, 0, UiEnums::EFreeChannelSlotType::Permanent);
        OnFree(*adm, 1, UiEnums::EFreeChannelSlotType::Temporary);
        OnFree(*adm, 3, UiEnums::EFreeChannelSlotType::Permanent);
        icom = std::make_unique<IcomConnectionEntry>(
            MakeConnection("icom", IntercomConnectionType::PartnerConnection, IntercomCommutationType::Intercom));
        OnFree(*icom, 2, UiEnums::EFreeChannelSlotType::Permanent);
        Place(b->freeSlots[0].ioNode, AddMember(*icom, *b));
        ch = std::make_unique<IcomConnectionEntry>(
            MakeConnection("ch", IntercomConnectionType::PartnerConnection, IntercomCommutationType::Admin));
        IcomAbonentEntry& master = AddMember(*ch, *a);
        master.data.slotNumbers = {1};
        master.data.role = UiEnums::IntercomRole::Master;
        master.channelLink->data.operationMode = UiEnums::IntercomOperationMode::ListenDialog;
        master.channelLink->data.connectState = UiEnums::IntercomConnectionState::Dialog;
        Place(a->channelSlots[1].ioNode, master);
        AddMember(*ch, *b);

        layout = std::make_unique<MatrixLayoutEntry>(&reports);
        layout->id = "L";
    }

    // A's member on its free slot `n`, of a free-slot type.
    IcomAbonentEntry& OnFree(IcomConnectionEntry& connection, std::size_t n, UiEnums::EFreeChannelSlotType type)
    {
        IcomAbonentEntry& member = AddMember(connection, *a);
        member.data.freeChannelSlotType = type;
        Place(a->freeSlots[n].ioNode, member);
        return member;
    }

    MatrixButtonEntry& AddButton(MatrixButtonData::Slot slot)
    {
        return layout->buttons.emplace_back(*layout, MatrixButtonData({}, slot), layout->buttons.size());
    }

    RowReports reports;
    std::unique_ptr<DeviceEntry> devA, devB;
    std::unique_ptr<IcomConnectionEntry> adm, icom, ch;
    std::unique_ptr<MatrixLayoutEntry> layout;
    AbonentEntry* a = nullptr;
    AbonentEntry* b = nullptr;
};

// A link that is still set but reaches nothing.
template <class T> bool IsSetButDead(const EntryLink<T>& link) { return link != nullptr && *link == nullptr; }
} // namespace entrytest
