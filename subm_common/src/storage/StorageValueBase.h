#pragma once
// Base of every value kept in the settings storage: a value knows its
// registered type name and writes/reads its payload as JSON. The record form
// {"key", "type", "value"} is what storage files and operation-log records
// hold.

#include <memory>
#include <optional>
#include <string>

#include "json/JsonValue.h"

namespace Storage
{
class ValueBase
{
public:
    virtual ~ValueBase() = default;

    const std::wstring& GetType() const { return m_type; }

    // Whether a change of this value is written to disk; every registered
    // type answers true.
    [[nodiscard]] virtual bool IsPersistent() const = 0;
    // Writes the payload into `json` (an empty node on entry).
    virtual void WriteJson(JSON::Value& json) const = 0;
    // Reads the payload; false when `json` does not hold a valid payload.
    [[nodiscard]] virtual bool ReadJson(const JSON::Value& json) = 0;

    // Clears `record` and fills it with "type", "key" (only when given) and
    // "value" (what WriteJson produced).
    void WriteRecord(JSON::Value& record, const std::optional<std::wstring>& key = std::nullopt) const;
    // The record as UTF-8 JSON text; empty when the text cannot be generated
    // (for example a payload writer left a node undefined).
    std::string ToRecordText(const std::optional<std::wstring>& key = std::nullopt) const;
    // True only when `record` is an object whose "type" equals this value's
    // type name and whose "value" the payload reader accepts. Never throws.
    [[nodiscard]] bool ReadRecord(const JSON::Value& record);

protected:
    explicit ValueBase(std::wstring type) : m_type(std::move(type)) {}
    ValueBase(const ValueBase&) = default;
    ValueBase& operator=(const ValueBase&) = default;

private:
    std::wstring m_type;
};

using ValuePtr = std::shared_ptr<ValueBase>;
using ConstValuePtr = std::shared_ptr<const ValueBase>;
} // namespace Storage
