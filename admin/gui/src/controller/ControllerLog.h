#pragma once
// The GUI controller's log: "GuiController: " before every line; level 0
// (failures) is always written, other levels only while the debug log's
// settings do not switch the stream "GuiController" off (read once, at
// construction). Works without a debug log.

#include <memory>
#include <string>

class IDebugLog;

namespace OrvAdmin::Ui
{
class ControllerLog
{
public:
    // Takes the process debug log.
    ControllerLog();
    explicit ControllerLog(std::shared_ptr<IDebugLog> debugLog);

    void Log(int level, const std::wstring& text) const;
    // At `level` whatever the stream's setting.
    void LogAlways(int level, const std::wstring& text) const;
    // Whether lines above level 0 are written.
    bool StreamEnabled() const { return m_streamEnabled; }
    // Whether the debug log takes its most detailed lines (level 5): only
    // then are they worth building.
    bool Detailed() const;

    static constexpr const wchar_t* kName = L"GuiController";

private:
    std::shared_ptr<IDebugLog> m_debugLog;
    bool m_streamEnabled = true;
};
} // namespace OrvAdmin::Ui
