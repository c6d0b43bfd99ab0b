// Connection change records rebuilt from the entries: the server takes a
// connection change as a whole record, and the entries keep no REST records.

#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// Identity and, per member in order, an appended record with the member's
// abonent id and type, and its slot when `withSlots`. The list is appended
// to; callers pass an empty record.
void FillIds(const IcomConnectionEntry& connection, RestApi::OrvIntercomConnection& record, bool withSlots)
{
    record.id = QtCommon::ToStdWString(connection.data.connectionId);
    record.connectionType = UiE::IntercomConnectionTypeTable().Find(connection.data.connectionType);
    record.abonents.reserve(record.abonents.size() + connection.members.size());
    for (const IcomAbonentEntry& member : connection.members)
    {
        RestApi::OrvIntercomConnection::AbonentInfo& info = record.abonents.emplace_back();
        info.abonentId = QtCommon::ToStdWString(member.data.abonentId);
        info.type = UiE::AbonentTypeTable().Find(member.data.abonentType);
        if (withSlots)
            FillRestSlot(member.data, info.slot.emplace());
    }
}
} // namespace

void IcomConnectionEntry::FillRestConnectionIds(RestApi::OrvIntercomConnection& record) const
{
    FillIds(*this, record, false);
}

void IcomConnectionEntry::FillRestConnectionFull(RestApi::OrvIntercomConnection& record) const
{
    data.ToRest(record);
    record.abonents.reserve(record.abonents.size() + members.size());
    for (const IcomAbonentEntry& member : members)
        member.data.ToRest(record.abonents.emplace_back());
}

RestApi::OrvIntercomConnection::AbonentInfo* IcomAbonentEntry::FillRestConnection(
    RestApi::OrvIntercomConnection& record, bool withSlots) const
{
    const std::size_t first = record.abonents.size();
    FillIds(*connection, record, withSlots);
    // By identity, not by `index`: a stale index would name another member
    // or none.
    std::size_t position = first;
    for (const IcomAbonentEntry& member : connection->members)
    {
        if (&member == this)
            return &record.abonents[position];
        ++position;
    }
    return nullptr;
}
} // namespace OrvAdmin::Ui
