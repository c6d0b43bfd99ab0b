#pragma once
// Small records of the event-log queries: the note a system-log answer
// carries when it holds fewer rows than the query matched, and one abonent
// of a connection-statistics row.

#include <cstdint>
#include <string>

#include "core/UnpackedValue.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace SystemLogEvents::RestApi::AdditionalMessage
{
// An additional message of a system-log answer; "Type" tells which.
template <std::uint32_t Type> class BaseMessage
{
public:
    static constexpr std::uint32_t kType = Type;

    BaseMessage() = default;
    BaseMessage(const BaseMessage&) = default;
    BaseMessage& operator=(const BaseMessage&) = default;
    virtual ~BaseMessage() = default;

    // Writes "Type" into the object `value`.
    virtual void ToJson(JSON::Value& value) const { value.Item(L"Type").SetUInt32(Type); }
};

// The answer holds only the rows between the two times (the query matched
// more) and at most RowsLimit of them. Times travel as "YYYY/MM/DD hh:mm:ss.mmm".
class TooManyRecords : public BaseMessage<0>
{
public:
    UnpackedValue LoadedFromDateTime;
    UnpackedValue LoadedUntilDateTime;
    std::uint32_t RowsLimit = 0;

    // "Type" 0, both times as texts with milliseconds, "RowsLimit".
    void ToJson(JSON::Value& value) const override;
    // Each time read as text (a text without milliseconds reads .000); false
    // when one does not parse, the first time then keeping what it read.
    // "RowsLimit" defaults to 0.
    [[nodiscard]] bool FromJson(const JSON::Value& value);
};
} // namespace SystemLogEvents::RestApi::AdditionalMessage

namespace OrvanelCommon
{
// One abonent of a connection-statistics row.
struct StatisticsAbonentInfo
{
    std::wstring Id;
    std::wstring Title;

    void ToJson(JSON::Value& value) const;
    // "Id" and "Title", each empty when missing or not a text. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const StatisticsAbonentInfo& other) const;

    static const ::RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
