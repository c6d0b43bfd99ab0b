/*
 * Answers the HTTP requests of a redundant pair of servers, numbered 0 and 1, out of one
 * configuration held in memory. Handle notes whose request it is, and HandleRequest checks the
 * session and picks the route, with the configured collections tried last. Record writes go
 * through Create, Change, Remove or a handler of their own and then mostly into Changed, which
 * drops the cached lists, tells the observer and queues a notification for the sessions. A client
 * collects its queue through Notify. Nothing here takes a lock although all requests share the
 * sessions, records and cache, so the caller has to make its calls one at a time.
 */
#include "Model.h"

#include "gen_base/PathIds.h"
#include "gen_model/MetricsAnswers.h"
#include "gen_model/RestAnswers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace testserver
{
namespace
{
using nlohmann::json;

std::uint64_t NowMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// Scrambles 64 bits by a fixed rule, so equal input gives equal output. The arithmetic is unsigned
// and wraps on overflow, which the mixing relies on. Each step can be undone, so two different
// inputs cannot give the same result; NewSessionId builds on that.
std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

HttpAnswer Json(int status, const json& value)
{
    return HttpAnswer{status, DumpJson(value), true};
}

HttpAnswer Error(int status, const std::string& detail)
{
    return HttpAnswer{status, ErrorBody(status, detail), true};
}

// A success with nothing to tell: the body is empty and the last member is false, where the
// answers with a JSON body set it to true.
HttpAnswer Ok() { return HttpAnswer{200, "", false}; }

// Cuts the target at the first "?", so "/a/b?c=1" gives "/a/b". Good for comparing fixed paths;
// routes that carry an id take it from the whole target, since an id may itself hold a "?".
std::string PathOf(const std::string& target)
{
    const std::size_t query = target.find('?');
    return query == std::string::npos ? target : target.substr(0, query);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The state texts accepted from outside. SetRedundancy and RedundancyRequest compare against them
// exactly, case included.
const char* const kServerStates[] = {"Inactive", "Standby", "Active"};
const char* const kLinkStates[] = {"StateDisconnected", "StateConnectSent", "WaitConnect", "StateConnected"};

// POST "/api/mail_server/test": the server sends a test mail through the
// mail server the body describes (saved or not). No mail server listens on
// port 0, so a test through it cannot go: the server refuses with 502, as
// when the mail server does not answer it. Through any other port the mail
// counts as sent (the generated hosts never resolve: nothing is sent).
HttpAnswer TestMail(const std::string& body)
{
    // With the exceptions turned off, a body that does not parse yields a discarded value, which
    // is not an object and so ends in the 400 below. The other handlers parse their bodies the
    // same way.
    const json server = json::parse(body, nullptr, false);
    // The order of the tests matters: value() throws on anything but an object, and the constant
    // server["Port"] may be read only once the member is known to exist. A negative port parses as
    // a signed number and is refused here; 65535 passes, 65536 does not.
    if (!server.is_object() || !server.value("MailServerAddress", json()).is_string() ||
        !server.value("Port", json()).is_number_unsigned() || server["Port"].get<std::uint64_t>() > 65535)
        return Error(400, "The body names no mail server address and port");
    const std::string address = server["MailServerAddress"].get<std::string>();
    if (server["Port"].get<std::uint64_t>() == 0)
        return Error(502, "The mail server " + address + " does not answer on port 0");
    return Ok();
}

// The table's length is deduced from the array itself, so a state added to a table needs no change
// here.
template <std::size_t N>
bool OneOf(const std::string& text, const char* const (&table)[N])
{
    return std::any_of(std::begin(table), std::end(table), [&](const char* t) { return text == t; });
}
} // namespace

// Compares names without regard to case, as HTTP header names require, and returns the first
// match. The pointer leads into the request's own headers, so it must not outlive the request;
// null means that the header is absent, which differs from one present with an empty value.
const std::string* HttpRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
    {
        // The equal sizes must be checked first, because std::equal reads as many characters of
        // the name as the key has. The casts are needed since std::tolower is undefined for a
        // negative char.
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
            return &value;
    }
    return nullptr;
}

std::string ReasonPhrase(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 421: return "Misdirected Request";
    // Not a standard HTTP status. HandleRequest gives it to a session that still exists but was
    // kicked or marked, in contrast to 401 for one that is unknown.
    case 440: return "Login Time-out";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status " + std::to_string(status);
    }
}

// Builds the body that all error answers share. The expiration member is added when a login is
// passed; a null pointer leaves it out altogether.
std::string ErrorBody(int status, const std::string& detail, const std::string* expiringLogin)
{
    json body = {{"Title", ReasonPhrase(status)}, {"Status", status}, {"Detail", detail}};
    if (expiringLogin)
        body["PasswordExpirationInfo"] = {{"UsrLogin", *expiringLogin}, {"NeedChange", true}};
    return DumpJson(body);
}

// Writes compact JSON on one line. The replace handler puts the Unicode replacement character
// where a string holds invalid UTF-8; the default handler would throw, and one bad byte in a
// record or an error text would then cost the whole answer.
std::string DumpJson(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Measures bracket depth by a plain scan, without parsing, so deep input can be turned down before
// a recursive step meets it. With a limit of 2, "[[1]]" passes and "[[[" fails at its third
// bracket. It does not check that the brackets match or that the text is JSON.
bool NestingWithin(const std::string& text, std::size_t limit)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // An escaped character is skipped whole, so the quote in \" does not end the string.
            // Brackets inside strings do not count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

// Starts with server 0 active and server 1 as its standby, so requests that need the active server
// are answered by server 0 until the states change.
Model::Model(std::uint64_t seed) : m_seed(seed)
{
    m_redundancy[0].serverState = "Active";
    m_redundancy[1].serverState = "Standby";
}

// Replaces the whole configuration without telling the observer or queuing anything. The cached
// lists were rendered from the old records and must go with them; sessions, accounts, redundancy
// states and the counter for new ids stay.
void Model::Load(gen::Configuration configuration)
{
    m_config = std::move(configuration);
    m_listAnswers.clear();
}

// Reads what ConfigurationJson writes. Everything is collected in a local configuration and handed
// to Load at the very end, so a failure anywhere leaves the current one untouched and sets the
// error text.
bool Model::LoadJson(const json& document, std::string& error)
{
    if (!document.is_object() || !document.contains("collections") || !document["collections"].is_array())
    {
        error = "a configuration is an object with a \"collections\" array";
        return false;
    }
    gen::Configuration loaded;
    for (const json& entry : document["collections"])
    {
        if (!entry.is_object())
        {
            error = "a collection is an object";
            return false;
        }
        gen::Collection c;
        // Pairs each key with the member it fills. An absent key leaves the member at its default,
        // while a present one of another type, null included, is an error.
        for (auto [key, member] : {std::pair{"name", &c.name}, std::pair{"listPath", &c.listPath},
                                   std::pair{"itemPath", &c.itemPath}, std::pair{"idKey", &c.idKey},
                                   std::pair{"idPointer", &c.idPointer}, std::pair{"writePath", &c.writePath}})
        {
            if (entry.contains(key))
            {
                if (!entry[key].is_string())
                {
                    error = std::string("\"") + key + "\" is a string";
                    return false;
                }
                *member = entry[key].get<std::string>();
            }
        }
        // Without a pointer of its own the id is taken to lie at the top of the record: an idKey
        // of "Id" gives "/Id". A nested id, such as "/Config/UniqueId", has to be given
        // explicitly.
        if (!c.idKey.empty() && c.idPointer.empty())
            c.idPointer = "/" + c.idKey;
        // A JSON pointer that is not empty must begin with a slash. The json_pointer constructor
        // throws otherwise, and that would happen much later, when Create writes an id.
        if (!c.idPointer.empty() && c.idPointer[0] != '/')
        {
            error = "\"idPointer\" is a JSON pointer";
            return false;
        }
        // Absent records mean an empty set: an object when there is no idKey, an array when there
        // is one.
        c.records = entry.value("records", c.idKey.empty() ? json::object() : json::array());
        if (c.IsDocument() ? !c.records.is_object() : !c.records.is_array())
        {
            error = "the records of " + c.name + " are an array, a document an object";
            return false;
        }
        loaded.collections.push_back(std::move(c));
    }
    Load(std::move(loaded));
    return true;
}

// Uses the keys that LoadJson reads, records included, so its result can be loaded again.
json Model::ConfigurationJson() const
{
    json list = json::array();
    for (const auto& c : m_config.collections)
        list.push_back({{"name", c.name},
                        {"listPath", c.listPath},
                        {"itemPath", c.itemPath},
                        {"idKey", c.idKey},
                        {"idPointer", c.idPointer},
                        {"writePath", c.writePath},
                        {"records", c.records}});
    return {{"collections", std::move(list)}};
}

// Like ConfigurationJson but with a count in place of the records; a document counts as 1 however
// many members it has.
json Model::Summary() const
{
    json list = json::array();
    for (const auto& c : m_config.collections)
        list.push_back({{"name", c.name},
                        {"listPath", c.listPath},
                        {"itemPath", c.itemPath},
                        {"writePath", c.writePath},
                        {"idKey", c.idKey},
                        {"count", c.IsDocument() ? 1 : c.records.size()}});
    return list;
}

// Derives the id from the seed and a running counter, so the same seed gives the same sequence of
// ids. The text is at least 16 mixed hex digits and then the counter's low 16 bits: the first
// session ends in "0001", the 65536th in "0000". The mixed part still differs between them, and 20
// characters with the terminator fit the buffer.
std::string Model::NewSessionId()
{
    ++m_sessionCounter;
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%04llx",
                  static_cast<unsigned long long>(SplitMix(m_seed ^ SplitMix(m_sessionCounter))),
                  static_cast<unsigned long long>(m_sessionCounter & 0xffff));
    return text;
}

// Names the requests that must work without a login. Login and logout pass because the one has no
// session yet and Logout looks its session up itself. The redundancy state is open for GET alone;
// setting it needs a session.
bool Model::NeedsSession(const std::string& method, const std::string& path) const
{
    if (path == "/api/authorization")
        return false;
    if (path == "/api/server/redundancy/state" && method == "GET")
        return false; // the redundancy poller asks without a session
    if (path == "/api/server/shared_config/password_policy" || path == "/api/change_password")
        return false;
    return true;
}

// Stricter than being known: a marked or kicked session is still stored but counts as not valid.
bool Model::SessionValid(const std::string& id) const
{
    auto it = m_sessions.find(id);
    return it != m_sessions.end() && it->second.state == SessionState::Valid;
}

HttpAnswer Model::Handle(const HttpRequest& request)
{
    // A change made by the request knows whose it is (a device put into
    // diagnostics records the session that did it).
    const std::string* header = request.Header("Orvanel-SessionId");
    m_requestSession = header ? *header : std::string();
    HttpAnswer answer = HandleRequest(request);
    // Left in place, the id would be credited with a later change that comes through
    // ApplyOwnChange and belongs to no request.
    m_requestSession.clear();
    return answer;
}

HttpAnswer Model::HandleRequest(const HttpRequest& request)
{
    const std::string path = PathOf(request.target);
    std::string sessionId;
    if (const std::string* header = request.Header("Orvanel-SessionId"))
        sessionId = *header;

    if (NeedsSession(request.method, path))
    {
        // A request that passes this block has a stored, valid session, which the routes below
        // rely on when they index m_sessions directly. The time of the last request moves only
        // when the request is let through, so refused ones do not make a session look busy.
        auto it = m_sessions.find(sessionId);
        if (sessionId.empty() || it == m_sessions.end())
            return Error(401, "No valid session");
        if (it->second.state != SessionState::Valid)
            return Error(440, "Session kicked out");
        it->second.lastRequest = NowMs();
    }

    if (path == "/api/authorization")
    {
        if (request.method == "POST")
            return Login(request);
        if (request.method == "DELETE")
            return Logout(request);
        return Error(405, "Login is POST, logout DELETE");
    }
    if (path == "/api/notify" && request.method == "GET")
        return Notify(sessionId, request.server);
    if (path == "/api/server_statistics" && request.method == "GET")
    {
        // The standby answers 421 here, after the session check: a request without a session gets
        // 401 from either server.
        if (!IsActive(request.server))
            return Error(421, "Server is not active");
        return Json(200, gen::ServerStatisticsAnswer(m_seed, request.server));
    }
    if (path == "/api/server/redundancy/state")
        return RedundancyRequest(request);
    if (path == "/api/user_current" && request.method == "GET")
        return Json(200, UserRecord(m_sessions[sessionId].login));
    if (path == "/api/sessions" && request.method == "GET")
        return Json(200, SessionList());
    if (StartsWith(path, "/api/session/") && request.method == "PUT")
    {
        // Taken from the target, not from the path, so that a "?" inside an id survives. For
        // "abc/mark_for_deletion" the id is "abc".
        const std::string rest = request.target.substr(std::string("/api/session/").size());
        const std::string suffix = "/mark_for_deletion";
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // short text. It also refuses a suffix with no id before it.
        if (rest.size() <= suffix.size() || rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) != 0)
            return Error(404, "Unknown session action");
        // A bad escape yields an empty id, which ends in the 404 below like any other unknown
        // session.
        const std::string id = gen::DecodePathId(rest.substr(0, rest.size() - suffix.size())).value_or("");
        auto it = m_sessions.find(id);
        if (it == m_sessions.end())
            return Error(404, "No session " + id);
        // The session stays in the list, now flagged, and its next request that needs a session is
        // answered with 440. Broadcast notifications pass it by from here on.
        it->second.state = SessionState::Marked;
        return Ok();
    }
    // These requests are acknowledged and change nothing in the model. An empty body does not
    // parse as JSON, so it is refused too.
    if ((path == "/api/change_password" && request.method == "PUT") ||
        (path == "/api/restart_devices" && request.method == "PUT") ||
        (path == "/api/replace_device" && request.method == "POST"))
    {
        if (json::parse(request.body, nullptr, false).is_discarded())
            return Error(400, "The body is not JSON");
        return Ok();
    }

    if (path == "/api/mail_server/test" && request.method == "POST")
        return TestMail(request.body);

    if (path == "/api/abonent/operator_data")
        return OperatorDataRequest(request);
    // Both prefixes are 9 characters long and differ at index 7, "i" for inputs and "o" for
    // outputs. What follows them in the target is the device id.
    if (StartsWith(path, "/api/gpi/") || StartsWith(path, "/api/gpo/"))
        return DeviceIoRequest(request, path[7] == 'i', request.target.substr(9));
    if (StartsWith(path, "/api/device_monitored/"))
        return MonitorRequest(request, request.target.substr(std::string("/api/device_monitored/").size()));

    // The collections come after the fixed routes, so a collection configured on one of those
    // paths is not reached for the requests handled above.
    bool handled = false;
    HttpAnswer answer = CollectionRequest(request, path, handled);
    if (handled)
        return answer;
    return Error(404, "No such path: " + path);
}

// Makes a change that no client asked for, through the same steps as a written one, so caches,
// observer and notifications follow alike. False means that nothing was changed: unknown
// collection, a kind that a document does not support, or a record the step refused.
bool Model::ApplyOwnChange(std::string_view collectionName, gen::ChangeKind kind, const json& record)
{
    gen::Collection* collection = m_config.Find(collectionName);
    if (collection == nullptr)
        return false;
    // A document has no id to find it by and cannot be created or deleted. The record given
    // replaces it whole, where a client's PUT lays single members over it.
    if (collection->IsDocument())
    {
        if (kind != gen::ChangeKind::Changed || !record.is_object())
            return false;
        collection->records = record;
        Changed(*collection, kind, collection->records);
        return true;
    }
    switch (kind)
    {
    case gen::ChangeKind::Created:
        return Create(*collection, record).status == 200;
    case gen::ChangeKind::Changed:
        return Change(*collection, record).status == 200;
    case gen::ChangeKind::Deleted:
        return Remove(*collection, collection->IdOf(record)).status == 200;
    }
    return false;
}

HttpAnswer Model::Login(const HttpRequest& request)
{
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return Error(400, "The login body is not a JSON object");
    // A missing or mistyped member becomes an empty text, which the checks below judge like any
    // wrong login.
    const std::string login = body.value("Login", json()).is_string() ? body["Login"].get<std::string>() : "";
    const std::string password =
        body.value("Password", json()).is_string() ? body["Password"].get<std::string>() : "";
    // With no accounts set, any login and password will do as long as neither is empty. Once there
    // are accounts, one pair must match exactly in both parts.
    bool accepted = false;
    if (m_accounts.empty())
        accepted = !login.empty() && !password.empty();
    else
        accepted = std::any_of(m_accounts.begin(), m_accounts.end(),
                               [&](const auto& a) { return a.first == login && a.second == password; });
    if (!accepted)
        return Error(403, "Wrong login or password");
    // The id is drawn after the login is accepted, so failed attempts do not shift the sequence of
    // ids. It is returned as a JSON string, quotes included, and the client sends it back in the
    // session header.
    const std::string id = NewSessionId();
    Session& session = m_sessions[id];
    session.login = login;
    session.created = session.lastRequest = NowMs();
    return Json(200, id);
}

// Finds the session by itself because the path is exempt from the session check. A marked or
// kicked session can therefore still log out with 200; a second logout gets 401.
HttpAnswer Model::Logout(const HttpRequest& request)
{
    const std::string* header = request.Header("Orvanel-SessionId");
    auto it = header ? m_sessions.find(*header) : m_sessions.end();
    if (it == m_sessions.end())
        return Error(401, "No valid session");
    m_sessions.erase(it);
    return Ok();
}

// Hands over all that is queued and empties the queue. The text is kept as an array left open,
// such as "[a,b", so closing it takes a single character and nothing is rendered again. The check
// for the active server comes first, so asking the standby loses no notifications.
HttpAnswer Model::Notify(const std::string& sessionId, int server)
{
    if (!IsActive(server))
        return Error(421, "Server is not active");
    Session& session = m_sessions[sessionId];
    std::string text = std::move(session.queueText);
    text += ']';
    // The bracket must be put back and the count set to zero together: the count tells
    // QueueNotifications whether a comma is due.
    session.queueText = "[";
    session.queued = 0;
    return HttpAnswer{200, std::move(text), true};
}

// With a session id, the list goes to that session in whatever state it is, and false means there
// is no such session. With an empty id it goes to the valid sessions and the result is true even
// if there are none.
bool Model::QueueNotifications(const json& list, const std::string& session)
{
    // Rendered once, whatever the number of sessions it goes to.
    std::string rendered;
    for (const json& n : list)
    {
        if (!rendered.empty())
            rendered += ',';
        rendered += DumpJson(n);
    }
    // An empty list must leave before the comma is written, or the array would hold an empty
    // place. For a queue of 2 and a list of 3, one comma joins the two parts and the count becomes
    // 5.
    auto append = [&](Session& s) {
        if (list.empty())
            return;
        if (s.queued != 0)
            s.queueText += ',';
        s.queueText += rendered;
        s.queued += list.size();
    };
    if (!session.empty())
    {
        auto it = m_sessions.find(session);
        if (it == m_sessions.end())
            return false;
        append(it->second);
        return true;
    }
    for (auto& [id, s] : m_sessions)
        if (s.state == SessionState::Valid)
            append(s);
    return true;
}

// Zero stands for an unknown session as well as for an empty queue.
std::size_t Model::PendingNotifications(const std::string& session) const
{
    auto it = m_sessions.find(session);
    return it == m_sessions.end() ? 0 : it->second.queued;
}

// Lists the stored sessions in every state. A kicked one appears too, but only a marked one
// carries the mark.
json Model::SessionList() const
{
    json list = json::array();
    for (const auto& [id, s] : m_sessions)
        list.push_back(gen::SessionInfo(id, UserRecord(s.login), s.created, s.lastRequest,
                                        s.state == SessionState::Marked, false));
    return list;
}

// Keeps the session stored so that its client learns of the kick through 440. ExpireSession
// removes it, and the client then gets 401 as if it had never logged in.
bool Model::KickSession(const std::string& id)
{
    auto it = m_sessions.find(id);
    if (it == m_sessions.end())
        return false;
    it->second.state = SessionState::Kicked;
    return true;
}

bool Model::ExpireSession(const std::string& id) { return m_sessions.erase(id) > 0; }

// Affects later logins only; sessions already open stay. An empty list brings back the rule that
// any non-empty login and password are accepted.
void Model::SetAccounts(std::vector<std::pair<std::string, std::string>> accounts)
{
    m_accounts = std::move(accounts);
}

json Model::UserRecord(const std::string& login) const
{
    // The configuration's users have no passwords; a login names the user
    // of that id or name, else it acts as the first administrator.
    const json* admin = nullptr;
    // The first user whose id or name equals the login wins. The first administrator is remembered
    // on the way, so one pass serves both cases.
    if (const gen::Collection* users = m_config.Find(gen::names::kUsers); users && users->records.is_array())
    {
        for (const json& user : users->records)
        {
            if (!user.is_object())
                continue;
            if (user.value("Id", json()) == json(login) || user.value("Name", json()) == json(login))
                return user;
            if (!admin && user.value("Role", json()) == json("Admin"))
                admin = &user;
        }
    }
    if (admin)
        return *admin;
    // Reached when the configuration has no matching user and no administrator, so a login has a
    // user record even with no users loaded.
    return {{"Id", login}, {"Name", login}, {"Role", "Admin"}};
}

// The server must be 0 or 1, as it indexes the pair directly, and 1 - server is then the other
// one. The partner's state is its real one unless SetRedundancy stored another for this server to
// report, which lets the two disagree.
json Model::RedundancyState(int server) const
{
    const auto& own = m_redundancy[static_cast<std::size_t>(server)];
    const auto& partner = m_redundancy[static_cast<std::size_t>(1 - server)];
    return {{"ServerState", own.serverState},
            {"StorageSyncState", own.storageSync},
            {"ErrorDesc", own.errorDesc},
            {"PartnerState", own.partnerState.empty() ? partner.serverState : own.partnerState},
            {"MainLinkState", own.mainLink},
            {"ReserveLinkState", own.reserveLink}};
}

// Changes a copy and stores it at the end, so one bad member leaves the whole state as it was. It
// touches the given server alone: unlike SwitchActive, setting one to "Active" does not put the
// other on standby. A null PartnerState drops the stored text and the real state shows again.
bool Model::SetRedundancy(int server, const json& state, std::string& error)
{
    if (!state.is_object())
    {
        error = "the state is an object";
        return false;
    }
    ServerRedundancy changed = m_redundancy[static_cast<std::size_t>(server)];
    for (const auto& [key, value] : state.items())
    {
        if (key == "StorageSyncState" && value.is_boolean())
            changed.storageSync = value.get<bool>();
        else if (key == "ErrorDesc" && value.is_string())
            changed.errorDesc = value.get<std::string>();
        else if ((key == "ServerState" || key == "PartnerState") && value.is_string() &&
                 OneOf(value.get<std::string>(), kServerStates))
            (key == "ServerState" ? changed.serverState : changed.partnerState) = value.get<std::string>();
        else if (key == "PartnerState" && value.is_null())
            changed.partnerState.clear();
        else if ((key == "MainLinkState" || key == "ReserveLinkState") && value.is_string() &&
                 OneOf(value.get<std::string>(), kLinkStates))
            (key == "MainLinkState" ? changed.mainLink : changed.reserveLink) = value.get<std::string>();
        else if (key != "server")
        {
            // Also reached by a known key with a bad value, for instance a ServerState that is not
            // in the table. The key "server" is passed over.
            error = "bad redundancy member " + key;
            return false;
        }
    }
    m_redundancy[static_cast<std::size_t>(server)] = changed;
    return true;
}

// Sets both servers in one step so that exactly one is active. Without the sessions kept, clients
// must log in again, and notifications not yet collected are lost with them.
void Model::SwitchActive(int server, bool keepSessions)
{
    m_redundancy[static_cast<std::size_t>(server)].serverState = "Active";
    m_redundancy[static_cast<std::size_t>(1 - server)].serverState = "Standby";
    if (!keepSessions)
        m_sessions.clear();
}

bool Model::IsActive(int server) const
{
    return m_redundancy[static_cast<std::size_t>(server)].serverState == "Active";
}

HttpAnswer Model::RedundancyRequest(const HttpRequest& request)
{
    if (request.method == "GET")
        return Json(200, RedundancyState(request.server));
    if (request.method != "PUT")
        return Error(405, "The redundancy state is read with GET and set with PUT");
    const json body = json::parse(request.body, nullptr, false);
    // The member is tested for presence before it is read, because reading a missing key of a
    // constant object is undefined.
    if (!body.is_object() || !body.contains("ServerState") || !body["ServerState"].is_string() ||
        !OneOf(body["ServerState"].get<std::string>(), kServerStates))
        return Error(400, "Expected {\"ServerState\": \"Inactive\" | \"Standby\" | \"Active\"}");
    const std::string state = body["ServerState"].get<std::string>();
    // Going active moves the partner to standby, with the sessions kept. Any other state is set on
    // this server alone: if the active one is put on standby, both are, and Notify answers 421 on
    // either until one is made active.
    if (state == "Active")
        SwitchActive(request.server, true);
    else
        m_redundancy[static_cast<std::size_t>(request.server)].serverState = state;
    return Json(200, {{"ServerState", state}});
}


// Queues first and calls the announce hook after, so whoever the hook wakes finds the notification
// already there.
void Model::Queue(const json& notification)
{
    QueueNotifications(json::array({notification}), "");
    if (m_announce)
        m_announce();
}

// Sets one member quietly: neither the observer nor the sessions hear of it. The cached lists are
// dropped all the same, since a list answer is made from the whole configuration and not from its
// own collection alone.
bool Model::SetDocumentMember(std::string_view document, const std::string& key, const json& value)
{
    gen::Collection* collection = m_config.Find(document);
    if (collection == nullptr || !collection->IsDocument() || !collection->records.is_object())
        return false;
    collection->records[key] = value;
    m_listAnswers.clear();
    return true;
}

// To be called once the records are already altered, because the observer and the notification are
// given the configuration as it now stands. Change passes references to stored records and keeps
// using its pointers after the call, so an observer must not add or remove records.
void Model::Changed(const gen::Collection& collection, gen::ChangeKind change, const json& record)
{
    m_listAnswers.clear();
    if (m_observer)
        m_observer(collection, change, record);
    json notification;
    try
    {
        // When this throws, the observer has been told and the cache dropped; only the
        // notification is missing.
        notification = gen::MakeNotification(m_config, collection, change, record);
    }
    catch (const std::invalid_argument&)
    {
        return; // a change the server announces with no notification
    }
    Queue(notification);
}

// Takes the record by value because it may have to write an id into it. The answer holds the
// record as stored, which is how the client learns an id made here.
HttpAnswer Model::Create(gen::Collection& collection, json record)
{
    if (!record.is_object())
        return Error(400, "A record is a JSON object");
    std::string id = collection.IdOf(record);
    if (id.empty())
    {
        // One counter serves all collections and is raised before use, so the first id made for a
        // collection "x" may be "x-new-1" and the next, for "y", "y-new-2". Writing through the
        // JSON pointer creates the levels that are missing, as a nested id needs.
        id = collection.name + "-new-" + std::to_string(++m_createCounter);
        record[json::json_pointer(collection.idPointer)] = id;
    }
    // Checked for made ids as well: one may already be present in a loaded configuration, and the
    // answer is then 409.
    if (collection.FindRecord(id))
        return Error(409, "Id already in use: " + id);
    collection.records.push_back(record);
    Changed(collection, gen::ChangeKind::Created, record);
    return Json(200, record);
}

namespace
{
// A connection change lists every member that stays by its abonent id with
// the fields that change (a client sends the others not at all) and a
// joining member whole: the members are those listed, in that order, each
// listed field laid over the member's stored one.
json MergedMembers(const json& stored, const json& listed)
{
    json merged = json::array();
    for (const json& member : listed)
    {
        // Kept as sent if the member has no text id or no stored member shares it. Otherwise the
        // first stored member with that id is the base.
        json kept = member;
        if (member.is_object() && member.value("AbonentId", json()).is_string())
            for (const json& old : stored)
                if (old.is_object() && old.value("AbonentId", json()) == member["AbonentId"])
                {
                    kept = old;
                    for (const auto& [field, fieldValue] : member.items())
                        kept[field] = fieldValue;
                    break;
                }
        merged.push_back(std::move(kept));
    }
    return merged;
}
} // namespace

// Lays the given fields over the stored record; fields not named stay. Refusals come before the
// first write, so an error answer means nothing has changed.
HttpAnswer Model::Change(gen::Collection& collection, const json& record)
{
    if (!record.is_object())
        return Error(400, "A record is a JSON object");
    const std::string id = collection.IdOf(record);
    json* existing = collection.FindRecord(id);
    if (!existing)
        return Error(404, "No record " + id);
    // A device change carries the changes of its abonents (each named by
    // its id, with the fields that change): they change the abonents'
    // records, each announced as an abonent's change, and the device's own
    // record keeps no copy of them.
    std::vector<json*> changedAbonents;
    const bool carriesAbonents = collection.name == gen::names::kDevices && record.contains("Abonents");
    if (carriesAbonents)
    {
        const json& listed = record["Abonents"];
        gen::Collection* abonents = m_config.Find(gen::names::kAbonents);
        if (!listed.is_array() || abonents == nullptr)
            return Error(400, "A device's abonents are a list");
        // All abonents are looked up before any is altered, so one unknown id, or one that belongs
        // to another device, refuses the whole change. The pointers stay good since no record is
        // added or removed until they are used. An abonent listed twice is altered in list order
        // and announced twice.
        for (const json& change : listed)
        {
            json* abonent = change.is_object() ? abonents->FindRecord(abonents->IdOf(change)) : nullptr;
            if (abonent == nullptr || abonent->value("DeviceId", json()) != json(id))
                return Error(404, "No abonent " + (change.is_object() ? abonents->IdOf(change) : std::string()) +
                                      " of device " + id);
            changedAbonents.push_back(abonent);
        }
        for (std::size_t i = 0; i < listed.size(); ++i)
            for (const auto& [field, fieldValue] : listed[i].items())
            {
                // Indexing adds an absent field as null. Null is not an object, so such a field
                // takes the new value whole.
                json& stored = (*changedAbonents[i])[field];
                if (field == "DiagnosticsState" && fieldValue.is_object() && stored.is_object())
                    stored.update(fieldValue);
                else
                    stored = fieldValue;
            }
    }
    for (const auto& [key, value] : record.items())
    {
        if (carriesAbonents && key == "Abonents")
            continue;
        // A change names the custom attributes whose values it sets (a
        // client writes the member always, empty when it changes none), and
        // the members of a model-specific section that it sets (a client
        // leaves the others out), and the diagnostic switches of an
        // abonent that it sets (a test switches one at a time); the others
        // stay.
        json& stored = (*existing)[key];
        // "Specific" has 8 characters, so the name must be longer than that and end in it; a
        // member called just "Specific" is replaced like an ordinary one.
        const bool section = key.size() > 8 && key.compare(key.size() - 8, 8, "Specific") == 0;
        // Both sides must be objects to be merged; where nothing was stored, the value is taken
        // over as it is. The merge goes one level deep: an object inside a section is replaced,
        // not merged.
        if ((key == "CustomAttributeValues" || key == "DiagnosticsState" || section) && value.is_object() &&
            stored.is_object())
        {
            for (const auto& [member, memberValue] : value.items())
                stored[member] = memberValue;
            continue;
        }
        if (collection.name == gen::names::kConnections && key == "Abonents" && value.is_array() &&
            stored.is_array())
        {
            stored = MergedMembers(stored, value);
            continue;
        }
        stored = value;
    }
    // The server notes whose session put a device into diagnostics: the
    // client tells its own run from another administrator's by it.
    if (collection.name == gen::names::kDevices && record.value("InDiagnostics", json()).is_boolean())
    {
        // A switch to true that comes from no request leaves the stored id as it is, since there
        // is no session to name. Any switch to false removes it. The member is added before
        // Changed runs, so the announcement carries it.
        if (record["InDiagnostics"].get<bool>() && !m_requestSession.empty())
            (*existing)["StartDiagnosticsSessionId"] = m_requestSession;
        else if (!record["InDiagnostics"].get<bool>())
            existing->erase("StartDiagnosticsSessionId");
    }
    // The device is announced before its abonents, and with its full stored record, not just the
    // fields sent.
    Changed(collection, gen::ChangeKind::Changed, *existing);
    if (gen::Collection* abonents = changedAbonents.empty() ? nullptr : m_config.Find(gen::names::kAbonents))
        for (const json* abonent : changedAbonents)
            Changed(*abonents, gen::ChangeKind::Changed, *abonent);
    return Ok();
}

HttpAnswer Model::Remove(gen::Collection& collection, const std::string& id)
{
    const json* existing = collection.FindRecord(id);
    if (!existing)
        return Error(404, "No record " + id);
    // Copied before the removal, because the pointer leads into the records and is no longer good
    // afterwards, while the announcement still needs the record.
    const json removed = *existing;
    collection.RemoveRecord(id);
    Changed(collection, gen::ChangeKind::Deleted, removed);
    return Ok();
}

// Tries the collections in their configured order and the first that fits answers. The flag
// handled is set at the start and taken back only at the very end, so a refusal such as 405 counts
// as handled and does not turn into "No such path".
HttpAnswer Model::CollectionRequest(const HttpRequest& request, const std::string& path, bool& handled)
{
    handled = true;
    const std::string& method = request.method;
    for (gen::Collection& c : m_config.collections)
    {
        if (c.IsDocument())
        {
            if (path != c.listPath)
                continue;
            // The two servers' own documents share a path: each server answers its own.
            if ((c.name == gen::names::kServerConfigA && request.server != 0) ||
                (c.name == gen::names::kServerConfigB && request.server != 1))
                continue;
            if (method == "GET")
                return Json(200, gen::ListAnswer(m_config, c));
            // Each member of the body replaces the one of that name whole; members not sent stay.
            // The announcement carries the entire document.
            if (method == "PUT" && path == c.writePath)
            {
                const json body = json::parse(request.body, nullptr, false);
                if (!body.is_object())
                    return Error(400, "The body is not a JSON object");
                for (const auto& [key, value] : body.items())
                    c.records[key] = value;
                Changed(c, gen::ChangeKind::Changed, c.records);
                return Ok();
            }
            return Error(405, "Not allowed on " + path);
        }

        if (!c.listPath.empty() && path == c.listPath && method == "GET")
        {
            // The rendered text is kept under the collection's name, so names must be unique.
            // Repeated reads cost one rendering until a change empties the cache; any code that
            // alters records has to clear it, or clients go on reading the old list.
            auto cached = m_listAnswers.find(c.name);
            if (cached == m_listAnswers.end())
                cached = m_listAnswers.emplace(c.name, DumpJson(gen::ListAnswer(m_config, c))).first;
            return HttpAnswer{200, cached->second, true};
        }
        if (!c.writePath.empty() && path == c.writePath)
        {
            const json body = json::parse(request.body, nullptr, false);
            if (c.writePath == c.listPath)
            {
                // A list written as a whole request: one element after the other,
                // the first failure ends the request.
                if (!body.is_array())
                    return Error(400, "The body is not a JSON array");
                for (const json& element : body)
                {
                    // Elements before a failing one stay applied and announced: if the third of
                    // five fails, two changes remain. For DELETE an element is the id as a plain
                    // string, and anything else becomes an empty id.
                    HttpAnswer answer = method == "POST"     ? Create(c, element)
                                        : method == "PUT"    ? Change(c, element)
                                        : method == "DELETE" ? Remove(c, element.is_string() ? element.get<std::string>() : "")
                                                             : Error(405, "Not allowed on " + path);
                    if (answer.status != 200)
                        return answer;
                }
                return Ok();
            }
            if (c.name == gen::names::kTrunks && (method == "POST" || method == "PUT"))
            {
                // A trunk is written as its configuration (the id at
                // "/UniqueId") and listed with its link status beside it (the
                // id at "/Config/UniqueId"): a change replaces the
                // configuration and keeps the status.
                if (!body.is_object())
                    return Error(400, "A record is a JSON object");
                // Wraps the body to match the collection's id pointer, so Create and Change find
                // the id where they look for it. Change sees the single key "Config" and replaces
                // it, leaving its neighbours alone.
                json stored = {{"Config", body}};
                return method == "POST" ? Create(c, std::move(stored)) : Change(c, stored);
            }
            if (method == "POST")
                return Create(c, body);
            if (method == "PUT")
                return Change(c, body);
            if (method == "DELETE")
            {
                // Here the id is read from a record-like body by the collection's pointer, unlike
                // the plain strings of a list write.
                const std::string id = c.IdOf(body);
                if (id.empty())
                    return Error(400, "The body names no record");
                return Remove(c, id);
            }
            return Error(405, "Not allowed on " + path);
        }
        // For an itemPath "/api/x/" and a target "/api/x/7/metrics" the rest is "7/metrics". The
        // first collection whose path fits gives the answer, even if that is a 404 for an id it
        // does not have.
        if (!c.itemPath.empty() && c.itemPath.back() == '/' && StartsWith(request.target, c.itemPath))
            return ItemRequest(c, request, request.target.substr(c.itemPath.size()));
    }
    handled = false;
    return {};
}

namespace
{
// The id that a rest of a target names: either all of it, or the part
// before one of `actions` (which then ends the target or comes before a
// query). Ids may hold "/" and "?", which the client leaves unencoded, so
// the split is chosen by what names a record.
template <class Exists>
bool SplitId(const std::string& rest, const std::vector<std::string>& actions, Exists exists, std::string& id,
             std::string& action)
{
    // The whole rest is tried first, so a record whose id is "a/identify" is found as itself even
    // if there is also a record "a".
    if (auto whole = gen::DecodePathId(rest); whole && exists(*whole))
    {
        id = *whole;
        action.clear();
        return true;
    }
    for (const std::string& suffix : actions)
    {
        // Goes through the occurrences from right to left, so an id that contains an action's text
        // is kept as long as possible. The search must stop at 0, because at - 1 would wrap to the
        // largest value and start over from the end.
        for (std::size_t at = rest.rfind(suffix); at != std::string::npos; at = at ? rest.rfind(suffix, at - 1) : std::string::npos)
        {
            // For "7/metrics?x=1" the action ends before the "?", which gives the id "7" and the
            // action "/metrics"; the query is dropped. Text of any other kind after it means this
            // was not the action.
            const std::size_t end = at + suffix.size();
            if (end != rest.size() && rest[end] != '?')
                continue;
            if (auto decoded = gen::DecodePathId(rest.substr(0, at)); decoded && exists(*decoded))
            {
                id = *decoded;
                action = suffix;
                return true;
            }
            if (at == 0)
                break;
        }
    }
    return false;
}

const std::vector<std::string>& ItemActions()
{
    static const std::vector<std::string> kActions = {
        "/abonents_audio_io_layout", "/update_firmware", "/sip/make_call", "/sip/hangup", "/identify", "/metrics"};
    return kActions;
}
} // namespace

// Relies on SplitId for the existence of the record: past the first check the id names one, and an
// empty action means the item itself.
HttpAnswer Model::ItemRequest(gen::Collection& collection, const HttpRequest& request, const std::string& rest)
{
    std::string id;
    std::string action;
    if (!SplitId(rest, ItemActions(), [&](const std::string& candidate) { return collection.FindRecord(candidate) != nullptr; },
                 id, action))
        return Error(404, "No record " + gen::DecodePathId(rest).value_or(rest));
    if (action.empty())
    {
        if (request.method == "GET")
            return Json(200, gen::ItemAnswer(m_config, collection, id).value_or(json()));
        if (request.method == "DELETE")
            return Remove(collection, id);
        return Error(405, "Not allowed on an item");
    }
    if (action == "/metrics" && request.method == "GET")
        return Json(200, gen::DeviceMetricsAnswer(m_seed, id));
    // The actions are acknowledged without any effect on the record. An empty body is fine here,
    // but one that is present must parse as JSON.
    if (request.method == "PUT" || request.method == "POST")
    {
        if (!request.body.empty() && json::parse(request.body, nullptr, false).is_discarded())
            return Error(400, "The body is not JSON");
        return Ok();
    }
    return Error(405, "Not allowed on " + action);
}

// Alters a fixed set of fields of one abonent. Other members of the body are ignored without an
// error, and the abonent is announced even if none of the fields was sent.
HttpAnswer Model::OperatorDataRequest(const HttpRequest& request)
{
    if (request.method != "PUT")
        return Error(405, "The operator data is changed with PUT");
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("Id", json()).is_string())
        return Error(400, "The body names no abonent");
    const std::string id = body["Id"].get<std::string>();
    gen::Collection* abonents = m_config.Find(gen::names::kAbonents);
    json* abonent = abonents ? abonents->FindRecord(id) : nullptr;
    if (!abonent)
        return Error(404, "No record " + id);
    // A missing DeviceId reads as null on either side, so a body without one fits only an abonent
    // that has none.
    if (body.value("DeviceId", json()) != abonent->value("DeviceId", json()))
        return Error(400, "The abonent " + id + " is not on that device");
    // What an operator may change; the rest of the abonent stays.
    for (const char* key : {"InGain", "OutGain", "Alias", "Comment", "TestMode"})
        if (body.contains(key))
            (*abonent)[key] = body[key];
    Changed(*abonents, gen::ChangeKind::Changed, *abonent);
    return Ok();
}

// The rest is the device id and nothing else, so it is decoded whole. A GET is answered from the
// configuration; a PUT is checked completely, down to each item's index, before the first item is
// stored.
HttpAnswer Model::DeviceIoRequest(const HttpRequest& request, bool inputs, const std::string& rest)
{
    const std::optional<std::string> id = gen::DecodePathId(rest);
    if (!id)
        return Error(400, "Bad escape in the device id");
    if (request.method == "GET")
    {
        const auto answer = inputs ? gen::GpiAnswer(m_config, *id) : gen::GpoAnswer(m_config, *id);
        if (!answer)
            return Error(404, "No device " + *id);
        return Json(200, *answer);
    }
    if (request.method != "PUT")
        return Error(405, "Inputs and outputs are read with GET and set with PUT");
    gen::Collection* devices = m_config.Find(gen::names::kDevices);
    json* device = devices ? devices->FindRecord(*id) : nullptr;
    if (!device)
        return Error(404, "No device " + *id);
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_array())
        return Error(400, "The body is not a JSON array");
    for (const json& item : body)
        if (!item.is_object() || !item.value("Index", json()).is_number_unsigned())
            return Error(400, "An input or output is an object with its \"Index\"");
    // The inputs are kept in the device's state, the outputs in the device;
    // each item of the body is laid over the stored item of its index, and
    // the stored items are announced whole. An index the device does not
    // have is left out.
    gen::Collection* states = m_config.Find(gen::names::kDeviceStates);
    // Null when the inputs are asked for and the device has no stored state. The request then
    // still succeeds and announces an empty list.
    json* owner = inputs ? (states ? states->FindRecord(*id) : nullptr) : device;
    json announced = json::array();
    if (owner && owner->is_object() && owner->value(inputs ? "GPI" : "GPO", json()).is_array())
    {
        // An item of index 1 with A = 1 over a stored item of index 1 with A = 0 and B = 5 leaves
        // A = 1 and B = 5, and that full item is announced.
        json& stored = (*owner)[inputs ? "GPI" : "GPO"];
        for (const json& item : body)
            for (json& existing : stored)
                if (existing.is_object() && existing.value("Index", json()) == item["Index"])
                {
                    for (const auto& [key, value] : item.items())
                        existing[key] = value;
                    announced.push_back(existing);
                    break;
                }
    }
    // Goes around Changed, because the announcement is about inputs or outputs and not about a
    // record. The cache must therefore be cleared here, and the observer is not called.
    m_listAnswers.clear();
    Queue(gen::MakeGpioNotification(inputs, gen::ChangeKind::Changed, *id, announced));
    return Ok();
}

HttpAnswer Model::MonitorRequest(const HttpRequest& request, const std::string& rest)
{
    if (request.method != "PUT")
        return Error(405, "Monitoring starts and stops with PUT");
    gen::Collection* devices = m_config.Find(gen::names::kDevices);
    gen::Collection* monitored = m_config.Find(gen::names::kMonitoredDevices);
    std::string id;
    std::string action;
    // SplitId also accepts a bare device id, with an empty action, so that case has to be refused
    // separately.
    if (!devices || !monitored ||
        !SplitId(rest, {"/start", "/stop"}, [&](const std::string& candidate) { return devices->FindRecord(candidate) != nullptr; },
                 id, action) ||
        action.empty())
        return Error(404, "No device to monitor");
    json record = json::parse(request.body, nullptr, false);
    if (!record.is_object())
        return Error(400, "The body is not a JSON object");
    // The id in the target overrides whatever the body carries.
    record[json::json_pointer(monitored->idPointer)] = id;
    // Removing first serves both actions: a second start replaces the record instead of doubling
    // it, and a stop is done with the removal, even for a device that was not monitored. Both are
    // announced as a change that carries the record from the body.
    monitored->RemoveRecord(id);
    if (action == "/start")
        monitored->records.push_back(record);
    Changed(*monitored, gen::ChangeKind::Changed, record);
    return Ok();
}
} // namespace testserver
