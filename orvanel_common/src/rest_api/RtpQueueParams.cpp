#include "rest_api/RtpQueueParams.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace Orvanel::Core
{
namespace
{
constexpr wchar_t kRecvDelayMax[] = L"RecvDelayMax";
constexpr wchar_t kRecvDelay[] = L"RecvDelay";
} // namespace

const RestApi::RecordFields& RtpQueueParams::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<RtpQueueParams>;
    using R = RtpQueueParams;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&R::recvDelayMax, &detail::ReadOrKeep<&R::recvDelayMax, kRecvDelayMax>, nullptr>(kRecvDelayMax),
        F::Custom<&R::recvDelay, &detail::ReadOrKeep<&R::recvDelay, kRecvDelay>, nullptr>(kRecvDelay),
        F::Field<&R::stretchBufferParams>(L"StretchBufferParams"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool RtpQueueParams::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void RtpQueueParams::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool RtpQueueParams::operator==(const RtpQueueParams& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace Orvanel::Core
