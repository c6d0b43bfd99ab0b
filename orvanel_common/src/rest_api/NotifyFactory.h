#pragma once
// Creating notifications by their type name, and reading the server's list of
// pending notifications.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rest_api/Notify.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
// Creates one default-constructed notification of its class; the caller owns
// the result.
using NotifyFactory = std::function<Notify*()>;
using NotifyFactoryTable = std::map<std::wstring, NotifyFactory>;

// The factories of the notification kinds this client reads, by exact type
// name. Built once on first use and read-only afterwards, so any thread may
// read it.
const NotifyFactoryTable& NotifyFactoryMap();

using NotifyList = std::vector<std::unique_ptr<Notify>>;

// Reads the parsed answer of "/api/notify" into notifications, in the answer's
// order. An answer that is not an array gives an empty list. Elements without
// a text "Type", or with a type name no factory has, are skipped silently
// (kinds this client does not know are ignored). An element that is not an
// object, or a payload whose reader throws, makes the whole answer fail: the
// JSON::Exception leaves this function and nothing read from the answer is
// kept.
NotifyList ReadNotifications(const JSON::Value& answer);
} // namespace RestApi
