#pragma once
// What the GUI controller asks of the GPIO model. GUI thread only.

#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
class IGpioModelCalls
{
public:
    virtual ~IGpioModelCalls() = default;
    // Keeps as its device filter those of the ids it knows.
    virtual void ApplyAutomationDevicesFilter(const std::vector<std::wstring>& deviceIds) = 0;
};
} // namespace OrvAdmin::Ui
