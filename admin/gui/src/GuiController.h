#pragma once
// The brain's GUI controller (id 1). For now it owns only the run of the
// user interface: the application object, its event loop and one plain
// closable main window; the QML main window comes with the views.

#include <memory>

#include "brain/IAdminGuiController.h"

namespace OrvAdmin
{
class AdminBrain;

class GuiController final : public IAdminGuiController
{
public:
    GuiController(AdminBrain& brain, int controllerId);

    // Shows the main window and runs the event loop until the window is
    // closed, or until the session asks the program to end (SIGTERM,
    // SIGINT), which closes it the same way. Returns the loop's result.
    int Run(std::unique_ptr<QGuiApplication>&& application,
            std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer) override;
};

// The factory the entry installs in the brain.
IAdminGuiController* CreateGuiController(AdminBrain& brain, int controllerId);
} // namespace OrvAdmin
