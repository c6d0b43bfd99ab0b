#pragma once
// The benchmarks' way into a started test server: server A's first address
// over HTTPS, its certificate authority, and a login as its administrator.

#include "core/StringConvert.h"
#include "rest_client/HttpClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace restbench
{
struct ServerA
{
    std::string baseUri; // "https://address:port"
    std::string caFile;
};

// Read from the test server's ready line.
inline ServerA ServerAOf(const std::string& readyLine)
{
    const auto ready = nlohmann::json::parse(readyLine);
    return {"https://" + ready["addresses"]["A"][0].get<std::string>() + ":" +
                std::to_string(ready["rest_tls"]["A"].get<int>()),
            ready["ca_file"].get<std::string>()};
}

// The administrator's login request.
inline Web::HttpRequest AdminLogin()
{
    Web::HttpRequest login;
    login.method = L"POST";
    login.path = L"/api/authorization";
    login.body = L"{\"Login\":\"admin\",\"Password\":\"secret\"}";
    return login;
}

// Logs in as the administrator: the session id (the answer's quoted text
// unquoted; empty when refused).
inline std::wstring LogIn(Web::HttpClient& client)
{
    std::wstring id = client.Send(AdminLogin()).body;
    std::erase(id, L'"');
    return id;
}
} // namespace restbench
