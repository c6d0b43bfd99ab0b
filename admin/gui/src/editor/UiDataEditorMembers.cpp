// The editor's requests for one member of an intercom connection. The
// server takes a connection change as a whole record: the request names the
// connection and every member by abonent id and type, and only the edited
// member's element carries values.

#include "editor/UiDataEditor.h"

#include "editor/SentEdits.h"
#include "entries/IcomAbonentEntry.h"
#include "objects/IIcomAbonentEdits.h"
#include "objects/OrvBaseObject.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
// A one-connection change list built from the member's connection, and the
// member's element in it; null when the connection no longer lists the
// member, and then nothing is to be sent.
RestApi::OrvIntercomConnection::AbonentInfo* MemberRequest(
    const IcomAbonentEntry& member, RestApi::SharedRecordList<RestApi::OrvIntercomConnection>& request)
{
    request = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1);
    // Without the members' slots: "Slot" goes out only when the member's own
    // slot block was edited.
    return member.FillRestConnection(request->front(), false);
}
} // namespace

int UiDataEditor::ApplyIcomAbonent(const IcomAbonentEntry& member)
{
    if (member.object == nullptr || !member.object->valid())
        return -1;
    auto* edits = dynamic_cast<IIcomAbonentEdits*>(member.object);
    if (edits == nullptr)
        return -1;
    RestApi::SharedRecordList<RestApi::OrvIntercomConnection> request;
    RestApi::OrvIntercomConnection::AbonentInfo* element = MemberRequest(member, request);
    if (element == nullptr || !edits->fillChangeRequest(*element))
        return -1;
    std::string part = detail::PartText(*element);
    if (detail::PartAwaitsNotice(member, part))
        return -1;
    const int id = GetRestClient().ChangeOrvIntercomConnections(request);
    detail::NotePartSent(member, id, std::move(part));
    return id;
}

int UiDataEditor::ApplyIcomAbonentChange(const IcomAbonentEntry& member, const IcomAbonentChange& change)
{
    RestApi::SharedRecordList<RestApi::OrvIntercomConnection> request;
    RestApi::OrvIntercomConnection::AbonentInfo* element = MemberRequest(member, request);
    if (element == nullptr)
        return -1;
    change(*element);
    return GetRestClient().ChangeOrvIntercomConnections(request);
}
} // namespace OrvAdmin::Ui
