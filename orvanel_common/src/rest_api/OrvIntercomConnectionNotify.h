#pragma once
// An intercom connection was created, changed or removed: {"Type": ...,
// "Connection": {connection}} or {"Type": ..., "ConnectionId": id}.

#include <string>

#include "rest_api/Notify.h"
#include "rest_api/OrvIntercomConnection.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct OrvIntercomConnectionNotify : Notify
{
    explicit OrvIntercomConnectionNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "Connection" reads as a connection with all reading
    // defaults. Returns the connection reader's result (false for an unusable
    // "SubtypeData"); a connection value that is not an object throws
    // JSON::Exception.
    bool FromJson(const JSON::Value& value) override;

    OrvIntercomConnection connection;

    static const RecordFields& Fields();
};

struct OrvIntercomConnectionCreateNotify : OrvIntercomConnectionNotify
{
    OrvIntercomConnectionCreateNotify();
};

struct OrvIntercomConnectionChangeNotify : OrvIntercomConnectionNotify
{
    OrvIntercomConnectionChangeNotify();
};

struct OrvIntercomConnectionDeleteNotify : Notify
{
    OrvIntercomConnectionDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "ConnectionId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring connectionId;

    static const RecordFields& Fields();
};
} // namespace RestApi
