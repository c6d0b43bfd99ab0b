#pragma once
// The concrete storage value: one payload record `T` under the type name
// given by `TypeId`, the address of a global constant wide-text pointer named
// after the type (for example `OrvAdmin::AdminConfigTypeId`).
//
// The payload provides, found by argument-dependent lookup:
//     void WriteJson(const T& payload, JSON::Value& json);
//     bool ReadJson(const JSON::Value& json, T& payload);  // false: invalid

#include <new>
#include <utility>

#include "storage/StorageValueBase.h"

namespace Storage
{
namespace detail
{
template <typename T>
void WritePayload(const T& payload, JSON::Value& json)
{
    WriteJson(payload, json);
}

template <typename T>
[[nodiscard]] bool ReadPayload(const JSON::Value& json, T& payload)
{
    return ReadJson(json, payload);
}
} // namespace detail

template <typename T, const wchar_t* const* TypeId, int Flag = 1>
class Value : public ValueBase
{
public:
    using PayloadType = T;

    Value() : ValueBase(*TypeId) {}
    explicit Value(T payload) : ValueBase(*TypeId), m_payload(std::move(payload)) {}
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;

    // The registered type name of this class.
    static const wchar_t* TypeName() { return *TypeId; }

    // Factory for the type registry: a new value with a default payload, or
    // null when allocation fails. An exception of the payload's constructor
    // passes on (the partly built object is freed).
    static ValueBase* Create() { return new (std::nothrow) Value(); }

    [[nodiscard]] bool IsPersistent() const override { return Flag != 0; }
    void WriteJson(JSON::Value& json) const override { detail::WritePayload(m_payload, json); }
    [[nodiscard]] bool ReadJson(const JSON::Value& json) override { return detail::ReadPayload(json, m_payload); }

    T& Payload() { return m_payload; }
    const T& Payload() const { return m_payload; }

private:
    T m_payload{};
};
} // namespace Storage
