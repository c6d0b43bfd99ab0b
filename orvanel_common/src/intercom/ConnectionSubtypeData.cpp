#include "intercom/ConnectionSubtypeData.h"

#include "json/JsonValue.h"
#include "records/MemberSink.h"
#include "records/ValueMemberSink.h"

namespace OrvanelCommon
{
namespace
{
// Element by element, as every list reader: reading stops at an element
// that cannot be read, the elements before it stay.
std::vector<TrunkProxyAbonentInfo> ReadAbonents(const JSON::Value& array)
{
    std::vector<TrunkProxyAbonentInfo> abonents;
    (void)JSON::Value::ReadArrayPush(array, abonents,
                                     [](const JSON::Value& element)
                                     {
                                         TrunkProxyAbonentInfo abonent;
                                         (void)abonent.FromJson(element);
                                         return abonent;
                                     });
    return abonents;
}
} // namespace

ConnectionSubtype ConnectionSubtypeData::GetSubtype() const
{
    if (Data.valueless_by_exception())
        throw std::bad_variant_access();
    return static_cast<ConnectionSubtype>(Data.index());
}

void ConnectionSubtypeData::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    RestApi::ValueMemberSink sink(value);
    WriteMembers(sink, RestApi::WritePurpose::Wire);
}

void ConnectionSubtypeData::WriteMembers(RestApi::MemberSink& out, RestApi::WritePurpose purpose) const
{
    // Key order: "Abonents", "ReferenceConnectionId", "Type".
    const ConnectionSubtype subtype = GetSubtype();
    if (const auto* proxy = std::get_if<SubtypeProxy>(&Data))
    {
        out.Key(L"Abonents");
        out.BeginObject();
        RestApi::ForEachInKeyOrder(proxy->Abonents,
                                   [&out, purpose](const std::wstring& id, const std::vector<TrunkProxyAbonentInfo>& list)
                                   {
                                       out.Key(id);
                                       out.BeginArray();
                                       for (const TrunkProxyAbonentInfo& abonent : list)
                                           out.Record(abonent, purpose);
                                       out.EndArray();
                                   });
        out.EndObject();
    }
    if (const auto* referenced = std::get_if<SubtypeMultiabonentReferenced>(&Data))
    {
        out.Key(L"ReferenceConnectionId");
        out.String(referenced->ReferenceConnectionId);
    }
    out.Key(L"Type");
    out.String(ConnectionSubtypeToStr(subtype));
}

void ConnectionSubtypeData::FromJson(const JSON::Value& value, std::optional<ConnectionSubtypeData>& data)
{
    const bool isObject = value.GetType() == JSON::Value::kObject;
    const JSON::Value* type = isObject ? value.FindItem(L"Type") : nullptr;
    const std::wstring_view text =
        type != nullptr && type->GetType() == JSON::Value::kString ? type->GetStringView() : std::wstring_view();
    const std::optional<ConnectionSubtype> subtype =
        text.empty() ? std::optional(ConnectionSubtype::None) : ConnectionSubtypeFromStr(text);
    if (!subtype.has_value())
        return data.reset();
    switch (*subtype)
    {
    case ConnectionSubtype::None:
        data = ConnectionSubtypeData{SubtypeNone{}};
        return;
    case ConnectionSubtype::Multiabonent:
        data = ConnectionSubtypeData{SubtypeMultiabonent{}};
        return;
    case ConnectionSubtype::Selector:
        data = ConnectionSubtypeData{SubtypeSelector{}};
        return;
    case ConnectionSubtype::MultiabonentReferenced:
    {
        const JSON::Value* id = value.FindItem(L"ReferenceConnectionId");
        if (id == nullptr)
            return data.reset();
        data = ConnectionSubtypeData{SubtypeMultiabonentReferenced{id->GetString()}};
        return;
    }
    case ConnectionSubtype::Proxy:
    {
        SubtypeProxy proxy;
        if (const JSON::Value* abonents = value.FindItem(L"Abonents"))
        {
            abonents->ForEachItem(
                [&proxy](const std::wstring& id, const JSON::Value& list)
                {
                    if (!id.empty() && list.GetType() == JSON::Value::kArray)
                        proxy.Abonents[id] = ReadAbonents(list);
                });
        }
        data = ConnectionSubtypeData{std::move(proxy)};
        return;
    }
    }
    data.reset();
}
} // namespace OrvanelCommon
