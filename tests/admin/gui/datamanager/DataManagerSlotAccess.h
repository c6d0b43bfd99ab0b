#pragma once
// The data manager's member placement steps, reached by the tests as the
// connection handlers reach them.

#include "datamanager/IntercomDataManager.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace OrvAdmin::Ui
{
// The manager's placement steps, reached as the connection handlers reach
// them.
class SlotPlacementTestAccess
{
public:
    explicit SlotPlacementTestAccess(IntercomDataManager& manager) : m(manager) {}

    IcomAbonentEntry& Add(const RestApi::OrvIntercomConnection::AbonentInfo& record, IcomConnectionEntry& connection,
                          AbonentEntry& abonent, bool notify)
    {
        return m.OnIcomAbonentAdded(record, connection, abonent, notify);
    }
    SlotEntry* GetChannelSlot(AbonentEntry& abonent, std::uint64_t number) { return m.GetChannelSlot(abonent, number); }
    void Remove(IcomAbonentEntry& member) { m.RemoveIcomAbonentSlots(member); }
    void RemoveRange(AbonentEntry& abonent, std::uint64_t first, std::uint64_t last)
    {
        m.RemoveChannelSlotRange(abonent, first, last);
    }
    void ResetVx616SRows(AbonentEntry& abonent) { m.ResetVx616SAbonentRows(abonent); }
    void UpdateSelectorLayouts(AbonentEntry* abonent, IcomConnectionEntry& connection, bool notify)
    {
        m.UpdateSelectorLayouts(abonent, connection, notify);
    }
    std::vector<MatrixButtonEntry*> Buttons(const SlotEntry& slot)
    {
        std::vector<MatrixButtonEntry*> found;
        m.EnumerateSlotMatrixButtons(slot, [&](MatrixButtonEntry& button) { found.push_back(&button); });
        return found;
    }
    // A connection in the manager's lists, without members (and without
    // rows: the connection tree's tester must not watch).
    IcomConnectionEntry& AddConnection(const QString& id)
    {
        IcomConnectionData data;
        data.connectionId = id;
        IcomConnectionEntry& connection = m.m_connections.try_emplace(id, std::move(data)).first->second;
        connection.index = m.m_connectionList.size();
        m.m_connectionList.push_back(&connection);
        return connection;
    }
    // A member on channel slots of an I/O mode, or (no numbers) on a free slot
    // of the type.
    static RestApi::OrvIntercomConnection::AbonentInfo
    MemberRecord(const char* abonentId, std::vector<std::uint32_t> numbers,
                 OrvanelCommon::IntercomIoMode mode = OrvanelCommon::IntercomIoMode::Io,
                 std::optional<OrvanelCommon::FreeChannelSlotType> freeType = std::nullopt)
    {
        RestApi::OrvIntercomConnection::AbonentInfo record;
        record.abonentId = QtCommon::ToStdWString(QString::fromLatin1(abonentId));
        record.type = OrvanelCommon::AbonentType::Abonent;
        record.ioMode = mode;
        if (!numbers.empty())
            record.slot = OrvanelCommon::SlotAssignment::FromSlotList(numbers);
        else if (freeType)
            record.slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(*freeType);
        return record;
    }
    static constexpr std::uint64_t kMaxPages = IntercomDataManager::kMaxChannelSlotPages;

private:
    IntercomDataManager& m;
};
} // namespace OrvAdmin::Ui
