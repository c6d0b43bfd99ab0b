#include "rest_api/ConnectionInfo.h"

#include <string_view>

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
// "YYYY/MM/DD hh:mm:ss.mmm": 23 characters.
constexpr std::size_t kDateTimeLength = 23;

bool ReadDateCreated(const JSON::Value& value, ConnectionInfo& info)
{
    const std::wstring text = ReadText(value, L"DateCreated");
    if (text.empty())
    {
        info.dateCreated.SetLocalNow();
        return true;
    }
    // What follows the milliseconds is not part of the time.
    (void)info.dateCreated.ParseDateTime(std::wstring_view(text).substr(0, kDateTimeLength), L'/', L':');
    return true;
}

void WriteDateCreated(JSON::Value& value, const ConnectionInfo& info, WritePurpose)
{
    wchar_t text[kDateTimeLength + 1] = {};
    info.dateCreated.FormatDateTime(text, L'/', L':', L' ');
    value.Item(L"DateCreated").SetString(text);
}

bool SameTime(const UnpackedValue& a, const UnpackedValue& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.milliseconds == b.milliseconds;
}
} // namespace

const RecordFields& ConnectionInfo::Fields()
{
    using F = FieldsOf<ConnectionInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&ConnectionInfo::id>(L"Id"),
        F::Field<&ConnectionInfo::masterAbonent>(L"MasterAbonent"),
        F::Field<&ConnectionInfo::blocked>(L"Blocked"),
        F::Field<&ConnectionInfo::userCreated>(L"UserCreated"),
        // The time has no equality of its own: operator== compares it.
        F::Custom<&ConnectionInfo::dateCreated, &ReadDateCreated, &WriteDateCreated>(L"DateCreated", kNoCompare),
        F::Field<&ConnectionInfo::abonents>(L"Abonents"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool ConnectionInfo::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void ConnectionInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ConnectionInfo::operator==(const ConnectionInfo& other) const
{
    return RecordsEqual(*this, other) && SameTime(dateCreated, other.dateCreated);
}
} // namespace RestApi
