#include "rest_api/AbonentSpecific.h"

#include <array>
#include <type_traits>
#include <utility>

#include "records/RecordFields.h"
#include "records/ValueMemberSink.h"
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

using SipStatusTexts = EnumTexts<&SipStatusToStr, &StrToSipStatus>;
using CallActionTexts = EnumTexts<&CallActionOnBusyToStr, &StrToCallActionOnBusy>;
using BoardTypeTexts = EnumTexts<&Vx604BoardTypeToStr, &Vx604BoardTypeFromStr>;

// The microphone board's settings: present (whatever the member holds), the
// board with its defaults read from it; missing, unset.
bool ReadMicBoard(const JSON::Value& value, AbonentVx604Specific& section)
{
    section.vx604MicBoardSpecific.reset();
    if (const JSON::Value* member = MemberOrNull(value, L"Vx604MicBoardSpecific"))
    {
        Vx604MicBoardSpecific micBoard;
        micBoard.FromJson(*member);
        section.vx604MicBoardSpecific.emplace(std::in_place_index<1>, std::move(micBoard));
    }
    return true;
}

void WriteMicBoard(JSON::Value& value, const AbonentVx604Specific& section, WritePurpose purpose)
{
    if (!section.vx604MicBoardSpecific.has_value())
        return;
    if (const auto* micBoard = std::get_if<Vx604MicBoardSpecific>(&*section.vx604MicBoardSpecific))
        WriteRecord(*micBoard, value.Item(L"Vx604MicBoardSpecific"), purpose);
}
} // namespace

// ---------------------------------------------------------------- SIP proxy

const RecordFields& AbonentSipProxySpecific::Fields()
{
    using F = FieldsOf<AbonentSipProxySpecific>;
    using S = AbonentSipProxySpecific;
    // A present "Status" or "CallActionOnBusy" that is not a text reads as
    // the table's fall-back, as an unknown text does.
    static constexpr FieldDesc kFields[] = {
        F::Field<&S::assistNumbers>(L"AssistNumbers"),
        F::Field<&S::assistAbonentIds>(L"AssistAbonentIds"),
        F::Field<&S::proxiesList>(L"ProxiesList"),
        F::OptEnumOr<&S::status, SipStatusTexts>(L"Status", SipStatus::Disabled, kNonTextGivesFallback),
        F::Field<&S::domain>(L"Domain"),
        F::Field<&S::login>(L"Login"),
        F::Field<&S::userName>(L"UserName"),
        F::Field<&S::password>(L"Password", kSecret),
        F::Field<&S::transportKey>(L"TransportKey"),
        F::OptEnumOr<&S::callActionOnBusy, CallActionTexts>(L"CallActionOnBusy", CallActionOnBusyAbonent::Join,
                                                            kNonTextGivesFallback),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool AbonentSipProxySpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void AbonentSipProxySpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentSipProxySpecific::operator==(const AbonentSipProxySpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- VX-604 / VX-607 board

const RecordFields& AbonentVx604Specific::Fields()
{
    using F = FieldsOf<AbonentVx604Specific>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&AbonentVx604Specific::boardType, BoardTypeTexts>(L"BoardType"),
        F::Custom<&AbonentVx604Specific::vx604MicBoardSpecific, &ReadMicBoard, &WriteMicBoard>(
            L"Vx604MicBoardSpecific"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool AbonentVx604Specific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void AbonentVx604Specific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentVx604Specific::operator==(const AbonentVx604Specific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- virtual

const RecordFields& AbonentVirtualSpecific::Fields()
{
    using F = FieldsOf<AbonentVirtualSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentVirtualSpecific::mappedAboId>(L"MappedAboId", kStrict),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject, true);
    return kRecord;
}

bool AbonentVirtualSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void AbonentVirtualSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentVirtualSpecific::operator==(const AbonentVirtualSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- trunk

const RecordFields& AbonentTrunkSpecific::Fields()
{
    using F = FieldsOf<AbonentTrunkSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentTrunkSpecific::linkedAbonentRef>(L"LinkedAbonentRef", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool AbonentTrunkSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void AbonentTrunkSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentTrunkSpecific::operator==(const AbonentTrunkSpecific& other) const
{
    return RecordsEqual(*this, other);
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

void WriteAbonentSpecificSection(JSON::Value& record, const AbonentSpecific& section, WritePurpose purpose)
{
    ValueMemberSink sink(record);
    WriteAbonentSpecificSection(sink, section, purpose);
}

void WriteAbonentSpecificSection(MemberSink& out, const AbonentSpecific& section, WritePurpose purpose)
{
    detail::WriteSpecificSection<AbonentNoSpecificData>(out, kKeys, section, purpose);
}

bool TrunkSectionLacksLink(const AbonentSpecific& section)
{
    const auto* trunk = std::get_if<AbonentTrunkSpecific>(&section);
    return trunk != nullptr && !trunk->linkedAbonentRef.has_value();
}
} // namespace RestApi
