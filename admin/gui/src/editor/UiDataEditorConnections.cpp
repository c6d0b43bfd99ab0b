// The editor's requests for whole intercom connections: the connection's
// buffered edits (with or without its members' edits), one connection value
// at once, and the removal of a connection.

#include "editor/UiDataEditor.h"

#include "editor/SentEdits.h"
#include "entries/IcomConnectionEntry.h"
#include "objects/IIcomAbonentEdits.h"
#include "objects/IIcomConnectionEdits.h"
#include "objects/OrvBaseObject.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using ConnectionList = std::vector<RestApi::OrvIntercomConnection>;

// The entry's object when it is live and writes edits of kind `Edits`.
template <class Edits> Edits* LiveObjectEdits(const ObjectEntry& entry)
{
    if (entry.object == nullptr || !entry.object->valid())
        return nullptr;
    return dynamic_cast<Edits*>(entry.object);
}

// A list of one record carrying the connection's id and type and every
// member's abonent id and type, in member order.
std::shared_ptr<ConnectionList> ConnectionRecord(const IcomConnectionEntry& connection)
{
    auto request = std::make_shared<ConnectionList>(1);
    connection.FillRestConnectionIds(request->front());
    return request;
}
} // namespace

int UiDataEditor::ApplyConnection(const IcomConnectionEntry& connection, bool applyMembers)
{
    IIcomConnectionEdits* edits = LiveObjectEdits<IIcomConnectionEdits>(connection);
    if (edits == nullptr)
        return -1;
    auto request = ConnectionRecord(connection);
    bool changed = edits->fillChangeRequest(request->front());
    // The connection's part as the server was last sent it goes out no
    // more: the record names the connection and its members only.
    std::string connectionPart = changed ? detail::PartText(request->front()) : std::string();
    if (detail::PartAwaitsNotice(connection, connectionPart))
    {
        request = ConnectionRecord(connection);
        changed = false;
        connectionPart.clear();
    }
    RestApi::OrvIntercomConnection& record = request->front();
    std::vector<std::pair<const IcomAbonentEntry*, std::string>> memberParts;
    if (applyMembers)
    {
        // The member records stand in member order, as the entry wrote them.
        std::size_t position = 0;
        for (const IcomAbonentEntry& member : connection.members)
        {
            IIcomAbonentEdits* memberEdits = LiveObjectEdits<IIcomAbonentEdits>(member);
            if (memberEdits != nullptr && memberEdits->hasPendingEdits() && position < record.abonents.size())
            {
                RestApi::OrvIntercomConnection::AbonentInfo& element = record.abonents[position];
                const RestApi::OrvIntercomConnection::AbonentInfo named = element;
                if (memberEdits->fillChangeRequest(element))
                {
                    std::string part = detail::PartText(element);
                    if (detail::PartAwaitsNotice(member, part))
                        element = named;
                    else
                    {
                        memberParts.emplace_back(&member, std::move(part));
                        changed = true;
                    }
                }
            }
            ++position;
        }
    }
    if (!changed)
        return -1;
    const int id = GetRestClient().ChangeOrvIntercomConnections(request);
    detail::NotePartSent(connection, id, std::move(connectionPart));
    for (auto& [member, part] : memberParts)
        detail::NotePartSent(*member, id, std::move(part));
    return id;
}

int UiDataEditor::ApplyIcomConnectionChange(const IcomConnectionEntry& connection, const IcomConnectionChange& change)
{
    auto request = ConnectionRecord(connection);
    change(request->front());
    return GetRestClient().ChangeOrvIntercomConnections(request);
}

int UiDataEditor::RemoveConnection(const IcomConnectionEntry& connection)
{
    auto ids = std::make_shared<std::vector<std::wstring>>();
    ids->push_back(QtCommon::ToStdWString(connection.data.connectionId));
    return GetRestClient().DeleteOrvIntercomConnections(ids);
}
} // namespace OrvAdmin::Ui
