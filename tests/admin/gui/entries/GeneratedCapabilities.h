#pragma once
// The automation capabilities that the test server offers with a generated
// configuration (its events, actions and variables with their parameter
// kinds), read from the document's JSON text by the product's own reader,
// as the data manager is handed them. Only the text crosses over.

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/AutomationCapabilities.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace entrytest
{
// The capabilities a document in the server's form names ("Variables",
// "Events", "Actions"); null when its text is not read.
inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>
CapabilitiesFromJson(const nlohmann::json& document)
{
    const std::string text = document.dump();
    JSON::Value value;
    if (!JSON::ParseUtf8Text(text, value) || value.GetType() != JSON::Value::kObject)
        return nullptr;
    auto capabilities = std::make_shared<OrvanelCommon::Automation::AutomationCapabilities>();
    (void)capabilities->FromJson(value);
    return capabilities;
}

// Null when the configuration holds no capabilities or their text is not
// read.
inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>
GeneratedCapabilities(const testserver::gen::Configuration& config)
{
    const testserver::gen::Collection* document = config.Find(testserver::gen::names::kAutomationCapabilities);
    return document != nullptr ? CapabilitiesFromJson(document->records) : nullptr;
}

inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>
GeneratedCapabilities(const testserver::gen::GeneratorOptions& options)
{
    return GeneratedCapabilities(testserver::gen::Generate(options));
}
} // namespace entrytest
