#pragma once
// What the GUI controller asks of the server metrics source. GUI thread
// only.

#include <string>

namespace OrvAdmin::Ui
{
class IServerMetricsSourceCalls
{
public:
    virtual ~IServerMetricsSourceCalls() = default;
    virtual void ApplyServerStatistics(const std::wstring& statistics, bool serverB) = 0;
};
} // namespace OrvAdmin::Ui
