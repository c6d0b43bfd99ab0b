#pragma once
// The server's mail configuration: its mail servers and which of them is the
// default. Both members are optional: a change sends only what it changes.

#include <optional>
#include <string>
#include <vector>

#include "rest_api/MailServerData.h"

namespace RestApi
{
struct MailConfigData
{
    std::optional<std::vector<MailServerData>> mailServers;
    // "Id" of the default mail server.
    std::optional<std::wstring> defaultSrvId;

    // "MailServers": unset when missing; present, a list read element by
    // element (each a new server read from its element; a member that is not
    // an array gives an empty list, a bad element ends it). "DefaultSrvId":
    // unset when missing or not a text. A `value` that is not an object
    // leaves "MailServers" unset and returns false; otherwise true. Never
    // throws.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const MailConfigData& other) const;

    // The servers' passwords are secret.
    static const RecordFields& Fields();
};
} // namespace RestApi
