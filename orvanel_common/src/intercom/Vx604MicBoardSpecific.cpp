#include "intercom/Vx604MicBoardSpecific.h"

#include "records/RecordFields.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& Vx604MicBoardSpecific::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<Vx604MicBoardSpecific>;
    static constexpr FieldDesc kFields[] = {
        // Tells this board's settings apart from other boards' in mixed lists.
        F::Fixed(L"Name", L"Vx604MicBoardSpecific"),
        F::FieldOr<&Vx604MicBoardSpecific::Gain>(L"Gain", 5),
        F::Enum<&Vx604MicBoardSpecific::GainAdjustingMode, EnumTexts<&GainAdjustingModeToStr, &GainAdjustingModeFromStr>>(
            L"GainAdjustingMode", Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate),
        F::Field<&Vx604MicBoardSpecific::GpoList>(L"GpoList"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool Vx604MicBoardSpecific::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void Vx604MicBoardSpecific::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool Vx604MicBoardSpecific::operator==(const Vx604MicBoardSpecific& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
