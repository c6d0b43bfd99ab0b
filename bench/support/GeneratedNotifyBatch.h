#pragma once
// The answer text of "/api/notify" with `count` notifications of the kinds
// the client reads, in turn, each with the next variant of its payload, as
// the test server generates them (the generator comes with the tests).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "rest_api/NotifyFactory.h"

namespace benchsupport
{
inline std::wstring GeneratedNotifyBatch(std::size_t count)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 23;
    options.devices = 100;
    options.abonents = 600;
    options.connections = 200;
    options.slotCount = 1200;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    nlohmann::json batch = nlohmann::json::array();
    for (std::uint64_t variant = 0; batch.size() < count; ++variant)
    {
        for (const std::string& kind : testserver::gen::NotificationKinds())
        {
            if (batch.size() == count)
                break;
            if (RestApi::NotifyFactoryMap().count(Utf8ToWide(kind)) == 0)
                continue;
            if (auto notification = testserver::gen::MakeNotificationOfKind(configuration, kind, variant))
                batch.push_back(std::move(*notification));
        }
    }
    return Utf8ToWide(batch.dump());
}
} // namespace benchsupport
