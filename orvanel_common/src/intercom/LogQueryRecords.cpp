#include "intercom/LogQueryRecords.h"

#include "records/RecordFields.h"
#include "json/JsonMembers.h"

namespace SystemLogEvents::RestApi::AdditionalMessage
{
namespace
{
// "YYYY/MM/DD hh:mm:ss.mmm"
constexpr std::size_t kDateTimeLength = 23;

std::wstring DateTimeText(const UnpackedValue& time)
{
    wchar_t buffer[kDateTimeLength + 1] = {};
    time.FormatDateTime(buffer, L'/', L':', L' ');
    return buffer;
}

// A time with or without milliseconds; nothing changes when it does not parse.
bool ReadDateTime(const JSON::Value& value, const wchar_t* key, UnpackedValue& time)
{
    std::wstring text = JSON::GetWStringOr(value, key, L"");
    if (text.size() < kDateTimeLength)
        text += L".000";
    return time.ParseDateTime(text, L'/', L':');
}
} // namespace

void TooManyRecords::ToJson(JSON::Value& value) const
{
    BaseMessage<0>::ToJson(value);
    value.Item(L"LoadedFromDateTime").SetString(DateTimeText(LoadedFromDateTime));
    value.Item(L"LoadedUntilDateTime").SetString(DateTimeText(LoadedUntilDateTime));
    value.Item(L"RowsLimit").SetUInt32(RowsLimit);
}

bool TooManyRecords::FromJson(const JSON::Value& value)
{
    if (!ReadDateTime(value, L"LoadedFromDateTime", LoadedFromDateTime) ||
        !ReadDateTime(value, L"LoadedUntilDateTime", LoadedUntilDateTime))
        return false;
    RowsLimit = JSON::GetUInt32Or(value, L"RowsLimit", 0);
    return true;
}
} // namespace SystemLogEvents::RestApi::AdditionalMessage

namespace OrvanelCommon
{
const RestApi::RecordFields& StatisticsAbonentInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<StatisticsAbonentInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&StatisticsAbonentInfo::Id>(L"Id"),
        F::Field<&StatisticsAbonentInfo::Title>(L"Title"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void StatisticsAbonentInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool StatisticsAbonentInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

bool StatisticsAbonentInfo::operator==(const StatisticsAbonentInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
