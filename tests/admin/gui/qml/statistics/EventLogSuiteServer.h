#pragma once
// One test server for all tests of a suite (starting one per test costs
// more than the tests), its event-log stand-in reset and seeded afresh
// before each test. `Base` is the suite's fixture.

#include "support/LoopbackSetup.h"

#include "../../../../orvanel_common/rest_client/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace statisticstest
{
template <class Base> class EventLogSuiteServer : public Base
{
protected:
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<resttest::LoopbackServer>();
        ASSERT_TRUE(s_server->Start()) << s_server->Error();
    }
    static void TearDownTestSuite() { s_server.reset(); }

    // Drops what earlier tests scripted, makes the stand-in answer pages of
    // `pages` ({"seed", "statistics", "logs", "audit", "system"}), and
    // gives the service's address.
    static std::string SeedEventLog(const nlohmann::json& pages)
    {
        EXPECT_TRUE(s_server);
        if (!s_server)
            return {};
        s_server->Control({{"cmd", "event_log_reset"}});
        nlohmann::json command = pages;
        command["cmd"] = "event_log_pages";
        s_server->Control(command);
        return "http://127.0.0.1:" + std::to_string(guitest::EventLogPort(*s_server));
    }

    inline static std::unique_ptr<resttest::LoopbackServer> s_server;
};
} // namespace statisticstest
