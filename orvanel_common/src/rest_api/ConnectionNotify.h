#pragma once
// A connection was created, changed or removed: {"Type": ..., "Info":
// {connection}} or {"Type": ..., "ConnectionId": id}.

#include <string>

#include "rest_api/ConnectionInfo.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct ConnectionNotify : Notify
{
    explicit ConnectionNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a connection with all reading defaults.
    bool FromJson(const JSON::Value& value) override;

    ConnectionInfo info;

    static const RecordFields& Fields();
};

struct ConnectionCreateNotify : ConnectionNotify
{
    ConnectionCreateNotify();
};

struct ConnectionChangeNotify : ConnectionNotify
{
    ConnectionChangeNotify();
};

struct ConnectionDeleteNotify : Notify
{
    ConnectionDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "ConnectionId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring connectionId;

    static const RecordFields& Fields();
};
} // namespace RestApi
