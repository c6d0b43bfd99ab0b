#pragma once
// The loopback test server for the administrator's program-level GUI tests:
// a saved server connection that points at it (servers A and B with both
// networks' addresses, their REST ports and JSON-over-TCP ports), and a
// small generated configuration whose operator can log in.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <QtCore/QByteArray>
#include <QtCore/QUrl>

#include "../../../orvanel_common/rest_client/LoopbackServer.h"
#include "ProgramCopy.h"
#include "config/ServerConnection.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"

namespace guitest
{
// The metrics requests of device `id` (its path decoded) that `server` took
// since its log was last cleared.
inline std::size_t MetricsRequestsFor(resttest::LoopbackServer& server, const QString& id)
{
    const QString target = QStringLiteral("/api/device/%1/metrics").arg(id);
    std::size_t count = 0;
    for (const nlohmann::json& entry : server.Control({{"cmd", "log"}}).value("entries", nlohmann::json::array()))
        if (entry.value("method", std::string()) == "GET" &&
            QUrl::fromPercentEncoding(QByteArray::fromStdString(entry.value("target", std::string()))) == target)
            ++count;
    return count;
}

// A connection profile `id` titled `title` with `login` as its saved login,
// the rest as a new profile has it, whose servers are those of `server`.
inline OrvAdmin::ServerConnection LoopbackProfile(resttest::LoopbackServer& server, const std::wstring& id,
                                                  const std::wstring& title, const std::wstring& login)
{
    const nlohmann::json ready = nlohmann::json::parse(server.Server().ReadyLine());
    OrvAdmin::ServerConnection profile;
    profile.SetDefaults();
    profile.Id = id;
    profile.Title = title;
    profile.Login = login;
    profile.ServerIpAddrA1 = server.Address("A", 0);
    profile.ServerIpAddrA2 = server.Address("A", 1);
    profile.ServerRestPortA = server.Port("A");
    profile.ServerIpAddrB1 = server.Address("B", 0);
    profile.ServerIpAddrB2 = server.Address("B", 1);
    profile.ServerRestPortB = server.Port("B");
    // The server's announcements (notifications ready) come this way.
    profile.ServerJsonTcpPortA = ready["tcp"]["A"].get<int>();
    profile.ServerJsonTcpPortB = ready["tcp"]["B"].get<int>();
    return profile;
}

// The program copy's settings hold a profile "Loopback" of `server`, chosen
// last time, without a saved login, and trust the server's certificate
// authority; false when the profile could not be stored.
inline bool ChooseLoopbackProfile(ProgramCopy& program, resttest::LoopbackServer& server)
{
    const OrvAdmin::ServerConnection profile = LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    if (!program.SaveConnections({profile}, profile.Id))
        return false;
    program.TrustRestCa(server.CaFile());
    return true;
}

// The options of the small generated configuration.
inline testserver::gen::GeneratorOptions SmallConfigurationOptions()
{
    testserver::gen::GeneratorOptions options;
    options.seed = 7;
    options.devices = 6;
    options.abonents = 24;
    options.slotCount = 32;
    options.connections = 10;
    return options;
}

// The test server's "load" options that generate the small configuration.
inline nlohmann::json SmallConfigurationLoad()
{
    const testserver::gen::GeneratorOptions options = SmallConfigurationOptions();
    return {{"devices", options.devices},
            {"abonents", options.abonents},
            {"slots", options.slotCount},
            {"connections", options.connections},
            {"seed", options.seed}};
}

// Loads a small generated configuration into `server` and gives its
// operator (the generator's second user, always of the role Operator) the
// one account, with `password`; returns the operator's login, its id.
inline std::string LoadConfigurationWithOperator(resttest::LoopbackServer& server, const std::string& password)
{
    nlohmann::json load = SmallConfigurationLoad();
    load["cmd"] = "load";
    server.Control(load);
    // The server generates the same configuration from the same options.
    const testserver::gen::Configuration config = testserver::gen::Generate(SmallConfigurationOptions());
    const testserver::gen::Collection* users = config.Find(testserver::gen::names::kUsers);
    if (users == nullptr || users->records.size() < 2 || users->records[1].value("Role", "") != "Operator")
    {
        ADD_FAILURE() << "the generated configuration has no operator as its second user";
        return {};
    }
    const std::string login = users->records[1]["Id"].get<std::string>();
    server.Control({{"cmd", "set_accounts"},
                    {"accounts", nlohmann::json::array({{{"Login", login}, {"Password", password}}})}});
    return login;
}

// A change a test makes to the generated configuration before the server
// loads it.
using ConfigurationEdit = std::function<void(testserver::gen::Configuration&)>;

// The port of `server`'s event-log query service on 127.0.0.1, as its
// ready line names it (plain HTTP; with `tls` HTTPS); 0 when it names none.
inline int EventLogPort(resttest::LoopbackServer& server, bool tls = false)
{
    const char* const key = tls ? "event_log_tls" : "event_log";
    const nlohmann::json ready = nlohmann::json::parse(server.Server().ReadyLine(), nullptr, false);
    if (!ready.is_object() || !ready.contains(key) || !ready[key].is_number_unsigned())
    {
        ADD_FAILURE() << "the test server's ready line names no " << key << " port";
        return 0;
    }
    return ready[key].get<int>();
}

// An edit that makes the configuration's event-log query services exactly
// `urls`, in that order (each with a login and password of its own, which
// the views never send), so that the views request their pages from there,
// for example {"http://127.0.0.1:" + std::to_string(EventLogPort(server))}.
inline ConfigurationEdit EventLogServicesAt(const std::vector<std::string>& urls)
{
    return [urls](testserver::gen::Configuration& config) {
        testserver::gen::Collection* services = config.Find(testserver::gen::names::kEventLogServices);
        if (services == nullptr)
        {
            ADD_FAILURE() << "the generated configuration has no event-log query services";
            return;
        }
        nlohmann::json records = nlohmann::json::array();
        for (std::size_t i = 0; i < urls.size(); ++i)
            records.push_back({{"Url", urls[i]},
                               {"Login", "reader" + std::to_string(i)},
                               {"Password", "pw-reader" + std::to_string(i)}});
        services->records = std::move(records);
    };
}

// Makes group connection number `which` (0 the first) of `config` a plain
// intercom group titled `title`, the kind the Selector groups page lists,
// shown to every user and open to edits, whose members all take both
// directions and are forced off; returns the group's id, empty when the
// configuration holds no such group.
inline std::string MakePlainIntercomGroup(testserver::gen::Configuration& config, const std::string& title,
                                          std::size_t which = 0)
{
    testserver::gen::Collection* connections = config.Find(testserver::gen::names::kConnections);
    if (connections == nullptr)
        return {};
    std::size_t groups = 0;
    for (nlohmann::json& connection : connections->records)
        if (connection.value("ConnectionType", "") == "GroupConnection" && groups++ == which)
        {
            connection["Name"] = title;
            connection["CommutationType"] = "Intercom";
            connection["SubtypeData"] = {{"Type", "None"}};
            for (const char* key : {"AutoType", "Blocked", "DynamicConnectionSpecificData"})
                connection.erase(key);
            for (nlohmann::json& member : connection["Abonents"])
            {
                member["IoMode"] = "Io";
                member["OperationMode"] = "ForcedOff";
            }
            return connection.value("Id", "");
        }
    return {};
}

// Loads the small generated configuration into `server` with its first user
// (always of the role Admin) made `record` (an Id, a Role, Permissions),
// changed further by `edit` when given, and gives that user the one account,
// with `password`; returns its login, the record's id. A test that needs
// more of the configuration than the small one holds gives its `options`.
inline std::string LoadConfigurationWithUser(resttest::LoopbackServer& server, const nlohmann::json& record,
                                             const std::string& password, const ConfigurationEdit& edit = {},
                                             const testserver::gen::GeneratorOptions& options = SmallConfigurationOptions())
{
    testserver::gen::Configuration config = testserver::gen::Generate(options);
    testserver::gen::Collection* users = config.Find(testserver::gen::names::kUsers);
    if (users == nullptr || users->records.empty() || !record.contains("Id"))
    {
        ADD_FAILURE() << "the generated configuration has no users, or the record no id";
        return {};
    }
    users->records[0] = record;
    if (edit)
        edit(config);
    nlohmann::json collections = nlohmann::json::array();
    for (const testserver::gen::Collection& c : config.collections)
        collections.push_back({{"name", c.name},
                               {"listPath", c.listPath},
                               {"itemPath", c.itemPath},
                               {"idKey", c.idKey},
                               {"idPointer", c.idPointer},
                               {"writePath", c.writePath},
                               {"records", c.records}});
    const nlohmann::json loaded =
        server.Control({{"cmd", "load"}, {"configuration", {{"collections", std::move(collections)}}}});
    EXPECT_TRUE(loaded.value("ok", false)) << loaded.dump().substr(0, 400);
    const std::string login = record["Id"].get<std::string>();
    server.Control({{"cmd", "set_accounts"},
                    {"accounts", nlohmann::json::array({{{"Login", login}, {"Password", password}}})}});
    return login;
}
} // namespace guitest
