#include "metrics/StatisticCollector.h"

#include "json/JsonException.h"

bool StatisticCollector::SetNodeName(const std::wstring& path, const std::optional<std::wstring>& name)
{
    if (path.empty())
        return false;
    try
    {
        JSON::Value& node = m_values.ItemByPath(path, L'/');
        if (name)
            node.Item(L"name").SetString(*name);
    }
    catch (const JSON::Exception&)
    {
        return false;
    }
    m_modified = true;
    return true;
}
