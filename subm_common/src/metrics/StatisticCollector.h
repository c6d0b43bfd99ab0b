#pragma once
// The tree of named statistics values the brain keeps: each statistic is a
// node reached by a slash-separated path ("Core/CPU/min"), with an optional
// display name in its member "name" and its figure in its member "val".
// The modified flag tells readers that the tree changed.
//
// Single-threaded: only the brain's event thread uses it.

#include <optional>
#include <string>

#include "json/JsonValue.h"

class StatisticCollector
{
public:
    StatisticCollector() = default;

    // Creates the node of `path` (one object level per segment) and sets its
    // "name" when `name` is given; then marks the tree modified. False, with
    // nothing marked, for an empty path or a path that runs through a value
    // that is not an object.
    [[nodiscard]] bool SetNodeName(const std::wstring& path, const std::optional<std::wstring>& name = std::nullopt);

    // The tree; writers set a node's "val" through ItemByPath(path, L'/') and
    // then SetModified(true).
    JSON::Value& GetValues() { return m_values; }
    const JSON::Value& GetValues() const { return m_values; }

    [[nodiscard]] bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    JSON::Value m_values;
    bool m_modified = true;
};
