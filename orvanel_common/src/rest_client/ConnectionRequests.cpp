// The intercom connection, matrix group, matrix layout and custom attribute
// operations of the client.

#include "rest_api/CustomAttribute.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/LayoutInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RestLists.h"

namespace RestApi
{
using detail::Missing;

namespace
{
// Checks the arguments of an operation, then starts it with a request type number, an HTTP method,
// a path and, for creates and changes, a JSON body. The work itself sits in a callable that gets
// the request id when it runs; a refused argument returns -1 and starts nothing. The connection
// operations and the single layout read have a Pair form that returns the id together with a typed
// result, and the plain connection functions keep only the id. The layout list is the one
// operation that makes further requests from inside its own.
constexpr int kConnectionList = 7;
// Used by GetMatrixLayoutPair and by the layouts read within a list, so both are reported under
// the same type.
constexpr int kOneLayout = 54;
constexpr int kLayoutList = 55;

// Create and change log what the server answered; the answer is outside
// text, so it is cut short and cleaned of control characters first.
template <class R>
int SendRecordLoggingAnswer(RestClient& client, int type, const wchar_t* method, const wchar_t* path,
                            SharedRecord<R> record, const wchar_t* logLine)
{
    // The record is moved into the callable, but the client is held by reference and the method,
    // path and log line as bare pointers. The client has to outlive the operation, and the texts
    // should be literals, as they are in the callers here.
    return client.StartOperation(type,
                                 [&client, type, method, path, record = std::move(record), logLine](int requestId)
                                 {
                                     // The body is made from the record when the operation runs,
                                     // not when it is started.
                                     detail::Answer answer = detail::Send(client, requestId, type,
                                                                          detail::MakeRequest(method, path, *record));
                                     if (answer.HasValue())
                                         client.Log(4, logLine + detail::LogSafe(answer.GetValue()));
                                 });
}

// The exchange of one layout read under `requestId`, with its log line.
RestClient::Fetched<Layout> FetchLayout(RestClient& client, int requestId, const std::wstring& layoutId)
{
    auto read = detail::FetchRecord<Layout>(client, requestId, kOneLayout, detail::ItemPath(L"/api/layout/", layoutId));
    if (read.HasValue())
        client.Log(4, L"Received layout: " + layoutId);
    // Returned on failure too, so a caller has to test HasValue before taking the layout.
    return read;
}

// One layout of a layout list, read inside the list's request under an id
// of its own (own success or error event).
std::shared_ptr<Layout> ReadLayout(RestClient& client, const std::wstring& layoutId)
{
    // The type stays kOneLayout; only the id is fresh, which keeps this exchange apart from the
    // one that read the list.
    auto read = FetchLayout(client, client.DrawRequestId(), layoutId);
    // Null stands for a failed read. The loop in GetMatrixLayouts then passes over this layout and
    // goes on, so one unreadable layout does not cost the whole list.
    return read.HasValue() ? read.GetValue() : nullptr;
}

// Looks at whatever token the pipeline holds as current at the moment of the call. Without a token
// the work counts as not cancelled.
bool Cancelled()
{
    const CancelToken* token = RequestPipeline::CurrentToken();
    return token && token->IsCancelled();
}
} // namespace

// The result has two takers: Deliver gets the list first, then the callable's return value
// supplies the typed half of the pair. After a failed read Deliver is skipped, but the failure is
// still returned.
RestClient::Started<RestClient::Fetched<std::vector<OrvIntercomConnection>>> RestClient::GetOrvIntercomConnectionsPair()
{
    return detail::StartTyped<Fetched<std::vector<OrvIntercomConnection>>>(
        *this, kConnectionList, true,
        [this](int requestId)
        {
            auto read = detail::FetchList<OrvIntercomConnection>(*this, requestId, kConnectionList,
                                                                 L"/api/orv_intercom/connections");
            if (read.HasValue())
                detail::Deliver(*this, requestId, kConnectionList, read.GetValue(), true,
                                L"Intercom connections received");
            return read;
        });
}

namespace
{
// Create, change and delete share one path and differ in type, method and body. The count is
// passed separately because the body is already plain JSON here; it serves only the log line, so
// deleting three connections gives "Connections deleted: 3".
RestClient::Started<RestErrInfo> SendConnections(RestClient& client, int type, const wchar_t* method, JSON::Value body,
                                                 std::size_t count, const wchar_t* logLine)
{
    return detail::StartTyped<RestErrInfo>(
        client, type, false,
        [&client, type, method, body = std::move(body), count, logLine](int requestId)
        {
            return detail::Change(client, requestId, type,
                                  detail::MakeRequest(method, L"/api/orv_intercom/connections", body),
                                  logLine + std::to_wstring(count));
        });
}

// Runs before the operation is started, unlike the group and layout records, which are turned into
// JSON inside the callable. Later changes to the list therefore do not reach the request.
JSON::Value ConnectionsBody(const std::vector<OrvIntercomConnection>& connections)
{
    JSON::Value body;
    (void)WriteListToJson<OrvIntercomConnection>(
        body, connections, [](JSON::Value& element, const OrvIntercomConnection& c) { c.ToJson(element); });
    return body;
}
} // namespace

RestClient::Started<RestErrInfo>
RestClient::CreateOrvIntercomConnectionsPair(SharedRecordList<OrvIntercomConnection> connections)
{
    // Has to come before the call below, which dereferences the list for both the body and the
    // count. On refusal the second half of the pair is default-constructed, so a caller should
    // look at the id first.
    if (IsStopping() || Missing(connections))
        return {-1, {}};
    return SendConnections(*this, 31, L"POST", ConnectionsBody(*connections), connections->size(),
                           L"Connections created: ");
}

RestClient::Started<RestErrInfo>
RestClient::ChangeOrvIntercomConnectionsPair(SharedRecordList<OrvIntercomConnection> connections)
{
    if (IsStopping() || Missing(connections))
        return {-1, {}};
    return SendConnections(*this, 32, L"PUT", ConnectionsBody(*connections), connections->size(),
                           L"Connections changed: ");
}

RestClient::Started<RestErrInfo>
RestClient::DeleteOrvIntercomConnectionsPair(SharedRecordList<std::wstring> connectionIds)
{
    if (IsStopping() || Missing(connectionIds))
        return {-1, {}};
    // The ids travel as an array in the body, so one request removes several connections. Groups,
    // layouts and attributes are removed one at a time, with the id in the path.
    return SendConnections(*this, 33, L"DELETE", detail::TextArray(*connectionIds), connectionIds->size(),
                           L"Connections deleted: ");
}

int RestClient::GetOrvIntercomConnections()
{
    // Only the typed half is dropped here; the list still goes through Deliver.
    return GetOrvIntercomConnectionsPair().first;
}
int RestClient::CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections)
{
    // The checks are made in the Pair form, whose -1 comes through unchanged.
    return CreateOrvIntercomConnectionsPair(std::move(connections)).first;
}
int RestClient::ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections)
{
    return ChangeOrvIntercomConnectionsPair(std::move(connections)).first;
}
int RestClient::DeleteOrvIntercomConnections(SharedRecordList<std::wstring> connectionIds)
{
    return DeleteOrvIntercomConnectionsPair(std::move(connectionIds)).first;
}

int RestClient::GetMatrixGroups()
{
    return detail::StartListRead<Group>(*this, 50, L"/api/groups", true, L"Matrix groups received");
}

int RestClient::CreateMatrixGroup(SharedRecord<Group> group)
{
    if (Missing(group))
        return -1;
    return SendRecordLoggingAnswer<Group>(*this, 51, L"POST", L"/api/group", std::move(group),
                                          L"Matrix group created: ");
}

// The path carries no id, so the server can tell which group is meant only from the body.
int RestClient::ChangeMatrixGroup(SharedRecord<Group> group)
{
    if (Missing(group))
        return -1;
    return SendRecordLoggingAnswer<Group>(*this, 52, L"PUT", L"/api/group", std::move(group),
                                          L"Matrix group changed: ");
}

int RestClient::DeleteMatrixGroup(const std::wstring& groupId)
{
    if (Missing(groupId))
        return -1;
    // The empty text is the part of the path behind the id, where UpdateDeviceFirmware passes
    // "/update_firmware".
    return detail::SendToItem(*this, 53, L"DELETE", L"/api/group/", groupId, L"", L"Matrix group removed: ");
}

// Works in two stages: the list of infos, then one read for each info with an id. If the second of
// three infos has no id and the third cannot be read, the delivered list holds one layout. The
// order of the infos is kept.
int RestClient::GetMatrixLayouts()
{
    return StartOperation(
        kLayoutList,
        [this](int requestId)
        {
            auto infos = detail::FetchList<LayoutInfo>(*this, requestId, kLayoutList, L"/api/layouts");
            if (!infos.HasValue())
                return;
            // The layouts are read one after another inside this request, each
            // as a request of its own: the list never waits for other workers of
            // the pipeline, so a small pool or a reset cannot leave it waiting.
            auto layouts = std::make_shared<std::vector<Layout>>();
            for (const LayoutInfo& info : *infos.GetValue())
            {
                // Tested before each layout, so a cancellation during one read takes effect before
                // the next one begins.
                if (Cancelled())
                {
                    // Reports the error under the list's own id and type. The layouts read so far
                    // are dropped, not delivered as a partial list.
                    PostRequestError(requestId, kLayoutList);
                    return; // the work tasks were reset: the list belongs to a session that is gone
                }
                // With an empty id the path would end at "/api/layout/" and name no layout.
                if (info.Id.empty())
                {
                    Log(0, RequestPipeline::RequestText(requestId, kLayoutList) + L": a layout without an id left out");
                    continue;
                }
                // The content is moved out rather than copied, as the pointer is not used again
                // after this line.
                if (std::shared_ptr<Layout> layout = ReadLayout(*this, info.Id))
                    layouts->push_back(std::move(*layout));
            }
            // Also reached when no layout was kept: an empty list is delivered, which differs from
            // the early returns above, where nothing is delivered.
            detail::Deliver(*this, requestId, kLayoutList, layouts, true, L"Matrix layouts received");
        });
}

RestClient::Started<RestClient::Fetched<Layout>> RestClient::GetMatrixLayoutPair(const std::wstring& layoutId)
{
    if (IsStopping() || Missing(layoutId))
        return {-1, {}};
    // The id is captured by value because the parameter is a reference that may be gone when the
    // callable runs.
    return detail::StartTyped<Fetched<Layout>>(*this, kOneLayout, false,
                                               [this, layoutId](int requestId)
                                               { return FetchLayout(*this, requestId, layoutId); });
}

int RestClient::CreateMatrixLayout(SharedRecord<Layout> layout)
{
    if (Missing(layout))
        return -1;
    return SendRecordLoggingAnswer<Layout>(*this, 56, L"POST", L"/api/layout", std::move(layout), L"Layout created: ");
}

int RestClient::ChangeMatrixLayout(SharedRecord<Layout> layout)
{
    if (Missing(layout))
        return -1;
    // The log line is built from the layout that was sent, whereas CreateMatrixLayout logs what
    // the server answered.
    return detail::SendRecord<Layout>(*this, 57, L"PUT", L"/api/layout", std::move(layout),
                                      [](const Layout& l) { return L"Layout changed: " + l.Info.Id; });
}

int RestClient::DeleteMatrixLayout(const std::wstring& layoutId)
{
    if (Missing(layoutId))
        return -1;
    return detail::SendToItem(*this, 58, L"DELETE", L"/api/layout/", layoutId, L"", L"Layout removed: ");
}

int RestClient::GetCustomAttributes()
{
    return detail::StartListRead<OrvanelCommon::CustomAttribute>(*this, 9, L"/api/custom_attributes", true,
                                                                 L"Custom attributes config received");
}

int RestClient::CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute)
{
    if (Missing(attribute))
        return -1;
    // The logged id is the one in the caller's record, not one taken from the server's answer.
    return detail::SendRecord<OrvanelCommon::CustomAttribute>(
        *this, 10, L"POST", L"/api/custom_attribute", std::move(attribute),
        [](const OrvanelCommon::CustomAttribute& a) { return L"Custom attribute created: " + a.id; });
}

int RestClient::ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute)
{
    if (Missing(attribute))
        return -1;
    // Create and change use the same path; the method and the type number tell them apart.
    return detail::SendRecord<OrvanelCommon::CustomAttribute>(
        *this, 11, L"PUT", L"/api/custom_attribute", std::move(attribute),
        [](const OrvanelCommon::CustomAttribute& a) { return L"Custom attribute changed: " + a.id; });
}

int RestClient::DeleteCustomAttribute(const std::wstring& attributeId)
{
    if (Missing(attributeId))
        return -1;
    return detail::SendToItem(*this, 12, L"DELETE", L"/api/custom_attribute/", attributeId, L"",
                              L"Custom attribute removed: ");
}
} // namespace RestApi
