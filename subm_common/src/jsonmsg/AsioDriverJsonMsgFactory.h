#pragma once
// Creates the Vantlink audio-interface messages by their "msg" names for the
// JSON-over-UDP connections of discovery and of the device objects. The
// common messages never reach it (JsonMsg::CreateFromJson makes those).

#include <memory>
#include <string>

#include "jsonmsg/IJsonMsgFactory.h"

namespace Network
{
class AsioDriverJsonMsgFactory : public IJsonMsgFactory
{
public:
    // A new message of the class named exactly `name` (case-sensitive, the
    // whole text), with its fields at their initial values; null for any other
    // name.
    std::unique_ptr<JsonMsg> Create(const std::wstring& name) override;

    // The one instance of the run. It holds no state, so every connection may
    // use it from its own threads at the same time.
    static AsioDriverJsonMsgFactory& Instance();
};
} // namespace Network
