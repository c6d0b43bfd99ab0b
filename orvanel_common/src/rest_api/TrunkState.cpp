#include "rest_api/TrunkState.h"

#include "intercom/RecordReaders.h"
#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kConfig[] = L"Config";
constexpr wchar_t kStatus[] = L"Status";
constexpr wchar_t kX[] = L"X";
constexpr wchar_t kY[] = L"Y";

using OrvanelCommon::detail::ReadIfPresent;
using Status = TrunkState::Status;
} // namespace

const RecordFields& Status::Fields()
{
    using F = FieldsOf<Status>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&Status::x, &ReadIfPresent<&Status::x, kX, Status>, nullptr>(kX),
        F::Custom<&Status::y, &ReadIfPresent<&Status::y, kY, Status>, nullptr>(kY),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Status::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool Status::operator==(const Status& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& TrunkState::Fields()
{
    using F = FieldsOf<TrunkState>;
    using T = TrunkState;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&T::config, &detail::ReadIfPresentStrict<&T::config, kConfig, T>, nullptr>(kConfig),
        F::Custom<&T::status, &ReadIfPresent<&T::status, kStatus, T>, nullptr>(kStatus),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool TrunkState::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void TrunkState::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkState::operator==(const TrunkState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
