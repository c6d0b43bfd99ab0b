#include "rest_api/TrunkData.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kX[] = L"X";
constexpr wchar_t kY[] = L"Y";

using OperationModeTexts =
    EnumTexts<&OrvanelCommon::TrunkOperationModeToStr, &OrvanelCommon::TrunkOperationModeFromOptStr>;
} // namespace

const RecordFields& TrunkData::Side::Fields()
{
    using F = FieldsOf<Side>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Side::aServerIpAddr0>(L"AServerIpAddr0"),
        F::Field<&Side::aServerIpAddr1>(L"AServerIpAddr1"),
        F::Field<&Side::aServerTcpPort>(L"AServerTcpPort"),
        F::Field<&Side::bServerIpAddr0>(L"BServerIpAddr0"),
        F::Field<&Side::bServerIpAddr1>(L"BServerIpAddr1"),
        F::Field<&Side::bServerTcpPort>(L"BServerTcpPort"),
        F::Field<&Side::serverSecureTcp>(L"ServerSecureTCP"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool TrunkData::Side::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void TrunkData::Side::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkData::Side::operator==(const Side& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& TrunkData::SideX::Fields()
{
    using F = FieldsOf<SideX>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Side>(),
        F::Field<&SideX::trunkIpAddrA0>(L"TrunkIpAddrA0"),
        F::Field<&SideX::trunkIpAddrA1>(L"TrunkIpAddrA1"),
        F::Field<&SideX::trunkIpAddrB0>(L"TrunkIpAddrB0"),
        F::Field<&SideX::trunkIpAddrB1>(L"TrunkIpAddrB1"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool TrunkData::SideX::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void TrunkData::SideX::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkData::SideX::operator==(const SideX& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& TrunkData::Fields()
{
    using F = FieldsOf<TrunkData>;
    using T = TrunkData;
    static constexpr FieldDesc kFields[] = {
        F::Field<&T::uniqueId>(L"UniqueId"),
        F::Field<&T::title>(L"Title"),
        F::Field<&T::comment>(L"Comment"),
        F::Field<&T::numOfChannels>(L"NumOfChannels"),
        F::Field<&T::enabled>(L"Enabled"),
        F::Custom<&T::x, &detail::ReadIfPresentStrict<&T::x, kX, T>, nullptr>(kX),
        F::Custom<&T::y, &detail::ReadIfPresentStrict<&T::y, kY, T>, nullptr>(kY),
        F::Enum<&T::operationMode, OperationModeTexts>(L"OperationMode"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool TrunkData::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void TrunkData::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkData::operator==(const TrunkData& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
