#include "rest_api/AbonentSpecific.h"

#include <array>
#include <type_traits>
#include <utility>

#include "rest_api/DeviceSpecificJson.h"
#include "rest_api/RestJson.h"
#include "rest_api/SpecificSection.h"
#include "json/JsonException.h"

namespace RestApi
{
using namespace OrvanelCommon;

namespace
{
// Keys in index order; alternative 0 has none.
constexpr std::array<const wchar_t*, kAbonentSpecificCount> kKeys{
    nullptr,
    L"SipProxySpecific",
    L"Vx604Specific",
    L"Vx607Specific",
    L"Vx6xxSpecific",
    L"Vx612Specific",
    L"Vx608Specific",
    L"Vx603BPSpecific",
    L"Vx610Specific",
    L"Vx616Specific",
    L"Vx616SSpecific",
    L"Vx620Specific",
    L"Vx624Specific",
    L"Vx601Specific",
    L"Vx603Specific",
    L"Vx605Specific",
    L"Vx640Specific",
    L"Vx640TSpecific",
    L"Vx632Specific",
    L"DectSpecific",
    L"AbonentVirtualSpecific",
    L"AbonentTrunkSpecific",
};

// The order in which a reader looks for the keys: the index order without
// the VX-640, VX-640T and VX-632 keys (16 to 18).
constexpr std::array<std::size_t, 18> kReadingOrder{
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20, 21,
};

void ThrowNotAnObject()
{
    throw JSON::Exception("access object{} item for non-object object");
}

template <std::size_t I> void ReadAlternative(const JSON::Value& member, AbonentSpecific& section)
{
    using T = std::variant_alternative_t<I, AbonentSpecific>;
    T& alternative = section.template emplace<I>();
    if constexpr (!std::is_same_v<T, AbonentNoSpecificData> && !std::is_same_v<T, std::monostate>)
    {
        // Every alternative with data reads its members directly.
        if (member.GetType() != JSON::Value::kObject)
            ThrowNotAnObject();
        alternative.FromJson(member);
    }
}

using AlternativeReader = detail::SectionReader<AbonentSpecific>;

template <std::size_t... I> constexpr std::array<AlternativeReader, sizeof...(I)> MakeReaders(std::index_sequence<I...>)
{
    return {&ReadAlternative<I>...};
}

constexpr auto kReaders = MakeReaders(std::make_index_sequence<kAbonentSpecificCount>{});

// Present: the text of the table, a fixed fallback for anything else.
template <class E>
std::optional<E> ReadOptEnumOr(const JSON::Value& object, std::wstring_view key, E (*strTo)(std::wstring_view))
{
    if (MemberOrNull(object, key) == nullptr)
        return std::nullopt;
    const std::wstring* text = TextMemberOrNull(object, key);
    return strTo(text != nullptr ? std::wstring_view(*text) : std::wstring_view{});
}
} // namespace

// ---------------------------------------------------------------- SIP proxy

bool AbonentSipProxySpecific::FromJson(const JSON::Value& value)
{
    ReadOptTextList(value, L"AssistNumbers", assistNumbers);
    ReadOptTextList(value, L"AssistAbonentIds", assistAbonentIds);
    ReadOptTextList(value, L"ProxiesList", proxiesList);
    status = ReadOptEnumOr(value, L"Status", &StrToSipStatus);
    domain = ReadOptText(value, L"Domain");
    login = ReadOptText(value, L"Login");
    userName = ReadOptText(value, L"UserName");
    password = ReadOptText(value, L"Password");
    transportKey = ReadOptText(value, L"TransportKey");
    callActionOnBusy = ReadOptEnumOr(value, L"CallActionOnBusy", &StrToCallActionOnBusy);
    return true;
}

void AbonentSipProxySpecific::ToJson(JSON::Value& value) const
{
    value.Clear();
    value.MakeObject();
    WriteOptTextList(value, L"AssistNumbers", assistNumbers);
    WriteOptTextList(value, L"AssistAbonentIds", assistAbonentIds);
    WriteOptTextList(value, L"ProxiesList", proxiesList);
    WriteOptEnumText(value, L"Status", status, &SipStatusToStr);
    WriteOptText(value, L"Domain", domain);
    WriteOptText(value, L"Login", login);
    WriteOptText(value, L"UserName", userName);
    WriteOptText(value, L"Password", password);
    WriteOptEnumText(value, L"CallActionOnBusy", callActionOnBusy, &CallActionOnBusyToStr);
    WriteOptText(value, L"TransportKey", transportKey);
}

// ---------------------------------------------------------------- VX-604 / VX-607 board

bool AbonentVx604Specific::FromJson(const JSON::Value& value)
{
    boardType.reset();
    if (const std::optional<std::wstring> text = ReadOptText(value, L"BoardType"))
        boardType = Vx604BoardTypeFromStr(*text);

    vx604MicBoardSpecific.reset();
    if (const JSON::Value* member = MemberOrNull(value, L"Vx604MicBoardSpecific"))
    {
        Vx604MicBoardSpecific micBoard;
        micBoard.FromJson(*member);
        vx604MicBoardSpecific.emplace(std::in_place_index<1>, std::move(micBoard));
    }
    return true;
}

void AbonentVx604Specific::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    WriteOptEnumText(value, L"BoardType", boardType, &Vx604BoardTypeToStr);
    if (vx604MicBoardSpecific.has_value())
    {
        if (const auto* micBoard = std::get_if<Vx604MicBoardSpecific>(&*vx604MicBoardSpecific))
            micBoard->ToJson(value.Item(L"Vx604MicBoardSpecific"));
    }
}

// ---------------------------------------------------------------- virtual

bool AbonentVirtualSpecific::FromJson(const JSON::Value& value)
{
    if (value.GetType() != JSON::Value::kObject)
        ThrowNotAnObject();
    mappedAboId.reset();
    if (const JSON::Value* member = value.FindItem(L"MappedAboId"))
        mappedAboId = member->GetString(); // throws for a value that is not a text
    return true;
}

void AbonentVirtualSpecific::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    WriteOptText(value, L"MappedAboId", mappedAboId);
}

// ---------------------------------------------------------------- trunk

bool AbonentTrunkSpecific::FromJson(const JSON::Value& value)
{
    linkedAbonentRef.reset();
    if (const JSON::Value* member = value.FindItem(L"LinkedAbonentRef"))
        linkedAbonentRef.emplace().FromJson(*member);
    return true;
}

void AbonentTrunkSpecific::ToJson(JSON::Value& value) const
{
    const IntercomAbonentRef& linked = linkedAbonentRef.value();
    value.Clear();
    value.MakeObject();
    linked.ToJson(value.Item(L"LinkedAbonentRef"));
}

// ---------------------------------------------------------------- the section

const wchar_t* AbonentSpecificKey(std::size_t index)
{
    return index < kKeys.size() ? kKeys[index] : nullptr;
}

void ReadAbonentSpecificSection(const JSON::Value& record, AbonentSpecific& section)
{
    detail::ReadSpecificSection(record, kKeys, kReadingOrder, kReaders, section);
}

void WriteAbonentSpecificSection(JSON::Value& record, const AbonentSpecific& section)
{
    // A trunk section cannot be written without its linked reference; fail
    // before the record gains a half-written member.
    if (const auto* trunk = std::get_if<21>(&section); trunk != nullptr && !trunk->linkedAbonentRef.has_value())
        throw std::bad_optional_access();
    detail::WriteSpecificSection<AbonentNoSpecificData>(record, kKeys, section);
}
} // namespace RestApi
