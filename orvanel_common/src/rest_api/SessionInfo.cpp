#include "rest_api/SessionInfo.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kId[] = L"Id";
constexpr wchar_t kCreatedTime[] = L"CreatedTime";
constexpr wchar_t kLastChange[] = L"LastChangeDataRequestTime";
constexpr wchar_t kForDeletion[] = L"ForDeletion";
constexpr wchar_t kAudioConnected[] = L"JsonTcpAudioConnected";
} // namespace

const RecordFields& SessionInfo::Fields()
{
    using F = FieldsOf<SessionInfo>;
    using S = SessionInfo;
    using detail::ReadOrKeep;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&S::id, &ReadOrKeep<&S::id, kId>, nullptr>(kId),
        F::Field<&S::userInfo>(L"UserInfo"),
        F::Custom<&S::createdTime, &ReadOrKeep<&S::createdTime, kCreatedTime>, nullptr>(kCreatedTime),
        F::Custom<&S::lastChangeDataRequestTime, &ReadOrKeep<&S::lastChangeDataRequestTime, kLastChange>, nullptr>(
            kLastChange),
        F::Custom<&S::forDeletion, &ReadOrKeep<&S::forDeletion, kForDeletion>, nullptr>(kForDeletion),
        F::Custom<&S::jsonTcpAudioConnected, &ReadOrKeep<&S::jsonTcpAudioConnected, kAudioConnected>, nullptr>(
            kAudioConnected),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SessionInfo::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void SessionInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SessionInfo::operator==(const SessionInfo& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
