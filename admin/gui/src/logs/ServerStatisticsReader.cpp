/*
 * Splits a server's statistics answer into a core text, formatted at once, and a mixer object,
 * from which table cells are made later on request. Fixed row lists tie each row number to a JSON
 * key and a name, and both the row counts and the cells come from them. Members are read through
 * `ObjectMember` and `ValOfMember`, which turn missing or ill-typed ones into null or 0, so a
 * partial mixer object still fills a table.
 */
#include "logs/ServerStatisticsReader.h"

#include "metrics/ValidationState.h"
#include "json/JsonText.h"

#include <QtCore/QCoreApplication>

#include <array>
#include <cstdint>
#include <string_view>

namespace OrvAdmin::Ui
{
namespace
{
// The texts are the server metrics source's: translated in its context (the
// row names marked for translation below, translated when shown).
class ServerStatisticsTexts
{
    // This context must stay equal to the one in the `QT_TRANSLATE_NOOP` entries below; otherwise
    // `tr` does not find the row names' translations and shows the source texts.
    Q_DECLARE_TR_FUNCTIONS(OrvAdmin::Ui::ServerMetricsSource)
};

// Every line of the core text below its heading.
const QString& CoreStatisticsIndent()
{
    static const QString kIndent(9, QLatin1Char(' '));
    return kIndent;
}

// A table row: the member of the mixer object it shows and its untranslated name. The name is
// translated at each read, so the static lists hold no text of a particular language.
struct MixerRow
{
    const wchar_t* key;
    const char* name;
    // Shown below the total cycle time, as its parts.
    bool indented;
};

const std::array<MixerRow, 9>& MixerStatisticRows()
{
    // The position is the row number. `StatisticsCell` treats rows 0 and 2 specially by index, so
    // inserting or moving an entry above them means changing those tests too.
    static const std::array<MixerRow, 9> kRows{{
        {L"ThreadsCount",
         QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Number of streams per mixer, total streams: "), false},
        {L"ChannelsCount", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Number of devices per 1 stream"),
         false},
        {L"TotalTime", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Total mixing cycle time (µs)"), false},
        {L"UpdateConnTime",
         QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Connection table rebuild time (µs)"), true},
        {L"RtpXchgTime",
         QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Round-trip time with audio processing (µs)"), true},
        {L"MixingTime", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Mixing time (µs)"), true},
        {L"InBufsClearTime", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Time to clear input buffers (µs)"),
         true},
        {L"OutBufsClearTime",
         QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Time to clear output buffers (µs)"), true},
        {L"WaitTime", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Downtime (µs)"), false},
    }};
    return kRows;
}

const std::array<MixerRow, 2>& MixerCounterRows()
{
    static const std::array<MixerRow, 2> kRows{{
        {L"ConnectionsCount", QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Number of mixer connections"),
         false},
        {L"SyncErrorsCount",
         QT_TRANSLATE_NOOP("OrvAdmin::Ui::ServerMetricsSource", "Number of synchronization errors in the mixer"),
         false},
    }};
    return kRows;
}

// A member that is an object. A member of another kind, like a missing
// one, is none: the answer comes from outside, and a figure the source
// cannot read is better left out than shown wrong.
const JSON::Value* ObjectMember(const JSON::Value& parent, std::wstring_view key)
{
    // Tested first, so that `FindItem` is asked only of an object. The pointer returned belongs to
    // `parent` and must not be used after it.
    if (parent.GetType() != JSON::Value::kObject)
        return nullptr;
    const JSON::Value* member = parent.FindItem(key);
    return member != nullptr && member->GetType() == JSON::Value::kObject ? member : nullptr;
}

// The 32-bit integer under "val" of the member; 0 when anything of it is
// missing or is no integer in that range.
std::int32_t ValOfMember(const JSON::Value& parent, std::wstring_view key)
{
    // With the key "avg", {"avg": {"val": 12}} gives 12, while {"avg": 12} gives 0 because the
    // member itself is no object.
    const JSON::Value* member = ObjectMember(parent, key);
    return member != nullptr ? JSON::Value::GetOptionalInt32(*member, L"val").value_or(0) : 0;
}

// Each figure is read through `ValOfMember`, so despite the wider types it is a whole number in
// the 32-bit range, the ratio included.
struct ServerStatisticFigures
{
    std::int64_t steps = 0;
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t avg = 0;
    double ratio = 0;
};

ServerStatisticFigures ReadServerStatistic(const JSON::Value& statistic)
{
    ServerStatisticFigures figures;
    figures.steps = ValOfMember(statistic, L"steps");
    figures.min = ValOfMember(statistic, L"min");
    figures.max = ValOfMember(statistic, L"max");
    figures.avg = ValOfMember(statistic, L"avg");
    figures.ratio = ValOfMember(statistic, L"ratio");
    return figures;
}

QVariant ValidationCell(MetricsValidationType type)
{
    return QVariant(static_cast<int>(type));
}

// The verdict of a statistic that carries "validation": its text under
// "val", "Ok" when that is missing or no text.
MetricsValidationType StatisticVerdict(const JSON::Value& validation)
{
    // Starts from the text of state 0, so a missing verdict takes the same path as a sent one and
    // ends in the default branch. States other than 1 and 2 also give `Ok`.
    std::wstring text = metrics::ValidationStateToText(0);
    if (const JSON::Value* val = validation.GetType() == JSON::Value::kObject ? validation.FindItem(L"val") : nullptr;
        val != nullptr && val->GetType() == JSON::Value::kString)
        text = val->GetString();
    switch (metrics::ValidationStateFromText(text))
    {
    case 1:
        return MetricsValidationType::Warning;
    case 2:
        return MetricsValidationType::Error;
    default:
        return MetricsValidationType::Ok;
    }
}

QVariant StatisticsCell(const JSON::Value& mixer, int role, int row)
{
    const auto& rows = MixerStatisticRows();
    // The sign is tested before the cast, as a negative row would become a huge index. `statistic`
    // is null both for an unknown row and for a known one the answer lacks; `known` tells them
    // apart, so the latter still shows its name.
    const bool known = row >= 0 && static_cast<std::size_t>(row) < rows.size();
    const JSON::Value* statistic = known ? ObjectMember(mixer, rows[static_cast<std::size_t>(row)].key) : nullptr;
    switch (static_cast<MetricsModelRole>(role))
    {
    case MetricsModelRole::ValidationField:
    {
        // Only the stream count and the total cycle time carry a verdict.
        if (statistic == nullptr || (row != 0 && row != 2))
            return ValidationCell(MetricsValidationType::None);
        // A statistic without this member has no verdict (`None`); one that has it in an
        // unreadable form counts as `Ok`.
        const JSON::Value* validation = statistic->FindItem(L"validation");
        return ValidationCell(validation != nullptr ? StatisticVerdict(*validation) : MetricsValidationType::None);
    }
    case MetricsModelRole::Name:
    {
        if (!known)
            return ServerStatisticsTexts::tr("Name err");
        const MixerRow& entry = rows[static_cast<std::size_t>(row)];
        QString name = ServerStatisticsTexts::tr(entry.name);
        // The first row's name ends in a colon and takes the total number of streams: an
        // "available" of 8 gives "... total streams: 8", and 0 stands there before any answer. It
        // is added after translation, since the lookup needs the exact source text.
        if (row == 0)
            name += QString::number(statistic != nullptr ? ValOfMember(*statistic, L"available") : 0);
        return entry.indented ? QStringLiteral("    ") + name : name;
    }
    case MetricsModelRole::Avg:
    case MetricsModelRole::Min:
    case MetricsModelRole::Max:
    case MetricsModelRole::Steps:
    {
        // An absent statistic leaves the cell empty, while a present one that lacks only this
        // figure shows "0".
        if (statistic == nullptr)
            return {};
        const ServerStatisticFigures figures = ReadServerStatistic(*statistic);
        const MetricsModelRole which = static_cast<MetricsModelRole>(role);
        // The last branch can only be `Steps`, the one case label left.
        const std::int64_t value = which == MetricsModelRole::Avg   ? figures.avg
                                   : which == MetricsModelRole::Min ? figures.min
                                   : which == MetricsModelRole::Max ? figures.max
                                                                    : figures.steps;
        // The cast loses nothing, as the figures were read as 32-bit integers.
        return QString::number(static_cast<std::int32_t>(value));
    }
    default:
        return {};
    }
}

QVariant CountersCell(const JSON::Value& mixer, int role, int row)
{
    const auto& rows = MixerCounterRows();
    const bool known = row >= 0 && static_cast<std::size_t>(row) < rows.size();
    if (role == static_cast<int>(MetricsModelRole::ValidationField))
        return ValidationCell(MetricsValidationType::None);
    if (role == static_cast<int>(MetricsModelRole::Name))
        return known ? ServerStatisticsTexts::tr(rows[static_cast<std::size_t>(row)].name) : QString();
    // The name and verdict were answered above, so any other role gets the counter's value.
    if (!known)
        return {};
    // Unlike a statistic, a counter missing from the answer shows 0, not an empty cell.
    return QVariant(static_cast<int>(ValOfMember(mixer, rows[static_cast<std::size_t>(row)].key)));
}

// Each section appears only if its member is an object, so an empty core gives an empty text.
// Within a section, figures that cannot be read show as 0. Every line ends in a line break, the
// last one included.
QString FormatCoreStatistics(const JSON::Value& core)
{
    const QString& indent = CoreStatisticsIndent();
    QString text;
    if (const JSON::Value* cpu = ObjectMember(core, L"CPU"))
    {
        const ServerStatisticFigures figures = ReadServerStatistic(*cpu);
        text += ServerStatisticsTexts::tr("CPU load") + QLatin1Char('\n');
        // A "%" without a digit after it is left as it is, so "(%)" survives `arg`. Passing all
        // texts in one call also keeps a "%1" inside a translation from being replaced. An average
        // of 35 gives "Avg (%): 35" after the indent.
        const QString line = QStringLiteral("%1%2 (%): %3\n");
        text += line.arg(indent, ServerStatisticsTexts::tr("Avg"), QString::number(figures.avg));
        text += line.arg(indent, ServerStatisticsTexts::tr("Max"), QString::number(figures.max));
        text += line.arg(indent, ServerStatisticsTexts::tr("Min"), QString::number(figures.min));
    }
    if (const JSON::Value* events = ObjectMember(core, L"EventProcessingTime"))
    {
        const ServerStatisticFigures figures = ReadServerStatistic(*events);
        text += ServerStatisticsTexts::tr("Event queue") + QLatin1Char('\n');
        const QString line = QStringLiteral("%1%2 %3 (%4): %5\n");
        const QString duration = ServerStatisticsTexts::tr("event processing duration");
        const QString ms = ServerStatisticsTexts::tr("ms");
        text += line.arg(indent, ServerStatisticsTexts::tr("Avg"), duration, ms, QString::number(figures.avg));
        text += line.arg(indent, ServerStatisticsTexts::tr("Max"), duration, ms, QString::number(figures.max));
        text += line.arg(indent, ServerStatisticsTexts::tr("Min"), duration, ms, QString::number(figures.min));
        // The 'g' format writes a whole ratio without decimals: 42 becomes "42".
        text += QStringLiteral("%1%2 (%): %3\n")
                    .arg(indent, ServerStatisticsTexts::tr("Load"), QString::number(figures.ratio, 'g'));
        text += QStringLiteral("%1%2: %3\n")
                    .arg(indent, ServerStatisticsTexts::tr("Events count"),
                         QString::number(static_cast<std::uint64_t>(figures.steps)));
    }
    if (const JSON::Value* memory = ObjectMember(core, L"Memory"))
    {
        text += ServerStatisticsTexts::tr("Memory") + QLatin1Char('\n');
        const QString line = QStringLiteral("%1%2 (%3): %4\n");
        const QString kb = ServerStatisticsTexts::tr("KB");
        // The memory figures are no min/max/avg statistic, so each is read directly from its own
        // member.
        text += line.arg(indent, ServerStatisticsTexts::tr("Private"), kb,
                         QString::number(ValOfMember(*memory, L"private")));
        text +=
            line.arg(indent, ServerStatisticsTexts::tr("Shared"), kb, QString::number(ValOfMember(*memory, L"shared")));
        text +=
            line.arg(indent, ServerStatisticsTexts::tr("Total"), kb, QString::number(ValOfMember(*memory, L"total")));
    }
    return text;
}
} // namespace

std::optional<ServerStatisticsAnswer> ReadServerStatistics(const std::wstring& body)
{
    JSON::Value answer;
    if (!JSON::ParseString(body, answer))
        return std::nullopt;
    // Both pointers lead into the local `answer`. The core is therefore formatted and the mixer
    // object copied before returning, and the result does not depend on `answer`.
    const JSON::Value* core = ObjectMember(answer, L"Core");
    const JSON::Value* mixer = ObjectMember(answer, L"RtpMixer");
    // One missing part rejects the whole answer, so the caller never pairs new core figures with
    // an older mixer object.
    if (core == nullptr || mixer == nullptr)
        return std::nullopt;
    return ServerStatisticsAnswer{FormatCoreStatistics(*core), *mixer};
}

// Counted from the same lists the cells are read from, so a row added to a list appears without a
// change here.
int ServerMixerRowCount(MetricsTableType tableType)
{
    switch (tableType)
    {
    case MetricsTableType::StatisticsPeriod:
        return static_cast<int>(MixerStatisticRows().size());
    case MetricsTableType::CountersPeriod:
        return static_cast<int>(MixerCounterRows().size());
    default:
        return 0;
    }
}

// The row is checked in the cell functions, and tables other than these two give an empty value,
// matching their row count of 0.
QVariant ServerMixerCell(const JSON::Value& mixer, int role, int row, MetricsTableType tableType)
{
    switch (tableType)
    {
    case MetricsTableType::StatisticsPeriod:
        return StatisticsCell(mixer, role, row);
    case MetricsTableType::CountersPeriod:
        return CountersCell(mixer, role, row);
    default:
        return {};
    }
}
} // namespace OrvAdmin::Ui
