// Numbers a server may send outside what a record's member holds, against
// every numeric member of the REST records the client reads (request bodies
// it only writes are left out, and the notifications that only wrap a
// payload record are met through it; the rows are found in the
// records' own tables, nested records and lists of records included; rows
// read by hand are among them where the member's kind is known, and the
// other hand-written readers of numbers have a table of their own below).
// Each row gets a negative, an overflowing and a fractional number (and, for
// floating members, infinity and NaN). A number the member cannot hold reads
// exactly as the member missing would (its default, its kept value, or
// unset), or, for a member that must be readable, fails the read with
// JSON::Exception (inside a list: the element alone, the rest of the list
// is read); one it can hold is kept. Either way what was read is
// written again as text that the reader takes back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/StringConvert.h"
#include "intercom/AbonentConnectState.h"
#include "intercom/AbonentSipStatusInfo.h"
#include "intercom/AggrPartnerInfo.h"
#include "intercom/CommutatorAbonentSlotState.h"
#include "intercom/CommutatorAbonentState.h"
#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/ConversationInfo.h"
#include "intercom/DectPartnerInfo.h"
#include "intercom/DectRoamingParam.h"
#include "intercom/DectUnitPresenceInfo.h"
#include "intercom/DectUnregistrationInfo.h"
#include "intercom/DeviceBoardInfo.h"
#include "intercom/DeviceCellInfo.h"
#include "intercom/DynamicConnectionSpecificData.h"
#include "intercom/GroupParticipantInfo.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/LogQueryRecords.h"
#include "intercom/MatrixRoles.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipAbonentSessionInfo.h"
#include "intercom/SipAbonentStatus.h"
#include "intercom/SipAccountStatus.h"
#include "intercom/SipCallStatus.h"
#include "intercom/SipCalledNumberInfo.h"
#include "intercom/SipNumberInfo.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/SlotAssignment.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "intercom/Vx604MicBoardSpecific.h"
#include "intercom/Vx6xxPageInfo.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "records/RecordFields.h"
#include "rest_api/Abonent.h"
#include "rest_api/AbonentDiagnosticsState.h"
#include "rest_api/AbonentMatrixRole.h"
#include "rest_api/AbonentNotify.h"
#include "rest_api/AbonentSinDetectorConfig.h"
#include "rest_api/AbonentSpecific.h"
#include "rest_api/AbonentSpecificDect.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/AutomationStateMachineNotify.h"
#include "rest_api/ClientRedundancyState.h"
#include "rest_api/ConnectionInfo.h"
#include "rest_api/ConnectionNotify.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/CustomAttributesConfigChangeNotify.h"
#include "rest_api/DectConfig.h"
#include "rest_api/DectConfigChangeNotify.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceCapabilities.h"
#include "rest_api/DeviceChangeNotify.h"
#include "rest_api/DeviceConfig.h"
#include "rest_api/DeviceCreateNotify.h"
#include "rest_api/DeviceDeletedNotify.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_api/DeviceRtpQueueParams.h"
#include "rest_api/DeviceSpecific.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "rest_api/DeviceState.h"
#include "rest_api/DeviceStateNotify.h"
#include "rest_api/DiagnosticFrequencyResponseTest.h"
#include "rest_api/DiagnosticInstructionTest.h"
#include "rest_api/DiagnosticLevelTest.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/EventLogQueryServiceList.h"
#include "rest_api/EventLogQueryServicesChangeNotify.h"
#include "rest_api/GpioData.h"
#include "rest_api/GpioNotify.h"
#include "rest_api/Group.h"
#include "rest_api/GroupDeleteNotify.h"
#include "rest_api/GroupNotify.h"
#include "rest_api/InterchannelEchoCancellerConfigChangeNotify.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/Layout.h"
#include "rest_api/LayoutButton.h"
#include "rest_api/LayoutDeleteNotify.h"
#include "rest_api/LayoutInfo.h"
#include "rest_api/LayoutNotify.h"
#include "rest_api/LoginParams.h"
#include "rest_api/MailConfigChangeNotify.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/MatrixInfo.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/MixerConfigChangeNotify.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/OrvIntercomConnectionNotify.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/PflParams.h"
#include "rest_api/PolicyApplicability.h"
#include "rest_api/QualityMeterResult.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ReduState.h"
#include "rest_api/RtpQueueParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/ServerIntercomConfigChangeNotify.h"
#include "rest_api/ServerSharedConfig.h"
#include "rest_api/ServerSharedConfigChangedNotify.h"
#include "rest_api/SessionDataNotify.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/ShowModalWindowNotify.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/SinusDetectorNotify.h"
#include "rest_api/StretchBufferParams.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkNotify.h"
#include "rest_api/TrunkState.h"
#include "rest_api/TrunkStatus.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_api/UserFiltersChangeNotify.h"
#include "rest_api/UserLoginPolicy.h"
#include "rest_api/UserNotify.h"
#include "rest_api/VoxThresholds.h"
#include "RestTestJson.h"

namespace
{
using resttest::Parsed;
using RestApi::FieldDesc;
using RestApi::FieldKind;
using RestApi::RecordFields;

// How a member takes a number: as if its key were missing (a number it
// cannot hold), or holding the number itself.
enum class NumberReads
{
    AsMissing,
    AsGiven,
};

struct NumberInput
{
    const char* name;
    double number; // what the member holds when it reads AsGiven
    std::function<void(JSON::Value&)> put;
    NumberReads reads;
};

NumberInput Integer(const char* name, std::int64_t number, NumberReads reads)
{
    return {name, static_cast<double>(number), [number](JSON::Value& v) { v.SetInt64(number); }, reads};
}

NumberInput Real(const char* name, double number, NumberReads reads)
{
    return {name, number, [number](JSON::Value& v) { v.SetDouble(number); }, reads};
}

// The table of what each kind of member makes of a negative, an
// overflowing and a fractional number.
std::vector<NumberInput> InputsFor(FieldKind kind)
{
    constexpr auto kMissing = NumberReads::AsMissing;
    constexpr auto kGiven = NumberReads::AsGiven;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    switch (kind)
    {
    case FieldKind::UInt16:
        return {Integer("negative", -1, kMissing), Integer("overflowing", 65536, kMissing),
                Real("fractional", 1.5, kMissing)};
    case FieldKind::UInt32:
        return {Integer("negative", -1, kMissing), Integer("overflowing", 4294967296, kMissing),
                Real("fractional", 1.5, kMissing)};
    case FieldKind::UInt64:
        return {Integer("negative", -1, kMissing), Integer("most negative", std::numeric_limits<std::int64_t>::min(), kMissing),
                Real("overflowing", 1.9e19, kMissing), Real("fractional", 1.5, kMissing)};
    case FieldKind::Int32:
        return {Integer("negative", -1, kGiven), Integer("overflowing", 2147483648, kMissing),
                Integer("overflowing below", -2147483649, kMissing), Real("fractional", 1.5, kMissing)};
    case FieldKind::Int64:
        return {Integer("negative", -1, kGiven), Real("overflowing", 1.9e19, kMissing),
                Real("fractional", 1.5, kMissing)};
    case FieldKind::Float:
        return {Integer("negative", -1, kGiven),   Real("overflowing", 1e308, kMissing),
                Real("overflowing below", -1e39, kMissing), Real("fractional", 1.5, kGiven),
                Real("infinite", inf, kMissing),   Real("not a number", nan, kMissing)};
    case FieldKind::Double:
        return {Integer("negative", -1, kGiven), Real("overflowing", inf, kMissing),
                Real("overflowing below", -inf, kMissing), Real("fractional", 1.5, kGiven),
                Real("not a number", nan, kMissing)};
    default:
        return {};
    }
}

// One step from an object to the next: the member under `key`, or the first
// element of the array under it.
struct PathStep
{
    std::wstring key;
    bool firstElement;
};

// A numeric member found in a table: where it lies, its kind, and whether
// it is a list of numbers (then its first element gets the number).
struct NumberRow
{
    std::vector<PathStep> path;
    std::wstring key;
    FieldKind kind;
    bool listElement;
    bool strict; // an unreadable member fails the read
};

bool IsNumberKind(FieldKind kind)
{
    return !InputsFor(kind).empty();
}

void CollectNumberRows(const RecordFields& table, std::vector<PathStep>& path, std::vector<NumberRow>& out,
                       int depth)
{
    if (depth > 6)
        return;
    for (std::size_t i = 0; i < table.count; ++i)
    {
        const FieldDesc& row = table.fields[i];
        if ((row.flags & RestApi::kLocal) != 0 || row.kind == FieldKind::Fixed)
            continue;
        const std::wstring key(row.key);
        const bool strict = (row.flags & RestApi::kStrict) == RestApi::kStrict;
        if (IsNumberKind(row.kind))
        {
            out.push_back({path, key, row.kind, false, strict});
            continue;
        }
        if (row.ops != nullptr && row.ops->read != nullptr)
            continue; // read by hand, into a member of no number kind
        const RestApi::RecordOps* record = row.ops != nullptr ? row.ops->record : nullptr;
        const bool nested = record != nullptr && record->fields != nullptr;
        switch (row.kind)
        {
        case FieldKind::Base:
            if (nested)
                CollectNumberRows(record->fields(), path, out, depth + 1);
            break;
        case FieldKind::Record:
            if (nested)
            {
                path.push_back({key, false});
                CollectNumberRows(record->fields(), path, out, depth + 1);
                path.pop_back();
            }
            break;
        case FieldKind::List:
            if (row.ops->list->element == FieldKind::UInt32)
                out.push_back({path, key, FieldKind::UInt32, true, false});
            else if (nested)
            {
                path.push_back({key, true});
                CollectNumberRows(record->fields(), path, out, depth + 1);
                path.pop_back();
            }
            break;
        default:
            break;
        }
    }
}

// The document that holds `leaf` at the row's place (nothing there when
// `leaf` is null: the member missing), every object on the way present.
JSON::Value DocumentFor(const NumberRow& row, const NumberInput* leaf)
{
    JSON::Value document;
    document.MakeObject();
    JSON::Value* at = &document;
    for (const PathStep& step : row.path)
    {
        JSON::Value* member = &at->Item(step.key);
        if (step.firstElement)
        {
            member->MakeArray();
            member->ResizeArray(1, JSON::Value::kUndefined);
            member = &member->Element(0);
        }
        member->MakeObject();
        at = member;
    }
    if (row.listElement)
    {
        JSON::Value& list = at->Item(row.key);
        list.MakeArray();
        if (leaf != nullptr)
        {
            list.ResizeArray(1, JSON::Value::kUndefined);
            leaf->put(list.Element(0));
        }
    }
    else if (leaf != nullptr)
        leaf->put(at->Item(row.key));
    return document;
}

// A strict member's element refused as a whole: the document with the list
// that holds it (the innermost one on the way) left empty.
JSON::Value DocumentWithoutElement(const NumberRow& row)
{
    NumberRow shorter = row;
    while (!shorter.path.empty() && !shorter.path.back().firstElement)
        shorter.path.pop_back();
    if (shorter.path.empty())
        return DocumentFor(row, nullptr);
    const PathStep list = shorter.path.back();
    shorter.path.pop_back();
    shorter.key = list.key;
    shorter.listElement = true;
    return DocumentFor(shorter, nullptr);
}

// The number written at the row's place; null when the writer left it out.
const JSON::Value* WrittenAt(const JSON::Value& document, const NumberRow& row)
{
    const JSON::Value* at = &document;
    for (const PathStep& step : row.path)
    {
        at = at->GetType() == JSON::Value::kObject ? at->FindItem(step.key) : nullptr;
        if (at != nullptr && step.firstElement)
            at = at->GetType() == JSON::Value::kArray && at->GetArraySize() > 0 ? &at->GetElement(0) : nullptr;
        if (at == nullptr)
            return nullptr;
    }
    at = at->GetType() == JSON::Value::kObject ? at->FindItem(row.key) : nullptr;
    if (at != nullptr && row.listElement)
        at = at->GetType() == JSON::Value::kArray && at->GetArraySize() > 0 ? &at->GetElement(0) : nullptr;
    return at;
}

template <class R> bool Read(R& record, const JSON::Value& value)
{
    try
    {
        (void)record.FromJson(value);
        return true;
    }
    catch (const JSON::Exception&)
    {
        return false;
    }
}

template <class R> JSON::Value WriteValue(const R& record)
{
    JSON::Value value;
    if constexpr (requires(const R& r, JSON::Value& v) { r.ToJson(v); })
        record.ToJson(value);
    else
        RestApi::WriteRecord(record, value);
    return value;
}

// Writes the record as text and reads the text back; false when the text
// could not be made or read.
template <class R> bool WrittenAndReadBack(const R& record, R& back)
{
    std::wstring text;
    try
    {
        text = WriteValue(record).ToString();
    }
    catch (const JSON::Exception&)
    {
        return false;
    }
    JSON::Value parsed;
    if (!JSON::ParseString(text, parsed))
        return false;
    return Read(back, parsed);
}

std::string PlaceOf(const NumberRow& row)
{
    std::string place;
    for (const PathStep& step : row.path)
        place += WideToUtf8(step.key) + (step.firstElement ? "[0]." : ".");
    return place + WideToUtf8(row.key) + (row.listElement ? "[0]" : "");
}

template <class R> void CheckNumberRows(const char* name, std::set<FieldKind>& kindsReached)
{
    std::vector<PathStep> path;
    std::vector<NumberRow> rows;
    CollectNumberRows(R::Fields(), path, rows, 0);
    for (const NumberRow& row : rows)
    {
        kindsReached.insert(row.kind);
        const std::string place = std::string(name) + " " + PlaceOf(row);
        R missing{};
        const bool missingRead = Read(missing, DocumentFor(row, nullptr));
        R missingBack{};
        const bool missingRoundTrips =
            missingRead && WrittenAndReadBack(missing, missingBack) && RestApi::RecordsEqual(missingBack, missing);
        for (const NumberInput& input : InputsFor(row.kind))
        {
            SCOPED_TRACE(place + ": " + input.name);
            R read{};
            const bool readOk = Read(read, DocumentFor(row, &input));
            // The number decides nothing but its own member: the reader
            // throws for it only where it throws without it, or where the
            // member must be readable.
            if (!readOk && missingRead && row.strict && input.reads == NumberReads::AsMissing)
                continue;
            ASSERT_EQ(readOk, missingRead);
            if (!readOk)
                continue;
            R refused{};
            if (input.reads == NumberReads::AsMissing && row.strict &&
                Read(refused, DocumentWithoutElement(row)) && RestApi::RecordsEqual(read, refused))
            {
                // A strict member refuses its element: the list it was in
                // goes on without it.
            }
            else if (input.reads == NumberReads::AsMissing)
            {
                EXPECT_TRUE(RestApi::RecordsEqual(read, missing)) << "reads as the member missing";
            }
            else
            {
                // The written document outlives the pointer into it.
                const JSON::Value document = WriteValue(read);
                if (const JSON::Value* written = WrittenAt(document, row))
                {
                    EXPECT_EQ(written->GetDouble(), input.number) << "keeps the number";
                }
                else
                {
                    EXPECT_FALSE(RestApi::RecordsEqual(read, missing)) << "keeps the number (not written)";
                }
            }
            // What was read has a text, and the reader takes it back.
            R back{};
            const bool backOk = WrittenAndReadBack(read, back);
            EXPECT_TRUE(backOk || !missingRoundTrips) << "written as text that reads back";
            if (backOk && missingRoundTrips)
            {
                EXPECT_TRUE(RestApi::RecordsEqual(back, read)) << "reads back as read";
            }
        }
    }
}

TEST(RecordNumberRanges, EveryNumericMemberOfTheTablesTakesBadNumbersSafely)
{
    std::set<FieldKind> kindsReached;
#define ORV_NUMBER_ROWS(Type) CheckNumberRows<Type>(#Type, kindsReached)
    ORV_NUMBER_ROWS(OrvanelCommon::AbonentConnectState);
    ORV_NUMBER_ROWS(OrvanelCommon::AbonentSipStatusInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::AggrPartnerInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::CommutatorAbonentSlotState);
    ORV_NUMBER_ROWS(OrvanelCommon::CommutatorAbonentState);
    ORV_NUMBER_ROWS(OrvanelCommon::CommutatorAbonentsRowState);
    ORV_NUMBER_ROWS(OrvanelCommon::ConversationInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::DectPartnerInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::DectRoamingParam);
    ORV_NUMBER_ROWS(Network::Orvanel::DectUnitPresenceInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::DectUnregistrationInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::DeviceBoardInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::DeviceCellInfo);
    ORV_NUMBER_ROWS(RestApi::DynamicConnectionSpecificData);
    ORV_NUMBER_ROWS(OrvanelCommon::GroupParticipantInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::IntercomAbonentRef);
    ORV_NUMBER_ROWS(OrvanelCommon::StatisticsAbonentInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::MatrixRoles);
    ORV_NUMBER_ROWS(OrvanelCommon::ScreensaverConfig);
    ORV_NUMBER_ROWS(OrvanelCommon::SipAbonentInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::SipAbonentSessionInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::SipAbonentStatus);
    ORV_NUMBER_ROWS(OrvanelCommon::SipAccountStatus);
    ORV_NUMBER_ROWS(OrvanelCommon::SipCallStatus);
    ORV_NUMBER_ROWS(OrvanelCommon::SipCalledNumberInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::SipNumberInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::SipTransportInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::SlotAssignment);
    ORV_NUMBER_ROWS(OrvanelCommon::TrunkProxyAbonentInfo);
    ORV_NUMBER_ROWS(OrvanelCommon::Vx604MicBoardSpecific);
    ORV_NUMBER_ROWS(OrvanelCommon::Vx6xxPageInfo);
    ORV_NUMBER_ROWS(RestApi::Abonent);
    ORV_NUMBER_ROWS(RestApi::AbonentDiagnosticsState);
    ORV_NUMBER_ROWS(RestApi::AbonentMatrixRole);
    ORV_NUMBER_ROWS(RestApi::AbonentNotify);
    ORV_NUMBER_ROWS(RestApi::AbonentSinDetectorConfig);
    ORV_NUMBER_ROWS(RestApi::AbonentSipProxySpecific);
    ORV_NUMBER_ROWS(RestApi::AbonentVx604Specific);
    ORV_NUMBER_ROWS(RestApi::AbonentVirtualSpecific);
    ORV_NUMBER_ROWS(RestApi::AbonentTrunkSpecific);
    ORV_NUMBER_ROWS(RestApi::AbonentDectSpecific);
    ORV_NUMBER_ROWS(OrvanelCommon::Automation::CapabilityDescriptor);
    ORV_NUMBER_ROWS(OrvanelCommon::Automation::AutomationCapabilities);
    ORV_NUMBER_ROWS(RestApi::AutomationStateMachine);
    ORV_NUMBER_ROWS(RestApi::AutomationStateMachineDeleteNotify);
    ORV_NUMBER_ROWS(OrvanelCommon::ClientRedundancyState);
    ORV_NUMBER_ROWS(RestApi::ConnectionInfo);
    ORV_NUMBER_ROWS(RestApi::ConnectionDeleteNotify);
    ORV_NUMBER_ROWS(OrvanelCommon::CustomAttribute);
    ORV_NUMBER_ROWS(RestApi::CustomAttributesConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::DectConfig);
    ORV_NUMBER_ROWS(RestApi::DectConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::Device);
    ORV_NUMBER_ROWS(RestApi::DeviceCapabilities);
    ORV_NUMBER_ROWS(RestApi::DeviceChangeNotify);
    ORV_NUMBER_ROWS(RestApi::DeviceConfig);
    ORV_NUMBER_ROWS(RestApi::DeviceCreateNotify);
    ORV_NUMBER_ROWS(RestApi::DeviceDeletedNotify);
    ORV_NUMBER_ROWS(RestApi::DeviceDiagnosticTestsConfig);
    ORV_NUMBER_ROWS(RestApi::DeviceDiagnosticTestsState);
    ORV_NUMBER_ROWS(RestApi::DeviceDiagnosticTestsStateChangeNotify);
    ORV_NUMBER_ROWS(RestApi::DeviceInfo);
    ORV_NUMBER_ROWS(RestApi::DeviceMetrics);
    ORV_NUMBER_ROWS(RestApi::DeviceRtpQueueParams::StretchBufferParams);
    ORV_NUMBER_ROWS(RestApi::DeviceRtpQueueParams);
    ORV_NUMBER_ROWS(RestApi::DeviceSipProxySpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceVx604Specific);
    ORV_NUMBER_ROWS(RestApi::DeviceTrunkSpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceDesktopSpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceMerivoSpecific);
    ORV_NUMBER_ROWS(RestApi::GainRange);
    ORV_NUMBER_ROWS(RestApi::DeviceVx6xxSpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceVx6xxPanelSpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceVx616SSpecific);
    ORV_NUMBER_ROWS(RestApi::DeviceVx601Specific);
    ORV_NUMBER_ROWS(RestApi::DeviceVx632Specific);
    ORV_NUMBER_ROWS(RestApi::DeviceState);
    ORV_NUMBER_ROWS(RestApi::DeviceStateNotify);
    ORV_NUMBER_ROWS(RestApi::DiagnosticFrequencyResponseTest);
    ORV_NUMBER_ROWS(RestApi::DiagnosticInstructionTest);
    ORV_NUMBER_ROWS(RestApi::DiagnosticLevelTest);
    ORV_NUMBER_ROWS(RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem);
    ORV_NUMBER_ROWS(RestApi::InterchannelEchoCancellerConfig);
    ORV_NUMBER_ROWS(RestApi::ErrorNotify);
    ORV_NUMBER_ROWS(RestApi::EventLogQueryServiceConfig);
    ORV_NUMBER_ROWS(RestApi::EventLogQueryServiceList);
    ORV_NUMBER_ROWS(RestApi::EventLogQueryServicesChangeNotify);
    ORV_NUMBER_ROWS(RestApi::GPIData);
    ORV_NUMBER_ROWS(RestApi::GPICreateNotify);
    ORV_NUMBER_ROWS(RestApi::GPIChangeNotify);
    ORV_NUMBER_ROWS(RestApi::GPIDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::GPOCreateNotify);
    ORV_NUMBER_ROWS(RestApi::GPOChangeNotify);
    ORV_NUMBER_ROWS(RestApi::GPODeleteNotify);
    ORV_NUMBER_ROWS(RestApi::Group);
    ORV_NUMBER_ROWS(RestApi::GroupDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::InterchannelEchoCancellerConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::OrvIntercomConnection::AbonentInfo);
    ORV_NUMBER_ROWS(RestApi::Layout);
    ORV_NUMBER_ROWS(RestApi::LayoutButton);
    ORV_NUMBER_ROWS(RestApi::LayoutDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::LayoutInfo);
    ORV_NUMBER_ROWS(RestApi::LoginParams);
    ORV_NUMBER_ROWS(RestApi::MailConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::MailConfigData);
    ORV_NUMBER_ROWS(RestApi::MailServerData);
    ORV_NUMBER_ROWS(RestApi::MailServerDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::MatrixConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::MatrixInfo);
    ORV_NUMBER_ROWS(RestApi::MediaServicesChangeNotify);
    ORV_NUMBER_ROWS(RestApi::MixerConfig);
    ORV_NUMBER_ROWS(RestApi::MixerConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::MonitorDeviceChangeNotify);
    ORV_NUMBER_ROWS(RestApi::MonitorDeviceInfo);
    ORV_NUMBER_ROWS(RestApi::OrvIntercomConnection);
    ORV_NUMBER_ROWS(RestApi::OrvIntercomConnectionDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::PasswordPolicyConfig);
    ORV_NUMBER_ROWS(RestApi::PflParams);
    ORV_NUMBER_ROWS(RestApi::PolicyApplicability);
    ORV_NUMBER_ROWS(RestApi::QualityMeterResult);
    ORV_NUMBER_ROWS(RestApi::ReduParams);
    ORV_NUMBER_ROWS(RestApi::ReduState);
    ORV_NUMBER_ROWS(Orvanel::Core::RtpQueueParams);
    ORV_NUMBER_ROWS(RestApi::ServerConfig::Version);
    ORV_NUMBER_ROWS(RestApi::ServerConfig::LogShareParams);
    ORV_NUMBER_ROWS(RestApi::ServerConfig::LevelIndicatorsConfig);
    ORV_NUMBER_ROWS(RestApi::ServerConfig::Property);
    ORV_NUMBER_ROWS(RestApi::ServerConfig);
    ORV_NUMBER_ROWS(RestApi::ServerIntercomConfig);
    ORV_NUMBER_ROWS(RestApi::ServerIntercomConfigChangeNotify);
    ORV_NUMBER_ROWS(RestApi::ServerSharedConfig);
    ORV_NUMBER_ROWS(RestApi::ServerSharedConfigChangedNotify);
    ORV_NUMBER_ROWS(RestApi::SessionDataNotify);
    ORV_NUMBER_ROWS(RestApi::SessionInfo);
    ORV_NUMBER_ROWS(RestApi::ShowModalWindowNotify);
    ORV_NUMBER_ROWS(RestApi::SinusDetectorAbonentState);
    ORV_NUMBER_ROWS(RestApi::SinusDetectorCommonConfig);
    ORV_NUMBER_ROWS(RestApi::SinusDetectorAbonentStateDeletedNotify);
    ORV_NUMBER_ROWS(Orvanel::Core::StretchBufferParams);
    ORV_NUMBER_ROWS(RestApi::TrunkData::Side);
    ORV_NUMBER_ROWS(RestApi::TrunkData::SideX);
    ORV_NUMBER_ROWS(RestApi::TrunkData);
    ORV_NUMBER_ROWS(RestApi::TrunkDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::TrunkState::Status);
    ORV_NUMBER_ROWS(RestApi::TrunkState);
    ORV_NUMBER_ROWS(RestApi::TrunkStatus);
    ORV_NUMBER_ROWS(RestApi::User);
    ORV_NUMBER_ROWS(RestApi::UserFilters);
    ORV_NUMBER_ROWS(RestApi::UserFiltersChangeNotify);
    ORV_NUMBER_ROWS(RestApi::UserLoginPolicy);
    ORV_NUMBER_ROWS(RestApi::UserDeleteNotify);
    ORV_NUMBER_ROWS(RestApi::VoxThresholds);
#undef ORV_NUMBER_ROWS
    // The walk reached every kind of number the records hold.
    EXPECT_EQ(kindsReached, (std::set<FieldKind>{FieldKind::Int32, FieldKind::UInt32, FieldKind::UInt16,
                                                  FieldKind::Int64, FieldKind::UInt64, FieldKind::Float,
                                                  FieldKind::Double}));
}

// The times the server sends as numbers, wherever they travel, and the
// numbers read by hand-written rows that no kind of the walk above covers.
TEST(RecordNumberRanges, TimesAndHandReadNumbers)
{
    using RestApi::DeviceState;
    // Negative times read as unset, never as a huge unsigned time.
    for (const wchar_t* time : {L"-1", L"-9223372036854775808", L"1e19", L"2.5"})
    {
        SCOPED_TRACE(WideToUtf8(time));
        const std::wstring times = std::wstring(L"{\"DeviceConnectionTime\":") + time +
                                   L",\"DeviceDisconnectTime\":" + time + L"}";
        DeviceState state;
        ASSERT_TRUE(Read(state, Parsed(times)));
        EXPECT_FALSE(state.deviceConnectionTime.has_value());
        EXPECT_FALSE(state.deviceDisconnectTime.has_value());
        // The same inside a device and inside a connection's dynamic data.
        RestApi::Device device;
        ASSERT_TRUE(Read(device, Parsed(times)));
        EXPECT_FALSE(device.deviceConnectionTime.has_value());
        RestApi::OrvIntercomConnection connection;
        ASSERT_TRUE(Read(connection, Parsed(std::wstring(L"{\"DynamicConnectionSpecificData\":"
                                                                          L"{\"CreatorId\":\"a\",\"TimeToRemove\":") +
                                                              time + L"}}")));
        ASSERT_TRUE(connection.dynamicConnectionSpecificData.has_value());
        EXPECT_FALSE(connection.dynamicConnectionSpecificData->TimeToRemove.has_value());
        EXPECT_EQ(connection.dynamicConnectionSpecificData->CreatorId, L"a");
    }
    DeviceState state;
    ASSERT_TRUE(Read(state, Parsed(L"{\"DeviceConnectionTime\":9223372036854775807}")));
    EXPECT_EQ(state.deviceConnectionTime, 9223372036854775807u);

    // The stream states are signed: a negative one is kept, one out of the
    // 32-bit range or with a fraction reads as 0.
    ASSERT_TRUE(Read(state, Parsed(
                                L"{\"RtpStreamState\":{\"ClientSide\":-1,\"ServerSide\":2147483648}}")));
    EXPECT_EQ(state.rtpStreamStateClientSide, -1);
    EXPECT_EQ(state.rtpStreamStateServerSide, 0);
    ASSERT_TRUE(Read(state, Parsed(L"{\"RtpStreamState\":{\"ClientSide\":1.5}}")));
    EXPECT_EQ(state.rtpStreamStateClientSide, 0);
    RestApi::DeviceState back;
    ASSERT_TRUE(WrittenAndReadBack(state, back));
    EXPECT_EQ(back.rtpStreamStateClientSide, 0);

    // A page number of a panel is read as a signed number: a negative one is
    // no page and reads as 0, not as its bit pattern (which, written back,
    // would no longer read).
    struct PageCase
    {
        const wchar_t* number;
        std::uint32_t reads;
    };
    for (const PageCase& c : {PageCase{L"-1", 0u}, PageCase{L"-2147483648", 0u}, PageCase{L"2147483648", 0u},
                              PageCase{L"1.5", 0u}, PageCase{L"2147483647", 2147483647u}, PageCase{L"3", 3u}})
    {
        SCOPED_TRACE(WideToUtf8(c.number));
        OrvanelCommon::Vx6xxPageInfo page;
        page.Number = 9;
        ASSERT_TRUE(Read(page, Parsed(std::wstring(L"{\"Number\":") + c.number + L"}")));
        EXPECT_EQ(page.Number, c.reads);
        OrvanelCommon::Vx6xxPageInfo pageBack;
        ASSERT_TRUE(WrittenAndReadBack(page, pageBack));
        EXPECT_EQ(pageBack.Number, c.reads);
    }

    // A layout's slot number is an unsigned 32-bit integer: out of that
    // range the record is refused (its reader throws), a fraction is no
    // integer and the button is skipped.
    for (const wchar_t* slot : {L"-1", L"4294967296"})
    {
        RestApi::DeviceVx616SSpecific panel;
        EXPECT_FALSE(Read(panel, Parsed(std::wstring(L"{\"Layouts\":{\"L\":[{\"Slot\":") + slot +
                                                          L",\"AbonentId\":\"a\"}]}}")))
            << WideToUtf8(slot);
    }
    RestApi::DeviceVx616SSpecific panel;
    ASSERT_TRUE(Read(panel, Parsed(L"{\"Layouts\":{\"L\":[{\"Slot\":1.5,\"AbonentId\":\"a\"}]}}")));
    ASSERT_TRUE(panel.layouts.has_value());
    EXPECT_TRUE(panel.layouts->at(L"L").empty());
}
} // namespace
