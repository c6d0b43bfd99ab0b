#pragma once
// What the GUI controller asks of the remote panels model. GUI thread only.

namespace OrvAdmin::Ui
{
class IRemotePanelModelCalls
{
public:
    virtual ~IRemotePanelModelCalls() = default;
    // Reads the stored panels again through its storage interface.
    virtual void ReloadPanels() = 0;
};
} // namespace OrvAdmin::Ui
