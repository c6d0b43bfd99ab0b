/*
 * Matches the name against each class's own kMsgName and returns a new object of the first match,
 * so a message's name is spelled only in its class.
 */
#include "json/JsonMsgFactoryOrvanelCore.h"

#include "json/CoreStateMsgs.h"
#include "json/JsonMsgBasicConnect.h"
#include "json/JsonMsgBasicLogin.h"
#include "json/JsonMsgBasicSetup.h"

namespace Network::Orvanel::Core
{
std::unique_ptr<Network::JsonMsg> JsonMsgFactoryOrvanelCore::Create(const std::wstring& name)
{
    if (name == JsonMsgBasicLogin::kMsgName)
        return std::make_unique<JsonMsgBasicLogin>();
    if (name == JsonMsgBasicConnect::kMsgName)
        return std::make_unique<JsonMsgBasicConnect>();
    if (name == JsonMsgBasicSetup::kMsgName)
        return std::make_unique<JsonMsgBasicSetup>();
    if (name == JsonMsgServerMode::kMsgName)
        return std::make_unique<JsonMsgServerMode>();
    return nullptr;
}

JsonMsgFactoryOrvanelCore& JsonMsgFactoryOrvanelCore::Instance()
{
    // With constinit the build fails if construction ever needs run-time work, so first use from
    // several threads needs no initialisation guard.
    static constinit JsonMsgFactoryOrvanelCore instance;
    return instance;
}
} // namespace Network::Orvanel::Core
