#pragma once
// The rows of the intercom event log an event-log query service answers
// ("/logs") and the texts of their cells: what the event log model holds and
// shows, read by plain functions and one small class with no Qt object
// behind them, so that a fuzz target calls them alone.

#include "logs/LogTableSupport.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace OrvAdmin::Ui
{
// The connection buttons of an abonent: 0-based button numbers over all
// pages, or, without any, the kind of its free slot.
struct EventLogSlot
{
    std::vector<std::uint32_t> buttons;
    OrvanelCommon::Ui::EFreeChannelSlotType freeSlotType = OrvanelCommon::Ui::EFreeChannelSlotType::Invisible;
};

// What changed: the variable's type and, for a general-purpose input or
// output, its 0-based number.
struct EventLogVariable
{
    OrvanelCommon::Ui::CombinedVariableType type = OrvanelCommon::Ui::CombinedVariableType::DeviceEnabled;
    int index = 0;
    bool hasIndex = false;
};

struct EventLogRecord
{
    std::uint64_t eventId = 0;
    QDateTime eventTimestamp;
    IdTitle abonent;
    IdTitle connection;
    EventLogSlot connectionSlot;
    EventLogVariable variableType;
    QString variableValue;
    QString eventAuthor;
    QString eventDescription;
    OrvanelCommon::Ui::DeviceType actualAbonentDeviceType = OrvanelCommon::Ui::DeviceType::None;
    QString partnerName;
};

// The rows of an event-log page in order. A row the reader cannot finish
// (no object, a bad input or output number, a device type that is no text)
// keeps what was read of it, and the reading goes on with the next row.
std::vector<EventLogRecord> ReadEventLogPage(const JSON::Value& page);

// The texts of the event log's cells, as the views show and copy them and
// the export writes them. The words they are made of are the event log
// model's, each translated when first used: an object made for one cell
// translates the words that cell uses, one made for an export each word
// once for all its rows.
class EventLogTexts
{
    Q_DECLARE_TR_FUNCTIONS(OrvAdmin::Ui::LogsModel)

public:
    // "<Page> p, <button> b" per button (1-based page and place), or,
    // without buttons, the free slot's "<Page> p, <free slot type> t";
    // empty for an invisible free slot.
    QStringList SlotTexts(const EventLogSlot& slot, OrvanelCommon::Ui::DeviceType deviceType);
    // The text of a cell of a shown column other than the time, as the
    // views copy it (the buttons joined by "; "); empty for another role.
    QString CellText(const EventLogRecord& record, LogsModelRole role);
    // A cell as the model serves it: the time in local time, the buttons as
    // a list of texts, the other shown columns as texts; invalid for a role
    // without a cell.
    QVariant Cell(const EventLogRecord& record, int role);

private:
    enum Word
    {
        kPage,
        kButton,
        kFreeSlotType,
        kDeviceActivated,
        kDeviceDeactivated,
        kOn,
        kOff,
        kDeviceCreated,
        kDeviceDeleted,
        kAbonent,
        kIsActivated,
        kIsDeactivated,
        kIsCreated,
        kIsDeleted,
        kIsAddedToConnection,
        kIsRemovedFromConnection,
        kWordCount
    };

    const QString& operator[](Word word);
    static QString Translate(Word word);
    // The text of what the event changed to.
    QString EventText(const EventLogRecord& record);

    std::array<std::optional<QString>, kWordCount> m_texts;
};
} // namespace OrvAdmin::Ui
