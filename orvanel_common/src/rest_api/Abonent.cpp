#include "rest_api/Abonent.h"

#include "core/EnumStringMap.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

#include <utility>

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<NsLevel>& NsLevelTexts()
{
    static const EnumStringMap<NsLevel> table{
        {NsLevel::Low, L"Low"},
        {NsLevel::Moderate, L"Moderate"},
        {NsLevel::High, L"High"},
        {NsLevel::VeryHigh, L"VeryHigh"},
    };
    return table;
}
} // namespace

const std::wstring& NsLevelToStr(NsLevel level)
{
    return NsLevelTexts().ToStr(level);
}

std::optional<NsLevel> NsLevelFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return NsLevelTexts().FindEnum(*text);
}
} // namespace OrvanelCommon

namespace RestApi
{
namespace
{
using AudioIoModeTexts = EnumTexts<&OrvanelCommon::AudioIoModeToStr, &OrvanelCommon::AudioIoModeFromOptStr>;
using TestModeTexts = EnumTexts<&OrvanelCommon::TestModeToStr, &OrvanelCommon::TestModeFromOptStr>;
using NsLevelTexts = EnumTexts<&OrvanelCommon::NsLevelToStr, &OrvanelCommon::NsLevelFromOptStr>;

// A missing tap mode (or one of another type) keeps what the record holds;
// a text the table does not know taps the abonent.
bool ReadLogServiceTapMode(const JSON::Value& value, Abonent& abonent)
{
    const std::wstring* text = TextMemberOrNull(value, L"LogServiceTapMode");
    if (text == nullptr)
        return true;
    abonent.logServiceTapMode =
        OrvanelCommon::IntercomTapModeFromStr(*text).value_or(OrvanelCommon::IntercomTapMode::TapAbonent);
    return true;
}

void WriteLogServiceTapMode(MemberSink& out, const Abonent& abonent, WritePurpose)
{
    if (!abonent.logServiceTapMode.has_value())
        return;
    out.Key(L"LogServiceTapMode");
    out.String(OrvanelCommon::IntercomTapModeToStr(*abonent.logServiceTapMode));
}

bool ReadCustomAttributeValues(const JSON::Value& value, Abonent& abonent)
{
    abonent.customAttributeValues.clear();
    (void)ReadTextMap(value, L"CustomAttributeValues", abonent.customAttributeValues);
    return true;
}

// Present: a map (empty when the member is not an object) of the members
// that are objects under a non-empty matrix id. Missing: unset.
bool ReadMatrices(const JSON::Value& value, Abonent& abonent)
{
    const JSON::Value* member = MemberOrNull(value, L"Matrices");
    if (member == nullptr)
    {
        abonent.matrices.reset();
        return true;
    }
    auto& matrices = abonent.matrices.emplace();
    if (member->GetType() != JSON::Value::kObject)
        return true;
    member->ForEachItem(
        [&matrices](const std::wstring& id, const JSON::Value& role)
        {
            if (id.empty() || role.GetType() != JSON::Value::kObject)
                return;
            AbonentMatrixRole read;
            read.FromJson(role);
            matrices.emplace(id, read);
        });
    return true;
}

void WriteMatrices(MemberSink& out, const Abonent& abonent, WritePurpose purpose)
{
    if (!abonent.matrices.has_value())
        return;
    out.Key(L"Matrices");
    out.BeginObject();
    ForEachInKeyOrder(*abonent.matrices,
                      [&](const std::wstring& id, const AbonentMatrixRole& role)
                      {
                          out.Key(id);
                          out.Record(role, purpose);
                      });
    out.EndObject();
}

// Levels that are all unset say nothing: the key is left out.
void WriteVoxThresholds(MemberSink& out, const Abonent& abonent, WritePurpose purpose)
{
    if (!abonent.voxThresholds.has_value() || !abonent.voxThresholds->HasAny())
        return;
    out.Key(L"VoxThresholds");
    out.Record(*abonent.voxThresholds, purpose);
}

bool ReadSection(const JSON::Value& value, Abonent& abonent)
{
    ReadAbonentSpecificSection(value, abonent.specific);
    return true;
}

void WriteSection(MemberSink& out, const Abonent& abonent, WritePurpose purpose)
{
    WriteAbonentSpecificSection(out, abonent.specific, purpose);
}

// Only an array replaces the partners; its elements must be texts (another
// element throws JSON::Exception).
bool ReadDynamicPartners(const JSON::Value& value, Abonent& abonent)
{
    const JSON::Value* member = MemberOrNull(value, L"DynamicPartners");
    if (member == nullptr || member->GetType() != JSON::Value::kArray)
        return true;
    auto& partners = abonent.dynamicPartners.emplace();
    const std::size_t count = member->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
        partners.insert(member->GetElement(i).GetString());
    return true;
}
} // namespace

const RecordFields& Abonent::Fields()
{
    using F = FieldsOf<Abonent>;
    using A = Abonent;
    static constexpr FieldDesc kFields[] = {
        F::Field<&A::id>(L"Id"),
        F::Field<&A::deviceId>(L"DeviceId"),
        F::Enum<&A::audioIoMode, AudioIoModeTexts>(L"AudioIoMode"),
        F::Field<&A::audioIoNum>(L"AudioIoNum"),
        F::Field<&A::inGain>(L"InGain"),
        F::Field<&A::outGain>(L"OutGain"),
        F::Field<&A::title>(L"Title"),
        F::Field<&A::alias>(L"Alias"),
        F::Field<&A::comment>(L"Comment"),
        F::Field<&A::groupId>(L"GroupId"),
        F::Enum<&A::testMode, TestModeTexts>(L"TestMode"),
        F::Field<&A::testAudioFileName>(L"TestAudioFileName"),
        F::Field<&A::available>(L"Available"),
        F::Field<&A::orderNum>(L"OrderNum"),
        F::Field<&A::showGroup>(L"ShowGroup"),
        F::Field<&A::showAlias>(L"ShowAlias"),
        F::Field<&A::enableLogging>(L"EnableLogging"),
        F::Field<&A::writeAudioLogsToRootFolder>(L"WriteAudioLogsToRootFolder"),
        F::Field<&A::enableLogTapService>(L"EnableLogTapService"),
        F::Custom<&A::logServiceTapMode, &ReadLogServiceTapMode, &WriteLogServiceTapMode>(L"LogServiceTapMode",
                                                                                         kUnsetWritesNothing),
        F::Field<&A::enableEchoCanceller>(L"EnableEchoCanceller"),
        F::Field<&A::enableNoiseSuppression>(L"EnableNoiseSuppression"),
        F::Enum<&A::nsLevel, NsLevelTexts>(L"NsLevel"),
        F::Field<&A::enableGainControl>(L"EnableGainControl"),
        F::Field<&A::enableTransientSuppression>(L"EnableTransientSuppression"),
        F::Field<&A::audioProcessorResetIntervalSeconds>(L"AudioProcessorResetIntervalSeconds"),
        F::Field<&A::enableQualityMeter>(L"EnableQualityMeter"),
        F::Field<&A::qualityMeterInfo>(L"QualityMeterInfo"),
        F::Field<&A::muteIn>(L"MuteIn"),
        F::Field<&A::muteOut>(L"MuteOut"),
        F::Field<&A::globalAutoMuteEnabled>(L"GlobalAutoMuteEnabled"),
        F::Field<&A::globalAutoMuteLevelDb>(L"GlobalAutoMuteLevelDb"),
        F::Field<&A::noiseGateParams>(L"NoiseGateParams"),
        F::Custom<&A::matrices, &ReadMatrices, &WriteMatrices>(L"Matrices", kUnsetWritesNothing),
        F::Field<&A::useOwnVoxThresholds>(L"UseOwnVoxThresholds"),
        F::Custom<&A::voxThresholds, nullptr, &WriteVoxThresholds>(L"VoxThresholds", kUnsetWritesNothing),
        // One member whose key names the abonent's kind.
        F::Custom<&A::specific, &ReadSection, &WriteSection>({}),
        F::Custom<&A::customAttributeValues, &ReadCustomAttributeValues, nullptr>(L"CustomAttributeValues"),
        F::Field<&A::enabled>(L"Enabled"),
        F::Field<&A::diagnosticsState>(L"DiagnosticsState"),
        F::Field<&A::sinDetectorConfig>(L"SinDetectorConfig"),
        F::Field<&A::canManageDynamicConnections>(L"CanManageDynamicConnections"),
        F::Custom<&A::dynamicPartners, &ReadDynamicPartners, nullptr>(L"DynamicPartners"),
        F::Field<&A::enableDbLogging>(L"EnableDBLogging"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Abonent::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void Abonent::ToJson(JSON::Value& value) const
{
    // Written aside first: a section that cannot be written leaves `value`
    // as it was, not half an abonent.
    JSON::Value written = value;
    WriteRecord(*this, written);
    value = std::move(written);
}

bool Abonent::operator==(const Abonent& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
