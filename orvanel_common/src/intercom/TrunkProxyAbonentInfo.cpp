#include "intercom/TrunkProxyAbonentInfo.h"

#include "intercom/RecordReaders.h"
#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
constexpr wchar_t kInfoKey[] = L"Info";
constexpr wchar_t kIcomStateKey[] = L"IcomState";
} // namespace

const RestApi::RecordFields& TrunkProxyAbonentInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<TrunkProxyAbonentInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&TrunkProxyAbonentInfo::Info,
                  &detail::ReadIfPresent<&TrunkProxyAbonentInfo::Info, kInfoKey, TrunkProxyAbonentInfo>, nullptr>(
            kInfoKey),
        F::Custom<&TrunkProxyAbonentInfo::IcomState,
                  &detail::ReadIfPresent<&TrunkProxyAbonentInfo::IcomState, kIcomStateKey, TrunkProxyAbonentInfo>,
                  nullptr>(kIcomStateKey),
        F::Enum<&TrunkProxyAbonentInfo::NetStatus, EnumTexts<&NetworkStatusToStr, &StrToNetworkStatus>>(
            L"NetStatus", NetworkStatus::NetDisconnected),
        F::Field<&TrunkProxyAbonentInfo::IsIgnoringConnection>(L"IsIgnoringConnection"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool TrunkProxyAbonentInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void TrunkProxyAbonentInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool TrunkProxyAbonentInfo::operator==(const TrunkProxyAbonentInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
