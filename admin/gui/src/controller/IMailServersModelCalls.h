#pragma once
// What the GUI controller asks of the mail servers model. GUI thread only.

#include <string>

namespace RestApi
{
struct MailConfigData;
struct MailServerData;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class IMailServersModelCalls
{
public:
    virtual ~IMailServersModelCalls() = default;
    // Adds or updates the server's row.
    virtual void AddMailServer(const RestApi::MailServerData& server) = 0;
    virtual void OnMailConfigChanged(const RestApi::MailConfigData& config) = 0;
    virtual void OnMailServerChanged(const RestApi::MailServerData& server) = 0;
    virtual void OnMailServerDeleted(const std::wstring& serverId) = 0;
    // Announces defaultChanged.
    virtual void SetDefaultServer(const std::wstring& serverId) = 0;
    virtual void Clear() = 0;
};
} // namespace OrvAdmin::Ui
