#pragma once
// The loopback test server (servers A and B, two networks each) for the
// session and request tests: HTTP clients for either server, control
// commands, and the server's record of the REST requests it answered.

#include "BuildPaths.h"
#include "EnvTestDebugLog.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "rest_client/HttpClient.h"
#include "rest_client/ServerPoller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace resttest
{
// A debug log that has the "RestClient" detail lines enabled; made before
// the client, which asks once.
class ClientDetailLog : public envtest::RecordingDebugLog
{
public:
    ClientDetailLog() { SetLoggingLevel(9); }
    bool IsLogEnabled(const std::wstring& id) const override { return id == L"RestClient"; }

    bool Contains(const std::wstring& part) const { return !Lines(part).empty(); }
    // Texts of the lines that hold `part`, in order, since the last Mark.
    std::vector<std::wstring> Lines(const std::wstring& part) const
    {
        std::vector<std::wstring> lines;
        const auto records = Records();
        for (size_t i = m_mark; i < records.size(); ++i)
            if (records[i].text.find(part) != std::wstring::npos)
                lines.push_back(records[i].text);
        return lines;
    }
    // Lines and Contains look only at the lines written from now on.
    void Mark() { m_mark = Records().size(); }

private:
    size_t m_mark = 0;
};

// The REST requests `server` received since the last call (then forgotten).
inline std::vector<nlohmann::json> TakeRestRequests(testsupport::TestServer& server)
{
    const nlohmann::json log = nlohmann::json::parse(server.Control(R"({"cmd":"log","clear":true})"), nullptr, false);
    EXPECT_TRUE(log.is_object() && log.value("ok", false)) << log.dump();
    std::vector<nlohmann::json> out;
    if (log.is_object() && log.contains("entries"))
        for (const auto& entry : log["entries"])
            if (entry.value("source", "") == "rest")
                out.push_back(entry);
    return out;
}

class LoopbackServer
{
public:
    bool Start(testsupport::TestServerOptions options = {})
    {
        if (!m_server.Start(options))
            return false;
        m_ready = nlohmann::json::parse(m_server.ReadyLine());
        return true;
    }
    const std::string& Error() const { return m_server.Error(); }

    std::wstring Address(const char* server, int network) const
    {
        return Utf8ToWide(m_ready["addresses"][server][network].get<std::string>());
    }
    int Port(const char* server) const { return m_ready["rest_tls"][server].get<int>(); }
    std::string CaFile() const { return m_ready["ca_file"].get<std::string>(); }

    std::wstring BaseUri(const char* server, int network = 0) const
    {
        return Utf8ToWide("https://" + m_ready["addresses"][server][network].get<std::string>() + ":" +
                          std::to_string(m_ready["rest_tls"][server].get<int>()));
    }

    // `options` without a CA file get the server's.
    std::shared_ptr<Web::HttpClient> MakeClient(const char* server, int network = 0,
                                                Web::HttpClientOptions options = {}) const
    {
        if (options.caFile.empty())
            options.caFile = m_ready["ca_file"].get<std::string>();
        auto created = Web::HttpClient::Create(BaseUri(server, network), options);
        EXPECT_TRUE(created.HasValue());
        return created.HasValue() ? created.GetValue() : nullptr;
    }

    nlohmann::json Control(const nlohmann::json& command)
    {
        const nlohmann::json reply = nlohmann::json::parse(m_server.Control(command.dump()), nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }

    // The REST requests answered since the last call (then forgotten).
    std::vector<nlohmann::json> TakeRequests() { return TakeRestRequests(m_server); }

    static std::string Header(const nlohmann::json& request, const std::string& name)
    {
        const auto lower = [](std::string text) {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        for (const auto& header : request["headers"])
            if (lower(header[0].get<std::string>()) == lower(name))
                return header[1].get<std::string>();
        return {};
    }

    testsupport::TestServer& Server() { return m_server; }

private:
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    nlohmann::json m_ready;
};
// Poller options for a client of the loopback servers: a short tick, no
// hold, and the servers' own CA. Every exchange a test waits for ends by an
// answer, a refusal or a cancel; a machine loaded by the parallel suite must
// not turn a slow one into a time-out (a lost request, a server reported
// gone).
inline OrvanelCommon::ServerPollerOptions LoopbackPollerOptions(const LoopbackServer& server)
{
    OrvanelCommon::ServerPollerOptions poller;
    poller.tickPeriod = std::chrono::milliseconds(20);
    poller.hold = std::chrono::milliseconds(0);
    poller.http.caFile = server.CaFile();
    poller.http.timeout = std::chrono::seconds(60);
    return poller;
}
} // namespace resttest
