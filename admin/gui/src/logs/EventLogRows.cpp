/*
 * Reads a page of the event log from JSON into records and turns a record's members into the texts
 * of its cells. On the reading side FillEventLogRecord goes through the members in a fixed order
 * and stops at a bad one, so the members after it keep their defaults. On the text side Cell
 * chooses by role and leaves the text columns to CellText, which goes on to SlotTexts or
 * EventText; EventText uses SlotTexts as well for a change of slot. The text methods share one
 * store of translated words, filled through operator[], and leave the record unchanged.
 */
#include "logs/EventLogRows.h"

#include "intercom/DeviceCapabilities.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumTranslator.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "json/DeviceType.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <charconv>
#include <cwctype>
#include <limits>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using LRole = LogsModelRole;
using OrvanelCommon::Ui::CombinedVariableType;
using OrvanelCommon::Ui::EnumConvert;
using OrvanelCommon::Ui::EnumTranslator;
using UiDeviceType = OrvanelCommon::Ui::DeviceType;

// The number after "GPI" or "GPO": blanks, a sign, then digits up to the
// first other character; empty when no digit comes or it leaves 32 bits.
std::optional<int> ReadGpioNumber(std::wstring_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at])))
        ++at;
    bool negative = false;
    // The index steps over either sign, so the digits must start right after it; a second sign
    // counts as no digit.
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    std::int64_t value = 0;
    const std::size_t digits = at;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
    {
        value = value * 10 + (text[at] - L'0');
        // The loop lets 2147483648 pass, one above the largest int, because with a minus sign it
        // is the smallest one; without the sign the range check below refuses it. Leaving here
        // also keeps a long run of digits from overflowing the 64-bit value.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    // Tells "GPIx" or "GPI-" from a real zero, since the value is 0 in both cases.
    if (at == digits)
        return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

// False when the text names an input or output with a bad number.
bool ReadVariableType(const std::wstring& text, EventLogVariable& variable)
{
    // A row without a variable type keeps the default, DeviceEnabled, and the reading goes on.
    if (text.empty())
        return true;
    if (text.starts_with(L"GPI") || text.starts_with(L"GPO"))
    {
        // Set before the number is read, so a row stopped by a bad number still tells input from
        // output.
        variable.type = text[2] == L'I' ? CombinedVariableType::DeviceGPI : CombinedVariableType::DeviceGPO;
        if (text.size() == 3)
            return true;
        // "GPI3" and "GPI 3x" both give index 3; a bare "GPI" has left above and stays without an
        // index.
        const std::optional<int> number = ReadGpioNumber(std::wstring_view(text).substr(3));
        if (!number)
            return false;
        variable.index = *number;
        variable.hasIndex = true;
        return true;
    }
    variable.type =
        static_cast<CombinedVariableType>(EnumTranslator::combinedVariableTypeFromRole(QtCommon::ToQString(text)));
    return true;
}

EventLogSlot ReadEventLogSlot(const JSON::Value& value)
{
    // The default, an invisible free slot without buttons, is what a refused slot returns; its
    // texts are empty.
    EventLogSlot slot;
    // A logged slot that names no kind (or is no object) is a temporary free
    // slot; the shared reader's default, Permanent, is the layouts' buttons'.
    // A kind the reader does not know leaves the row's default slot.
    OrvanelCommon::SlotAssignment assignment;
    // The lookup is made on objects only; any other value ends up with a null type, as an object
    // without "SlotType" does.
    const JSON::Value* type = value.GetType() == JSON::Value::kObject ? value.FindItem(L"SlotType") : nullptr;
    if (type == nullptr)
        assignment.Kind = OrvanelCommon::SlotAssignmentKind::Temporary;
    else if (type->GetType() != JSON::Value::kString || !OrvanelCommon::SlotAssignmentKindFromStr(type->GetString()) ||
             !assignment.FromJson(value))
        return slot;
    // A Slot assignment with an empty button list falls through to the free slot below, where
    // Permanent stands in if the assignment yields no free slot type.
    if (assignment.Kind == OrvanelCommon::SlotAssignmentKind::Slot && !assignment.Slots.empty())
    {
        slot.buttons = assignment.Slots;
        return slot;
    }
    slot.freeSlotType = OrvanelCommon::Ui::FreeChannelSlotTypeTable().Convert(
        assignment.GetFreeSlotType().value_or(OrvanelCommon::FreeChannelSlotType::Permanent));
    return slot;
}

// Fills `record` member by member; false where a member stops the row.
bool FillEventLogRecord(const JSON::Value& row, EventLogRecord& record)
{
    // The order of the members matters: whatever is read before a false return stays in the
    // record, so moving a member changes what a stopped row still shows.
    if (row.GetType() != JSON::Value::kObject)
        return false;
    record.eventId = JSON::GetUInt64Or(row, L"EventId", 0);
    record.eventTimestamp = ReadLogTimestamp(row, L"EventTimestamp");
    if (const JSON::Value* abonent = row.FindItem(L"Abonent"))
        record.abonent = ReadIdTitle(*abonent);
    if (const JSON::Value* connection = row.FindItem(L"Connection"))
        record.connection = ReadIdTitle(*connection);
    if (const JSON::Value* slot = row.FindItem(L"ConnectionSlot"))
        record.connectionSlot = ReadEventLogSlot(*slot);
    // Stopping here leaves the value, author, description, device type and partner name at their
    // defaults.
    if (!ReadVariableType(JSON::GetWStringOr(row, L"VariableType", L""), record.variableType))
        return false;
    record.variableValue = QtCommon::ToQString(JSON::GetWStringOr(row, L"VariableValue", L""));
    record.eventAuthor = QtCommon::ToQString(JSON::GetWStringOr(row, L"EventAuthor", L""));
    record.eventDescription = QtCommon::ToQString(JSON::GetWStringOr(row, L"EventDescription", L""));
    if (const JSON::Value* type = row.FindItem(L"ActualAbonentDeviceType"))
    {
        if (type->GetType() != JSON::Value::kString)
            return false;
        // A text that names no known device type leaves None and does not stop the row, unlike a
        // member that is no text.
        if (const auto wire = OrvanelCommon::OptDeviceTypeFromStr(type->GetString()))
            record.actualAbonentDeviceType = OrvanelCommon::Ui::DeviceTypeTable().Convert(*wire);
    }
    record.partnerName = QtCommon::ToQString(JSON::GetWStringOr(row, L"PartnerName", L""));
    return true;
}

// The way back from the conversion made while reading: the record holds the UI type, while the
// page functions of the intercom library take the wire number.
std::int32_t WireDeviceType(UiDeviceType type)
{
    return static_cast<std::int32_t>(OrvanelCommon::Ui::DeviceTypeTable().Find(type));
}

void AppendNumber(QString& text, std::int64_t number)
{
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    (void)error; // 24 characters hold any 64-bit number and its sign.
    // to_chars writes no final zero, so the view must be bounded by the end it returned.
    text += QLatin1StringView(digits.data(), end);
}

QString VariableTypeText(const EventLogVariable& variable)
{
    QString text = EnumConvert::CombinedTypeToStr(variable.type);
    // Shown 1-based: "GPI3" has index 3 and reads as 4. Widening comes before the addition,
    // because index 2147483647 plus 1 would overflow an int.
    if (variable.hasIndex)
        text += QLatin1Char(' ') + QString::number(static_cast<std::int64_t>(variable.index) + 1);
    return text;
}
} // namespace

std::vector<EventLogRecord> ReadEventLogPage(const JSON::Value& page)
{
    // The false of a stopped row only ends its filling and is ignored here, as the record is kept
    // either way.
    return ReadPageRows<EventLogRecord>(
        page, L"Logs", [](const JSON::Value& row, EventLogRecord& record) { (void)FillEventLogRecord(row, record); });
}

// Translates on first use and keeps the result, so a language changed later does not reach words
// this object has already used. The word must be below kWordCount, the size of the array.
const QString& EventLogTexts::operator[](Word word)
{
    std::optional<QString>& text = m_texts[word];
    if (!text)
        text = Translate(word);
    return *text;
}

QString EventLogTexts::Translate(Word word)
{
    switch (word)
    {
    case kPage:
        return tr("Page");
    case kButton:
        return tr("button");
    case kFreeSlotType:
        return tr("free slot type");
    case kDeviceActivated:
        return tr("Device is activated");
    case kDeviceDeactivated:
        return tr("Device is deactivated");
    case kOn:
        return tr("On");
    case kOff:
        return tr("Off");
    case kDeviceCreated:
        return tr("Device is created");
    case kDeviceDeleted:
        return tr("Device is deleted");
    // This word and the endings below carry their own blanks, because EventText joins them to the
    // title without a separator: title "A1" gives "Abonent A1 is activated". A translation has to
    // keep these blanks.
    case kAbonent:
        return tr("Abonent ");
    case kIsActivated:
        return tr(" is activated");
    case kIsDeactivated:
        return tr(" is deactivated");
    case kIsCreated:
        return tr(" is created");
    case kIsDeleted:
        return tr(" is deleted");
    case kIsAddedToConnection:
        return tr(" is added to connection");
    case kIsRemovedFromConnection:
        return tr(" is removed from connection");
    case kWordCount:
        break;
    }
    return {};
}

QStringList EventLogTexts::SlotTexts(const EventLogSlot& slot, UiDeviceType deviceType)
{
    EventLogTexts& words = *this;
    const std::int32_t wire = WireDeviceType(deviceType);
    QStringList texts;
    const auto start = [&words](QString& text, std::int64_t page)
    {
        text += words[kPage];
        text += QLatin1Char(' ');
        AppendNumber(text, page);
        text += QStringLiteral(", ");
    };
    if (!slot.buttons.empty())
    {
        // The page size depends on the device type, so the same button number can fall on
        // different pages for different devices.
        const std::uint32_t perPage = OrvanelCommon::GetDeviceSlotsPerPage(wire);
        texts.reserve(static_cast<qsizetype>(slot.buttons.size()));
        for (const std::uint32_t button : slot.buttons)
        {
            // With 8 buttons a page, button 10 is on page 10 / 8 + 1 = 2 at place 10 % 8 + 1 = 3.
            // A page size of 0 would divide by zero, so page 1 and place 1 are given instead.
            const std::uint32_t page = perPage == 0 ? 1 : button / perPage + 1;
            const std::uint32_t place = perPage == 0 ? 1 : button % perPage + 1;
            QString text;
            // Beyond the two words the text has three blanks, a comma and two 32-bit numbers of at
            // most 10 digits: 3 + 1 + 20 = 24, so it is allocated once.
            text.reserve(words[kPage].size() + words[kButton].size() + 24);
            start(text, page);
            text += words[kButton];
            text += QLatin1Char(' ');
            AppendNumber(text, place);
            texts.append(std::move(text));
        }
        return texts;
    }
    // Also the way out for a record that had no "ConnectionSlot", as this is the default kind.
    if (slot.freeSlotType == OrvanelCommon::Ui::EFreeChannelSlotType::Invisible)
        return texts;
    QString text;
    // A free slot has no button number to work a page out from, so the page comes from the device
    // type's control screen.
    start(text, OrvanelCommon::GetControlScreenIndexByType(wire) + 1);
    text += words[kFreeSlotType];
    text += QLatin1Char(' ');
    text += EnumConvert::EFreeChannelTypeToStr(slot.freeSlotType);
    texts.append(std::move(text));
    return texts;
}

QString EventLogTexts::EventText(const EventLogRecord& record)
{
    EventLogTexts& words = *this;
    // toInt gives 0 for a text that is no number, so an empty value counts as off, like "0"; any
    // other number counts as on. Only the two-way events below use it.
    const bool on = record.variableValue.toInt() != 0;
    const QString& value = record.variableValue;
    const auto abonent = [&](Word onWord, Word offWord)
    { return words[kAbonent] + record.abonent.title + words[on ? onWord : offWord]; };
    switch (record.variableType.type)
    {
    case CombinedVariableType::DeviceEnabled:
        return words[on ? kDeviceActivated : kDeviceDeactivated];
    case CombinedVariableType::DeviceConnectionState:
        return EnumTranslator::translateDeviceConnectionState(value);
    case CombinedVariableType::DeviceType:
        return EnumTranslator::translateDeviceType(value);
    case CombinedVariableType::DeviceGPI:
    case CombinedVariableType::DeviceGPO:
        return words[on ? kOn : kOff];
    case CombinedVariableType::DeviceLifetime:
        return words[on ? kDeviceCreated : kDeviceDeleted];
    case CombinedVariableType::AbonentEnabled:
        return abonent(kIsActivated, kIsDeactivated);
    case CombinedVariableType::AbonentLifetime:
        return abonent(kIsCreated, kIsDeleted);
    case CombinedVariableType::InConnectionAbonentConnectState:
        return EnumTranslator::translateIntercomConnectionState(value);
    case CombinedVariableType::InConnectionAbonentOperationMode:
        return EnumTranslator::translateIntercomOperationMode(value);
    case CombinedVariableType::InConnectionAbonentRole:
        return EnumTranslator::translateIntercomRole(value);
    case CombinedVariableType::InConnectionAbonentSlot:
        // The value plays no part here: the text comes from the slot and device type logged in the
        // same row.
        return SlotTexts(record.connectionSlot, record.actualAbonentDeviceType).join(QStringLiteral("; "));
    case CombinedVariableType::InConnectionAbonentLifetime:
        return abonent(kIsAddedToConnection, kIsRemovedFromConnection);
    default:
        // A type without wording of its own shows the logged value as it came.
        return value;
    }
}

QString EventLogTexts::CellText(const EventLogRecord& record, LRole role)
{
    switch (role)
    {
    case LRole::EventAbonent:
        return record.abonent.DisplayText();
    case LRole::ConnectionInfo:
        return record.connection.DisplayText();
    case LRole::ConnectButton:
        return SlotTexts(record.connectionSlot, record.actualAbonentDeviceType).join(QStringLiteral("; "));
    case LRole::VariableType:
        return VariableTypeText(record.variableType);
    case LRole::VariableValue:
        return EventText(record);
    case LRole::EventAuthor:
        return record.eventAuthor;
    case LRole::PartnerName:
        return record.partnerName;
    default:
        return {};
    }
}

// The text roles are listed one by one because CellText answers an unknown role with an empty
// text, which would make a valid QVariant; the default here keeps such a role invalid.
QVariant EventLogTexts::Cell(const EventLogRecord& record, int role)
{
    switch (static_cast<LRole>(role))
    {
    case LRole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case LRole::ConnectButton:
        // Stays a list, one text per button, where CellText joins the same texts into one.
        return SlotTexts(record.connectionSlot, record.actualAbonentDeviceType);
    case LRole::EventAbonent:
    case LRole::ConnectionInfo:
    case LRole::VariableType:
    case LRole::VariableValue:
    case LRole::EventAuthor:
    case LRole::PartnerName:
        return CellText(record, static_cast<LRole>(role));
    default:
        return {};
    }
}
} // namespace OrvAdmin::Ui
