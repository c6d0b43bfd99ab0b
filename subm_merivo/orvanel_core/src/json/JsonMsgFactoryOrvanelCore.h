#pragma once
// Creates the core connection protocol's messages by their "msg" names:
// "login", "connect", "setup" and "server_mode". "connections_state" is not
// among them.

#include <memory>
#include <string>

#include "jsonmsg/IJsonMsgFactory.h"

namespace Network::Orvanel::Core
{
class JsonMsgFactoryOrvanelCore : public Network::IJsonMsgFactory
{
public:
    // A new message of the class named exactly `name` (case-sensitive),
    // members at their initial values; null for any other name.
    std::unique_ptr<Network::JsonMsg> Create(const std::wstring& name) override;

    // The one instance of the run; it holds no state, so any thread may use
    // it.
    static JsonMsgFactoryOrvanelCore& Instance();
};
} // namespace Network::Orvanel::Core
