#pragma once
// Creates the server control protocol's messages by their "msg" names for
// the binary JSON-over-TCP client. The common messages ("idle", "error",
// ...) never reach it: JsonMsg::CreateFromJson makes those.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "jsonmsg/IJsonMsgFactory.h"

namespace Network::Orvanel
{
class JsonMsgFactory : public Network::IJsonMsgFactory
{
public:
    constexpr JsonMsgFactory() = default;

    // A new message of the class named exactly `name` (case-sensitive, the
    // whole text), at its defaults; null for a name outside the protocol's
    // table.
    std::unique_ptr<Network::JsonMsg> Create(const std::wstring& name) override;

    // Every type name of the protocol, in the order of the lookup.
    static std::span<const wchar_t* const> TypeNames();

    // The one instance of the run. It holds no state, so every connection
    // may use it from its own threads at the same time.
    static JsonMsgFactory& Instance();
};
} // namespace Network::Orvanel
