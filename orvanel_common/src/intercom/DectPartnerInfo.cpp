#include "intercom/DectPartnerInfo.h"

#include "intercom/RecordReaders.h"
#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
constexpr wchar_t kNetworkStateKey[] = L"NetworkState";

// A partner without a readable cell keeps the cell it had.
bool ReadCell(const JSON::Value& value, DectPartnerInfo& info)
{
    if (const JSON::Value* cell = detail::FindMember(value, L"PartnerInfo"))
        (void)info.Cell.FromJson(*cell);
    return true;
}

void WriteNetworkState(JSON::Value& value, const DectPartnerInfo& info, RestApi::WritePurpose)
{
    value.Item(kNetworkStateKey).SetString(NetworkStatusToStr(info.NetworkState));
}
} // namespace

const RestApi::RecordFields& DectPartnerInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DectPartnerInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&DectPartnerInfo::Cell, &ReadCell, nullptr>(L"PartnerInfo"),
        F::Field<&DectPartnerInfo::SelfIntercomState>(L"SelfIntercomState"),
        F::Field<&DectPartnerInfo::PartnerIntercomState>(L"PartnerIntercomState"),
        F::Custom<&DectPartnerInfo::NetworkState,
                  &detail::ReadEnumOrKeep<&DectPartnerInfo::NetworkState, kNetworkStateKey, &StrToNetworkStatus,
                                          DectPartnerInfo>,
                  &WriteNetworkState>(kNetworkStateKey),
        F::Local<&DectPartnerInfo::Enabled>(),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DectPartnerInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DectPartnerInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DectPartnerInfo::operator==(const DectPartnerInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

void DectPartnerInfo::Reset()
{
    Cell.Reset();
    SelfIntercomState.Reset();
    PartnerIntercomState.Reset();
}
} // namespace OrvanelCommon
