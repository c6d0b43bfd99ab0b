#pragma once
// The JSON text of a configuration of the test server's generator, in the
// form ConfigEntries reads: the server's answers to the loading requests
// (the device list, the connections, groups, whole layouts, users, state
// machines, the echo canceller document, each device's inputs and outputs
// and the custom attribute definitions), put side by side in one object. Only the text crosses over to
// the product's readers.

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"

#include <nlohmann/json.hpp>

#include <string>

namespace entrytest
{
inline nlohmann::json GeneratedConfigJson(const testserver::gen::Configuration& config)
{
    namespace names = testserver::gen::names;
    nlohmann::json out = nlohmann::json::object();
    const auto list = [&](std::string_view name) -> nlohmann::json
    {
        const testserver::gen::Collection* collection = config.Find(name);
        return collection != nullptr ? testserver::gen::ListAnswer(config, *collection) : nlohmann::json::array();
    };
    out["devices"] = list(names::kDevices);
    out["connections"] = list(names::kConnections);
    out["groups"] = list(names::kGroups);
    // The layout list shows only ids and titles; the loading reads each whole.
    const testserver::gen::Collection* layouts = config.Find(names::kLayouts);
    out["layouts"] = layouts != nullptr ? layouts->records : nlohmann::json::array();
    out["users"] = list(names::kUsers);
    out["state_machines"] = list(names::kStateMachines);
    out["echo_canceller_config"] = list(names::kEchoCancellerConfig);
    nlohmann::json gpi = nlohmann::json::object();
    nlohmann::json gpo = nlohmann::json::object();
    if (const testserver::gen::Collection* devices = config.Find(names::kDevices))
        for (const nlohmann::json& device : devices->records)
        {
            const std::string id = devices->IdOf(device);
            if (auto inputs = testserver::gen::GpiAnswer(config, id); inputs && !inputs->empty())
                gpi[id] = std::move(*inputs);
            if (auto outputs = testserver::gen::GpoAnswer(config, id); outputs && !outputs->empty())
                gpo[id] = std::move(*outputs);
        }
    out["gpi"] = std::move(gpi);
    out["gpo"] = std::move(gpo);
    out["custom_attributes"] = list(names::kCustomAttributes);
    return out;
}

inline nlohmann::json GeneratedConfigJson(const testserver::gen::GeneratorOptions& options)
{
    return GeneratedConfigJson(testserver::gen::Generate(options));
}
} // namespace entrytest
