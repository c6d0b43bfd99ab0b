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

#include <memory>
#include <string>

namespace entrytest
{
// Null when the configuration holds no capabilities or their text is not
// read.
inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>
GeneratedCapabilities(const testserver::gen::Configuration& config)
{
    const testserver::gen::Collection* document = config.Find(testserver::gen::names::kAutomationCapabilities);
    if (document == nullptr)
        return nullptr;
    const std::string text = document->records.dump();
    JSON::Value value;
    if (!JSON::ParseUtf8Text(text, value) || value.GetType() != JSON::Value::kObject)
        return nullptr;
    auto capabilities = std::make_shared<OrvanelCommon::Automation::AutomationCapabilities>();
    (void)capabilities->FromJson(value);
    return capabilities;
}

inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>
GeneratedCapabilities(const testserver::gen::GeneratorOptions& options)
{
    return GeneratedCapabilities(testserver::gen::Generate(options));
}
} // namespace entrytest
