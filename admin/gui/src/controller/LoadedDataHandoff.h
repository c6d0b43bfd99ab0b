#pragma once
// Hands each record or list the REST client loaded (brain event 16) to the
// one GUI-thread receiver that keeps it. Runs on the brain thread; the
// record is shared with the receiver, never copied, and nothing is touched
// before it reaches the GUI thread.

#include <cstdint>

#include "controller/GuiReceivers.h"
#include "rest_client/ClientEvents.h"

namespace RestApi
{
struct User;
struct PasswordPolicyConfig;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class ControllerLog;
class UiPoster;

class LoadedDataHandoff
{
public:
    LoadedDataHandoff(const GuiReceivers& receivers, const UiPoster& poster, const ControllerLog& log);

    // Brain thread.
    void OnDataReceived(std::int32_t requestType, const OrvanelCommon::Event::RestData& data) const;

private:
    const GuiReceivers& m_receivers;
    const UiPoster& m_poster;
    const ControllerLog& m_log;
};

// GUI thread: the current user's id, QML role (1 without a user or role, 0
// for a role the table lacks) and permissions to the bridge.
void ApplyCurrentUser(IQmlBridgeCalls& bridge, const RestApi::User* user);
// Whether a loaded password policy is given to the bridge: all three flags
// present and the policy in use.
bool PasswordPolicyApplies(const RestApi::PasswordPolicyConfig* policy);
// GUI thread: "HideLiterals" and "ShowLastLiteral" to the bridge.
void ApplyPasswordPolicy(IQmlBridgeCalls& bridge, const RestApi::PasswordPolicyConfig& policy);
} // namespace OrvAdmin::Ui
