#pragma once
// Every message of the server control protocol by type name, as the
// protocol's factory creates it, for the tests and the fuzz target that run
// each of them.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "json/JsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"

namespace periphery_test
{
using MsgCreator = std::function<std::unique_ptr<Network::JsonMsg>()>;

inline const std::vector<std::pair<std::wstring, MsgCreator>>& ProtocolMsgs()
{
    static const std::vector<std::pair<std::wstring, MsgCreator>> table = [] {
        std::vector<std::pair<std::wstring, MsgCreator>> rows;
        for (const wchar_t* name : Network::Orvanel::JsonMsgFactory::TypeNames())
            rows.emplace_back(name, [name] { return Network::Orvanel::JsonMsgFactory::Instance().Create(name); });
        return rows;
    }();
    return table;
}
} // namespace periphery_test
