#pragma once
// What the server pair knows: the configuration it serves, the sessions, the
// redundancy state of both servers and the notifications waiting for each
// session; and the REST rules that answer a request from it. The model is
// used from the server's one I/O thread only.

#include "gen_model/Configuration.h"
#include "gen_model/Notifications.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver
{
struct HttpRequest
{
    std::string method;
    std::string target; // raw, as received
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int server = 0;  // 0 A, 1 B
    int network = 0; // 0 network 1, 1 network 2
    bool tls = false;
    std::string address;

    const std::string* Header(const std::string& name) const;
};

struct HttpAnswer
{
    int status = 200;
    std::string body;
    bool json = true;
};

// Standard reason phrase of a status.
std::string ReasonPhrase(int status);
// The JSON error body of an error answer; with a login name, also the
// password expiration member.
std::string ErrorBody(int status, const std::string& detail, const std::string* expiringLogin = nullptr);
// JSON text of a value; invalid UTF-8 in texts is replaced, never thrown on.
std::string DumpJson(const nlohmann::json& value);
// False when brackets nest deeper than `limit` (values that deep are refused
// before they are parsed, stored and written back).
bool NestingWithin(const std::string& text, std::size_t limit);

class Model
{
public:
    explicit Model(std::uint64_t seed);

    void Load(gen::Configuration configuration);
    // A configuration given as {"collections": [{"name", "listPath",
    // "itemPath", "idKey", "idPointer", "writePath", "records"}, ...]}
    // (the generator's collection members); false with a reason when malformed.
    bool LoadJson(const nlohmann::json& document, std::string& error);
    const gen::Configuration& Configuration() const { return m_config; }
    // The whole configuration in the form LoadJson takes.
    nlohmann::json ConfigurationJson() const;
    nlohmann::json Summary() const;

    HttpAnswer Handle(const HttpRequest& request);
    // A change the server makes by itself, applied as the REST request that
    // makes it: the record created, laid over the stored one or (by its id)
    // removed, its notification queued and announced. False when there is
    // no such collection or the change is refused.
    // A document (a single record) is only changed: laid over as a whole.
    bool ApplyOwnChange(std::string_view collectionName, gen::ChangeKind kind, const nlohmann::json& record);
    // Sets one member of a document without announcing it (the state the
    // server starts in); false when there is no such document.
    bool SetDocumentMember(std::string_view document, const std::string& key, const nlohmann::json& value);
    // Called with every change of a record, before its notification is
    // queued (the record as stored; a removed one as it was).
    using ChangeObserver =
        std::function<void(const gen::Collection& collection, gen::ChangeKind change, const nlohmann::json& record)>;
    void SetChangeObserver(ChangeObserver observer) { m_observer = std::move(observer); }

    // Sessions.
    nlohmann::json SessionList() const;
    bool KickSession(const std::string& id);   // later requests get 440
    bool ExpireSession(const std::string& id); // later requests get 401
    void SetAccounts(std::vector<std::pair<std::string, std::string>> accounts);
    bool SessionValid(const std::string& id) const;

    // Redundancy.
    nlohmann::json RedundancyState(int server) const;
    // Members given in `state` replace the server's; false when one is malformed.
    bool SetRedundancy(int server, const nlohmann::json& state, std::string& error);
    // Makes `server` the active one and the other standby; sessions are
    // dropped unless `keepSessions`.
    void SwitchActive(int server, bool keepSessions);
    bool IsActive(int server) const;

    // Notifications: appended to the queue of one session, or of every valid
    // session when `session` is empty. False when the session is unknown.
    bool QueueNotifications(const nlohmann::json& list, const std::string& session);
    std::size_t PendingNotifications(const std::string& session) const;
    // Called after a REST change queued notifications.
    void SetAnnouncer(std::function<void()> announce) { m_announce = std::move(announce); }

private:
    enum class SessionState
    {
        Valid,
        Kicked,
        Marked
    };
    struct Session
    {
        std::string login;
        SessionState state = SessionState::Valid;
        std::uint64_t created = 0;
        std::uint64_t lastRequest = 0;
        // The queued notifications as the answer will carry them: "[" and
        // each element's text, rendered once when it was queued (for every
        // session it went to), separated by commas; taking the batch only
        // closes the bracket. The text of an array is the texts of its
        // elements so joined, so the answer is what dumping the list gives.
        std::string queueText = "[";
        std::size_t queued = 0;
    };
    struct ServerRedundancy
    {
        std::string serverState;
        bool storageSync = true;
        std::string errorDesc;
        std::string partnerState; // empty: follows the partner's own state
        std::string mainLink = "StateConnected";
        std::string reserveLink = "StateConnected";
    };

    HttpAnswer HandleRequest(const HttpRequest& request);
    bool NeedsSession(const std::string& method, const std::string& path) const;
    HttpAnswer Login(const HttpRequest& request);
    HttpAnswer Logout(const HttpRequest& request);
    HttpAnswer Notify(const std::string& sessionId, int server);
    HttpAnswer RedundancyRequest(const HttpRequest& request);
    HttpAnswer CollectionRequest(const HttpRequest& request, const std::string& path, bool& handled);
    HttpAnswer ItemRequest(gen::Collection& collection, const HttpRequest& request, const std::string& rest);
    HttpAnswer DeviceIoRequest(const HttpRequest& request, bool inputs, const std::string& rest);
    HttpAnswer MonitorRequest(const HttpRequest& request, const std::string& rest);
    // PUT "/api/abonent/operator_data": the operator's part of one abonent.
    HttpAnswer OperatorDataRequest(const HttpRequest& request);
    HttpAnswer Create(gen::Collection& collection, nlohmann::json record);
    HttpAnswer Change(gen::Collection& collection, const nlohmann::json& record);
    HttpAnswer Remove(gen::Collection& collection, const std::string& id);
    void Changed(const gen::Collection& collection, gen::ChangeKind change, const nlohmann::json& record);
    void Queue(const nlohmann::json& notification);
    nlohmann::json UserRecord(const std::string& login) const;
    std::string NewSessionId();

    std::uint64_t m_seed;
    std::uint64_t m_sessionCounter = 0;
    std::uint64_t m_createCounter = 0;
    std::function<void()> m_announce;
    ChangeObserver m_observer;
    // The session of the request being answered; empty for the server's own changes.
    std::string m_requestSession;
    gen::Configuration m_config;
    // Answer texts of list GETs, by collection name; emptied by every change
    // of the configuration. The largest device list is put together from
    // three collections, and the client may fetch it again and again.
    std::map<std::string, std::string> m_listAnswers;
    std::map<std::string, Session> m_sessions;
    std::vector<std::pair<std::string, std::string>> m_accounts;
    std::array<ServerRedundancy, 2> m_redundancy;
};
} // namespace testserver
