#pragma once
// Creates the message classes of one protocol by their "msg" names. The
// common messages every link understands are created by
// JsonMsg::CreateFromJson itself and never reach a factory.

#include <memory>
#include <string>

namespace Network
{
class JsonMsg;

class IJsonMsgFactory
{
public:
    virtual ~IJsonMsgFactory() = default;
    // A new message of the class registered for `name`, fields at their
    // defaults, or null when the protocol has no class of that name. A factory
    // keeps no state between calls, so one instance serves every connection
    // of a link, on any thread.
    virtual std::unique_ptr<JsonMsg> Create(const std::wstring& name) = 0;
};
} // namespace Network
