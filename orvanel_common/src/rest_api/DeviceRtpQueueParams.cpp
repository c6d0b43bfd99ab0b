#include "rest_api/DeviceRtpQueueParams.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using StretchBufferTexts = EnumTableTexts<&Orvanel::Core::StretchBufferTypeNames>;
} // namespace

const RecordFields& DeviceRtpQueueParams::StretchBufferParams::Fields()
{
    using S = StretchBufferParams;
    using F = FieldsOf<S>;
    static constexpr FieldDesc kFields[] = {
        F::OptEnumOr<&S::type, StretchBufferTexts>(L"Type", OrvanelCommon::StretchBufferType::Default),
        F::Field<&S::args>(L"Args"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceRtpQueueParams::StretchBufferParams::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceRtpQueueParams::StretchBufferParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceRtpQueueParams::StretchBufferParams::operator==(const StretchBufferParams& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& DeviceRtpQueueParams::Fields()
{
    using Q = DeviceRtpQueueParams;
    using F = FieldsOf<Q>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Q::recvDelay>(L"RecvDelay"),
        F::Field<&Q::recvDelayMax>(L"RecvDelayMax"),
        // Written as {} when set with neither member, never without content.
        F::Field<&Q::stretchBufferParams>(L"StretchBufferParams"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers, /*readNeedsObject=*/true);
    return kRecord;
}

bool DeviceRtpQueueParams::HasAny() const
{
    return recvDelay.has_value() || recvDelayMax.has_value() || stretchBufferParams.has_value();
}

bool DeviceRtpQueueParams::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceRtpQueueParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceRtpQueueParams::operator==(const DeviceRtpQueueParams& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
