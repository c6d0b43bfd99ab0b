#pragma once
// The benchmarks' way into a started test server: server A's first address
// over HTTPS, its certificate authority, the REST client's configuration of
// servers A and B, and a login as its administrator.

#include "core/StringConvert.h"
#include "rest_api/LoginParams.h"
#include "rest_client/HttpClient.h"
#include "rest_client/RestClientConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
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

// The REST client's configuration of servers A and B over their first
// networks, read from the test server's ready line.
inline RestApi::RestClientConfig FirstNetworksConfigOf(const std::string& readyLine)
{
    const auto ready = nlohmann::json::parse(readyLine);
    RestApi::RestClientConfig config;
    config.addressA1 = Utf8ToWide(ready["addresses"]["A"][0].get<std::string>());
    config.portA = ready["rest_tls"]["A"].get<int>();
    config.addressB1 = Utf8ToWide(ready["addresses"]["B"][0].get<std::string>());
    config.portB = ready["rest_tls"]["B"].get<int>();
    return config;
}

// The same over both networks of each server.
inline RestApi::RestClientConfig BothNetworksConfigOf(const std::string& readyLine)
{
    const auto ready = nlohmann::json::parse(readyLine);
    RestApi::RestClientConfig config = FirstNetworksConfigOf(readyLine);
    config.addressA2 = Utf8ToWide(ready["addresses"]["A"][1].get<std::string>());
    config.addressB2 = Utf8ToWide(ready["addresses"]["B"][1].get<std::string>());
    return config;
}

// The administrator's login through the REST client.
inline std::shared_ptr<RestApi::LoginParams> AdminLoginParams()
{
    auto params = std::make_shared<RestApi::LoginParams>();
    params->login = L"admin";
    params->password = L"secret";
    return params;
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
