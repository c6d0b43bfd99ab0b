#pragma once
// The base of every notification the server reports through "/api/notify":
// a JSON object whose "Type" names the kind of change. Each notification class
// passes its own type name to the base and adds its payload.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct Notify
{
    explicit Notify(const wchar_t* typeName);
    Notify(const Notify&) = default;
    Notify& operator=(const Notify&) = default;
    virtual ~Notify();

    // Writes "Type".
    virtual void ToJson(JSON::Value& value) const;
    // Reads "Type" (the empty text when it is missing or not a string).
    virtual bool FromJson(const JSON::Value& value);

    // The exact "Type" text of the notification.
    std::wstring typeName;

    static const RecordFields& Fields();
};
} // namespace RestApi
