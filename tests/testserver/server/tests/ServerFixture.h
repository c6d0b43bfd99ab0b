#pragma once
// A test server started for one test, with helpers to send control commands
// and REST requests through the tests' own Beast client.

#include "BeastClient.h"
#include "BuildPaths.h"
#include "TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace testserver::tests
{
using nlohmann::json;

inline const char* ServerProgram() { return testsupport::TestServerProgram(); }

// Ids that a path must carry encoded: a blank, "/", "?", "#" and "%".
inline const std::string kAwkwardId = "dev 1/a?b#c%d";

// A small configuration written by hand, so that the served forms can be
// compared with what the test loaded.
inline json HandConfiguration()
{
    return {{"collections",
             json::array({
                 {{"name", "devices"},
                  {"listPath", "/api/devices"},
                  {"itemPath", "/api/device/"},
                  {"writePath", "/api/device"},
                  {"idKey", "Id"},
                  {"records", json::array({{{"Id", kAwkwardId}, {"Name", "Gerät Süd"}},
                                           {{"Id", "plain"}, {"Name", "Пульт"}},
                                           {{"Id", "100%"}, {"Name", "percent"}}})}},
                 {{"name", "groups"},
                  {"listPath", "/api/groups"},
                  {"itemPath", "/api/group/"},
                  {"writePath", "/api/group"},
                  {"idKey", "Id"},
                  {"records", json::array({{{"Id", "g1"}, {"Name", "Group"}, {"Color", "#00ff00"}}})}},
                 {{"name", "connections"},
                  {"listPath", "/api/orv_intercom/connections"},
                  {"itemPath", ""},
                  {"writePath", "/api/orv_intercom/connections"},
                  {"idKey", "Id"},
                  {"records", json::array({{{"Id", "c1"}}, {{"Id", "c2"}}})}},
                 {{"name", "abonents"},
                  {"listPath", ""},
                  {"itemPath", "/api/abonent/"},
                  {"writePath", "/api/abonent"},
                  {"idKey", "Id"},
                  {"records", json::array({{{"Id", "ab 1"}, {"DeviceId", "plain"}}})}},
                 {{"name", "mixer_config"},
                  {"listPath", "/api/mixer_config"},
                  {"itemPath", ""},
                  {"writePath", "/api/mixer_config"},
                  {"idKey", ""},
                  {"records", {{"Sine1Freq", 1000}, {"ApplyNominalLevel", true}}}},
             })}};
}

// The device list as the hand configuration serves it: every device with
// the abonents of the abonent list that name it.
inline json HandDeviceList()
{
    const json config = HandConfiguration();
    json devices = config["collections"][0]["records"];
    for (json& device : devices)
    {
        device["Abonents"] = json::array();
        for (const json& abonent : config["collections"][3]["records"])
            if (abonent["DeviceId"] == device["Id"])
                device["Abonents"].push_back(abonent);
    }
    return devices;
}

// The id as the client's URI encoder (fragment rules) writes it into a
// path: "/" and "?" stay, the blank, "#" and "%" are escaped.
inline std::string ClientEncoded(const std::string& id)
{
    std::string out;
    for (char c : id)
    {
        if (c == ' ')
            out += "%20";
        else if (c == '#')
            out += "%23";
        else if (c == '%')
            out += "%25";
        else
            out += c;
    }
    return out;
}

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start(m_options)) << m_server.Error();
        m_ready = json::parse(m_server.ReadyLine());
        m_portA = m_ready["rest"]["A"].get<std::uint16_t>();
        m_portB = m_ready["rest"]["B"].get<std::uint16_t>();
    }

    json Control(const json& command)
    {
        const std::string reply = m_server.Control(command.dump());
        return json::parse(reply, nullptr, false);
    }

    void LoadHandConfiguration()
    {
        const json reply = Control({{"cmd", "load"}, {"configuration", HandConfiguration()}});
        ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
    }

    std::uint16_t PortOf(const std::string& address) const
    {
        return address == "127.0.0.11" || address == "127.0.0.12" ? m_portA : m_portB;
    }

    // Logs in on `address` and returns the session id ("" on failure).
    std::string Login(const std::string& address = "127.0.0.11", const std::string& login = "admin",
                      const std::string& password = "secret")
    {
        const client::Reply reply =
            client::Send(address, PortOf(address), "POST", "/api/authorization",
                         json{{"Login", login}, {"Password", password}, {"WorkstationId", "ws"}}.dump(), "");
        if (!reply.ok || reply.status != 200)
            return {};
        const json id = json::parse(reply.body, nullptr, false);
        return id.is_string() ? id.get<std::string>() : std::string();
    }

    client::Reply Get(const std::string& target, const std::string& session, const std::string& address = "127.0.0.11")
    {
        return client::Get(address, PortOf(address), target, session);
    }

    client::Reply Send(const std::string& method, const std::string& target, const json& body,
                       const std::string& session, const std::string& address = "127.0.0.11")
    {
        return client::Send(address, PortOf(address), method, target, body.is_null() ? "" : body.dump(), session);
    }

    testsupport::TestServerOptions m_options;
    testsupport::TestServer m_server{ServerProgram()};
    json m_ready;
    std::uint16_t m_portA = 0;
    std::uint16_t m_portB = 0;
};
} // namespace testserver::tests
