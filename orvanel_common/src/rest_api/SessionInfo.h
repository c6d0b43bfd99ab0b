#pragma once
// One open session on the server, as the session list shows it: its user,
// when it was created and last asked for data, and whether it is being
// removed or has its audio connection.

#include <cstdint>
#include <string>

#include "rest_api/User.h"

namespace RestApi
{
struct SessionInfo
{
    std::wstring id;
    User userInfo;
    // Milliseconds since 1970-01-01 UTC.
    std::uint64_t createdTime = 0;
    std::uint64_t lastChangeDataRequestTime = 0;
    bool forDeletion = false;
    // The session's JSON-over-TCP audio connection is established.
    bool jsonTcpAudioConnected = false;

    // "UserInfo" is read with the user reader, from an empty object when it
    // is missing; present and not an object, it throws JSON::Exception. Every
    // other member keeps its value when its key is missing or unreadable (a
    // number reads as a flag: true when not 0). A `value` that is not an
    // object reads as all of that and does not throw. Returns true.
    bool FromJson(const JSON::Value& value);
    // Every key, always (the user with its own rules).
    void ToJson(JSON::Value& value) const;

    bool operator==(const SessionInfo& other) const;

    // The user's passwords are secret.
    static const RecordFields& Fields();
};
} // namespace RestApi
