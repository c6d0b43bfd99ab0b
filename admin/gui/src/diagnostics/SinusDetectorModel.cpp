/*
 * Presents the abonents' sine detectors as a table and holds the editable common generator
 * settings. The rows carry only what the detector reports contain; on/off, text log and generator
 * mode live in the abonent's entry of the data manager and are joined by abonent id whenever a
 * cell is read. The detector operations of the view only send a request, and the table follows
 * when the server's report arrives. Reports are ignored outside diagnostic mode, whose start
 * creates the logger and requests the data and whose end stops the logger. m_rowsMutex is released
 * before model signals are emitted or log entries are handed over.
 */
#include "diagnostics/SinusDetectorModel.h"

#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/SinusDetectorLogger.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "models/ItemModelRoles.h"
#include "objects/PflParams.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "rest_api/Abonent.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_client/IRestClient.h"

#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using Diagnostic::ESinusDetectorCheckState;
using Diagnostic::SinusDetectorVisualType;
using OrvanelCommon::Ui::ETestMode;

// The logger puts the time directly in front of a closing text, so the leading " | " is what
// separates the two. CloseFile takes an rvalue, hence the callers pass a fresh copy and these
// constants stay intact.
const std::wstring kModuleEnded = L" | Sinus detector module ended";
const std::wstring kLogClosedManually = L" | Log file closed manual";

// The generator mode travels as its number: 0 to 12 pass, anything else is
// Off.
ETestMode UiTestMode(OrvanelCommon::ETestMode mode)
{
    // Signed, so that a negative number fails the lower bound instead of showing up as a large
    // one.
    const auto number = static_cast<std::int32_t>(mode);
    return number >= 0 && number <= 12 ? static_cast<ETestMode>(number) : ETestMode::Off;
}
OrvanelCommon::ETestMode WireTestMode(ETestMode mode)
{
    // Unsigned, so one bound is enough: a negative number would turn into one far above 12 and go
    // out as Off.
    const auto number = static_cast<std::uint32_t>(mode);
    return number <= 12 ? static_cast<OrvanelCommon::ETestMode>(number) : OrvanelCommon::ETestMode::Off;
}

// A NaN on either side differs from everything.
template <class Value> bool Differs(const Value& a, const Value& b)
{
    return !(a == b);
}

} // namespace

// Sets up the column texts, follows the diagnostic mode and prepares the hourly timer, which runs
// only after onDiagnosticModeChanged starts it.
SinusDetectorModel::SinusDetectorModel(RestApi::IRestClient& restClient, IntercomDataManager& dataManager,
                                       Diagnostic::DeviceDiagnosticManager& diagnosticManager)
    : m_restClient(restClient), m_dataManager(dataManager), m_diagnosticManager(diagnosticManager),
      m_clock(&SinusDetectorAbonentState::LocalWallClockMs)
{
    // Static because the build function below reads the array without capturing it.
    // Role::VisualType has no entry here: it describes how a cell is drawn and is not a column.
    static const struct
    {
        Role role;
        const char* name;
    } kColumns[] = {
        {Role::Time, QT_TR_NOOP("Time")},
        {Role::State, QT_TR_NOOP("State")},
        {Role::Enabled, QT_TR_NOOP("On")},
        {Role::AbonentId, QT_TR_NOOP("Id")},
        {Role::BoardType, QT_TR_NOOP("Board type")},
        {Role::Errors, QT_TR_NOOP("Errors")},
        {Role::TextLog, QT_TR_NOOP("Log")},
        {Role::TestMode, QT_TR_NOOP("Gen")},
    };
    const auto build = []
    {
        // tr is called inside the function, so each build takes the texts of the language
        // installed at that moment; QT_TR_NOOP above only marks them for translation.
        return TitledColumns(
            kColumns, [](const auto& column) { return static_cast<int>(column.role); },
            [](const auto& column) { return tr(column.name); });
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, build, [this] { m_availableColumns.setValue(AvailableColumnsOf(m_columns)); });
    connect(&m_diagnosticManager, &Diagnostic::DeviceDiagnosticManager::inDiagnosticModeChanged, this,
            &SinusDetectorModel::onDiagnosticModeChanged);
    m_hourTimer.setInterval(kHourMs);
    m_hourTimer.setSingleShot(false);
    connect(&m_hourTimer, &QTimer::timeout, this, &SinusDetectorModel::onHourLogFileTimeOut);
}

// The logger stops itself once its last holder lets it go.
SinusDetectorModel::~SinusDetectorModel() = default;

// An empty function brings the wall clock back, so the Time cells can call m_clock without testing
// it first.
void SinusDetectorModel::SetLocalClock(LocalClock clock)
{
    m_clock = clock ? std::move(clock) : LocalClock(&SinusDetectorAbonentState::LocalWallClockMs);
}

// ---------------------------------------------------------------------------
// What the server reports

void SinusDetectorModel::ApplyCommonConfig(SharedRecord<RestApi::SinusDetectorCommonConfig> config)
{
    if (!m_inDiagnosticMode.load() || !config)
        return;
    // A field missing from the report keeps the value received before. The reset at the end then
    // copies all three received values to the shown ones, so a report with only a threshold also
    // puts an edited but not applied frequency back to the last received one.
    if (config->SinusDetectorGenFreq)
        m_receivedGenFreq = *config->SinusDetectorGenFreq;
    if (config->SinusDetectorThreshold)
        m_receivedThreshold = *config->SinusDetectorThreshold;
    if (config->SinusGendBFS)
        m_receivedGendBFS = *config->SinusGendBFS;
    resetSinusDetectorCommonConfig();
}

void SinusDetectorModel::LoadAbonentStates(SharedRecords<RestApi::SinusDetectorAbonentState> states)
{
    if (!m_inDiagnosticMode.load() || !states)
        return;
    // The reset brackets the whole exchange of the rows, so views drop their old indexes before
    // the first row disappears.
    beginResetModel();
    std::vector<SinusDetectorAbonentState> logged;
    {
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        m_rows.clear();
        for (const RestApi::SinusDetectorAbonentState& record : *states)
        {
            const QString id = QtCommon::ToQString(record.AbonentId);
            // Most cells are filled from the abonent's entry or need it to exist, so a record
            // whose abonent is unknown gets no row.
            if (m_dataManager.FindAbonent(id) == nullptr)
                continue;
            m_rows.emplace_back(record);
            // The row is copied, which lets the statistics lines be handed to the logger after the
            // lock is released.
            if (m_logger && TextLogOn(id))
                logged.push_back(m_rows.back());
        }
    }
    for (const SinusDetectorAbonentState& row : logged)
        m_logger->LogStatistic(row);
    endResetModel();
}

// Merges a changed abonent's detector settings into its entry. Only fields present in the report
// are compared and stored; each one that differs adds its role to the list of cells to refresh.
void SinusDetectorModel::OnAbonentChanged(const RestApi::Abonent& abonent)
{
    if (!m_inDiagnosticMode.load() || !abonent.sinDetectorConfig)
        return;
    AbonentEntry* entry = m_dataManager.FindAbonent(QtCommon::ToQString(abonent.id));
    if (entry == nullptr)
        return;
    const RestApi::AbonentSinDetectorConfig& incoming = *abonent.sinDetectorConfig;
    std::optional<AbonentSinDetectorData>& settings = entry->data.sinDetectorConfig;
    // An entry without settings starts from the default ones, and the comparisons below run
    // against those: a reported value equal to its default is not signalled.
    if (!settings)
        settings.emplace();
    const QString abonentId = entry->data.abonentId;
    QList<Role> changed;
    if (incoming.Active && *incoming.Active != settings->active)
    {
        settings->active = *incoming.Active;
        if (!settings->active)
        {
            // Switching a detector off sets its row to Inactive at once, without waiting for a
            // state report. A later Inactive report finds the state equal and, when nothing else
            // differs, is neither signalled nor logged, so the run's file gets its closing line
            // here.
            const int row = FindRow(abonentId);
            if (row >= 0 && m_rows[static_cast<std::size_t>(row)].state != ESinusDetectorCheckState::Inactive)
            {
                m_rows[static_cast<std::size_t>(row)].state = ESinusDetectorCheckState::Inactive;
                changed.push_back(Role::State);
                if (m_logger)
                    m_logger->CloseFile(QtCommon::ToStdWString(abonentId), std::wstring(kModuleEnded));
            }
        }
        changed.push_back(Role::Enabled);
    }
    if (incoming.ActiveTextLog && *incoming.ActiveTextLog != settings->activeTextLog)
    {
        settings->activeTextLog = *incoming.ActiveTextLog;
        changed.push_back(Role::TextLog);
        if (!settings->activeTextLog && m_logger)
            m_logger->CloseFile(QtCommon::ToStdWString(abonentId), std::wstring(kLogClosedManually));
    }
    if (incoming.GeneratorMode)
    {
        // Compared after the conversion: number 13 counts as Off and changes nothing when the mode
        // is Off already.
        const ETestMode mode = UiTestMode(*incoming.GeneratorMode);
        if (mode != settings->generatorMode)
        {
            settings->generatorMode = mode;
            changed.push_back(Role::TestMode);
        }
    }
    // Signalled only after every setting is stored, because a view that reacts at once reads the
    // cells back from the entry.
    if (!changed.isEmpty())
        SignalChangedCells(abonentId, changed);
}

void SinusDetectorModel::OnAbonentStateCreated(const RestApi::SinusDetectorAbonentState& state)
{
    if (!m_inDiagnosticMode.load())
        return;
    const QString id = QtCommon::ToQString(state.AbonentId);
    // A second report for the same abonent adds no row, which keeps the ids unique as far as
    // FindRow is concerned: it returns the first match.
    if (FindRow(id) >= 0 || m_dataManager.FindAbonent(id) == nullptr)
        return;
    // The new row goes to the end: with three rows present it becomes row 3.
    const int position = rowCount();
    beginInsertRows(QModelIndex(), position, position);
    {
        // The lock covers the insertion alone. endInsertRows runs the connected slots, and one
        // that came back to a method taking this mutex would block on it.
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        m_rows.emplace_back(state);
    }
    endInsertRows();
}

// Updates the row field by field and collects the roles that differ, then signals and logs outside
// the lock.
void SinusDetectorModel::OnAbonentStateChanged(const RestApi::SinusDetectorAbonentState& state)
{
    if (!m_inDiagnosticMode.load())
        return;
    const QString id = QtCommon::ToQString(state.AbonentId);
    // The comparison uses the converted state, in which an unknown number is Inactive, while the
    // logger further down gets the server's record unchanged.
    const SinusDetectorAbonentState incoming(state);
    QList<Role> changed;
    {
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        // FindRow takes no lock itself; it may run here only because of that, since a std::mutex
        // must not be locked twice by one thread.
        const int found = FindRow(id);
        if (found < 0)
            return;
        SinusDetectorAbonentState& row = m_rows[static_cast<std::size_t>(found)];
        if (row.startTimeTotalMs != incoming.startTimeTotalMs)
        {
            row.startTimeTotalMs = incoming.startTimeTotalMs;
            changed.push_front(Role::Time);
        }
        if (row.state != incoming.state)
        {
            row.state = incoming.state;
            changed.push_back(Role::State);
        }
        if (row.dirtySinusCounter != incoming.dirtySinusCounter)
        {
            row.dirtySinusCounter = incoming.dirtySinusCounter;
            changed.push_back(Role::Errors);
        }
    }
    // A report that repeats the row's start time, state and counter ends here. One that differs
    // only in the state change time or the last problem samples therefore writes no log line
    // either.
    if (changed.isEmpty())
        return;
    SignalChangedCells(id, changed);
    if (m_logger && TextLogOn(id))
        m_logger->LogRecord(state);
}

// Removes the row of a deleted detector and ends its log. An abonent without a row is left alone,
// its log included.
void SinusDetectorModel::OnAbonentStateDeleted(const std::wstring& abonentId)
{
    if (!m_inDiagnosticMode.load())
        return;
    const int row = FindRow(QtCommon::ToQString(abonentId));
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    {
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        m_rows.erase(m_rows.begin() + row);
    }
    endRemoveRows();
    // The text log setting need not be asked: the logger ignores an abonent that has no open file.
    if (m_logger)
        m_logger->CloseFile(abonentId, std::wstring(kModuleEnded));
}

// ---------------------------------------------------------------------------
// Item model

// A cell has no children: counting under one would make the table a tree
// to the views and to Qt's own model checks.
int SinusDetectorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SinusDetectorModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// A display request is first translated into the role of its column, so the Errors column reads
// Role::Errors; any other role is taken as it stands and can be read from every column of the row.
QVariant SinusDetectorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const bool asText = role == Qt::DisplayRole;
    if (asText)
    {
        role = getColumnRole(index.column());
        // The column has no role, so there is nothing to show.
        if (role < 0)
            return {};
    }
    const SinusDetectorAbonentState& row = m_rows[static_cast<std::size_t>(index.row())];
    // The visual type depends on the column and not on the row's values. It is answered here
    // because CellValue is not told the column.
    if (role == static_cast<int>(Role::VisualType))
    {
        switch (static_cast<Role>(getColumnRole(index.column())))
        {
        case Role::State:
            return static_cast<int>(SinusDetectorVisualType::State);
        case Role::Enabled:
        case Role::TextLog:
            return static_cast<int>(SinusDetectorVisualType::Button);
        case Role::TestMode:
            return static_cast<int>(SinusDetectorVisualType::TestMode);
        default:
            return static_cast<int>(SinusDetectorVisualType::Text);
        }
    }
    return CellValue(row, static_cast<Role>(role), asText);
}

// Joins the detector row with the abonent's entry. Once the entry is gone all cells of the row are
// empty, even those the row could fill alone; an entry without detector settings reads as switched
// off, no text log and generator Off.
QVariant SinusDetectorModel::CellValue(const SinusDetectorAbonentState& row, Role role, bool asText) const
{
    const AbonentEntry* entry = m_dataManager.FindAbonent(row.abonentId);
    if (entry == nullptr)
        return {};
    const std::optional<AbonentSinDetectorData>& settings = entry->data.sinDetectorConfig;
    switch (role)
    {
    case Role::Time:
        // Worked out anew at each read, so updateInWorkTime only has to announce a change and
        // stores nothing.
        return QString::fromStdString(row.InWorkTimeText(m_clock()));
    case Role::State:
        return static_cast<uint>(row.state);
    case Role::Enabled:
        return settings.has_value() && settings->active;
    case Role::AbonentId:
        return row.abonentId;
    case Role::BoardType:
    {
        // The display role gets the board's name, and a direct request for the role gets the enum
        // value.
        const auto board = static_cast<OrvanelCommon::Ui::Vx604BoardType>(entry->GetBoardType());
        if (asText)
            return OrvanelCommon::Ui::EnumConvert::Vx604BoardTypeToStr(board);
        return QVariant::fromValue(board);
    }
    case Role::Errors:
        return row.dirtySinusCounter;
    case Role::TextLog:
        return settings.has_value() && settings->activeTextLog;
    case Role::TestMode:
        return static_cast<uint>(settings.has_value() ? settings->generatorMode : ETestMode::Off);
    case Role::VisualType:
        // data() answers this role itself, so it ends in an empty value here.
        break;
    }
    return {};
}

QVariant SinusDetectorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

QHash<int, QByteArray> SinusDetectorModel::roleNames() const
{
    return SinusDetectorModelRoleNames();
}

const ColumnDescriptors& SinusDetectorModel::getColumnDescriptors() const
{
    return m_columns;
}

QBindable<QVariantList> SinusDetectorModel::bindableAvailableColumns()
{
    return QBindable<QVariantList>(&m_availableColumns);
}

QAbstractItemModel* SinusDetectorModel::getItemModel()
{
    return this;
}

QPersistentModelIndex SinusDetectorModel::persistentIndexOfEntry(const EntryBase*) const
{
    // The rows are made from detector records and not from entries, so every entry gets the
    // invalid index.
    return {};
}

// ---------------------------------------------------------------------------
// The common configuration

void SinusDetectorModel::setSinusDetectorGenFreq(qint64 freq)
{
    // A refused or equal number leaves the shown frequency alone and signals nothing. The refusal
    // test has to come before the narrowing to 32 bits, which relies on it.
    if (m_dataManager.GetQmlBridge().RefusedValues({{"sinusDetectorGenFreq", freq}}) || freq == m_shownGenFreq)
        return;
    m_shownGenFreq = static_cast<std::uint32_t>(freq); // in range: checked above
    Q_EMIT sinusDetectorGenFreqChanged();
}

void SinusDetectorModel::setSinusDetectorThreshold(double threshold)
{
    // As a NaN equals nothing, setting one stores and signals it every time, even when a NaN is
    // already shown.
    if (!Differs(threshold, m_shownThreshold))
        return;
    m_shownThreshold = threshold;
    Q_EMIT sinusDetectorThresholdChanged();
}

void SinusDetectorModel::setSinusGendBFS(float dBFs)
{
    if (!Differs(dBFs, m_shownGendBFS))
        return;
    m_shownGendBFS = dBFs;
    Q_EMIT sinusGendBFSChanged();
}

// Copies one received value over the shown one and emits the property's signal if they differ. The
// signal comes as a member pointer, so one body serves all three settings.
template <class Value, class Signal>
void SinusDetectorModel::TakeReceived(Value& shown, const Value& received, Signal signal)
{
    if (!Differs(shown, received))
        return;
    shown = received;
    Q_EMIT(this->*signal)();
}

// Sends all three shown values, edited or not. The received ones stay as they are until
// ApplyCommonConfig takes a report, so a reset before that still returns to the old values.
void SinusDetectorModel::applySinusDetectorCommonConfig()
{
    auto config = std::make_shared<RestApi::SinusDetectorCommonConfig>();
    config->SinusDetectorGenFreq = m_shownGenFreq;
    config->SinusDetectorThreshold = m_shownThreshold;
    config->SinusGendBFS = m_shownGendBFS;
    (void)m_restClient.SetSinusDetectorCommonConfig(std::move(config));
}

void SinusDetectorModel::resetSinusDetectorCommonConfig()
{
    TakeReceived(m_shownGenFreq, m_receivedGenFreq, &SinusDetectorModel::sinusDetectorGenFreqChanged);
    TakeReceived(m_shownThreshold, m_receivedThreshold, &SinusDetectorModel::sinusDetectorThresholdChanged);
    TakeReceived(m_shownGendBFS, m_receivedGendBFS, &SinusDetectorModel::sinusGendBFSChanged);
}

// ---------------------------------------------------------------------------
// The view's operations

int SinusDetectorModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

int SinusDetectorModel::findRowById(const QString& abo_id) const
{
    return FindRow(abo_id);
}

// Asks for a detector by switching the abonent's text log on; Active is not part of the request.
// The row appears only with the server's state report, and an abonent that already has one sends
// nothing.
void SinusDetectorModel::createDetector(const QString& abo_id)
{
    if (FindRow(abo_id) >= 0)
        return;
    SendDetectorChange(abo_id, [](RestApi::AbonentSinDetectorConfig& config) { config.ActiveTextLog = true; });
}

// Needs no row, only a known abonent. The row stays until the server reports the deletion or the
// list is loaded again.
void SinusDetectorModel::deleteDetector(const QString& abo_id)
{
    SendDetectorChange(abo_id, [](RestApi::AbonentSinDetectorConfig& config) { config.DeleteDetector = true; });
}

// Switches the setting behind a clicked cell on or off.
void SinusDetectorModel::activate(const QString& abo_id, int col_role, bool activate)
{
    if (FindRow(abo_id) < 0)
        return;
    // The argument is used as a column number and turned into its role here. Columns other than
    // Enabled and TextLog send nothing.
    const int role = getColumnRole(col_role);
    if (role == static_cast<int>(Role::Enabled))
        SendDetectorChange(abo_id, [activate](RestApi::AbonentSinDetectorConfig& config) { config.Active = activate; });
    else if (role == static_cast<int>(Role::TextLog))
        SendDetectorChange(abo_id,
                           [activate](RestApi::AbonentSinDetectorConfig& config) { config.ActiveTextLog = activate; });
}

// Treats the requested mode as a button pressed on top of the stored one and sends the result.
// Without a row or without detector settings there is no current mode to start from, and nothing
// is sent.
void SinusDetectorModel::setAndResolveGeneratorMode(const QString& abo_id, OrvanelCommon::Ui::ETestMode mode)
{
    if (FindRow(abo_id) < 0)
        return;
    const AbonentEntry* entry = m_dataManager.FindAbonent(abo_id);
    if (entry == nullptr || !entry->data.sinDetectorConfig)
        return;
    const ETestMode resolved = ResolveGeneratorMode(entry->data.sinDetectorConfig->generatorMode, mode);
    SendDetectorChange(abo_id, [resolved](RestApi::AbonentSinDetectorConfig& config)
                       { config.GeneratorMode = WireTestMode(resolved); });
}

// Combines the current mode with the button pressed, Tone and Loop acting as two independent
// switches. From Off, Tone gives Tone, then Loop gives LoopAndTone, then Tone again leaves Loop,
// and a last Loop gives Off.
ETestMode SinusDetectorModel::ResolveGeneratorMode(ETestMode current, ETestMode requested)
{
    // Tested first, so that pressing the active mode switches it off, LoopAndTone included.
    if (requested == current)
        return ETestMode::Off;
    if (current == ETestMode::Off)
        return requested;
    if (requested == ETestMode::Off)
        return ETestMode::Off;
    if ((current == ETestMode::Tone && requested == ETestMode::Loop) ||
        (current == ETestMode::Loop && requested == ETestMode::Tone))
        return ETestMode::LoopAndTone;
    if (current == ETestMode::LoopAndTone && requested == ETestMode::Tone)
        return ETestMode::Loop;
    if (current == ETestMode::LoopAndTone && requested == ETestMode::Loop)
        return ETestMode::Tone;
    // Modes that do not combine end in Off: LoopAndTone requested while Tone is on switches the
    // generator off, and a second request, now from Off, sets it.
    return ETestMode::Off;
}

void SinusDetectorModel::listenAbonent(const QString& abo_id)
{
    // Works as a toggle by abonent id alone: whatever PFL type is set for this abonent, a second
    // call switches it off. Another abonent replaces the current one.
    if (m_dataManager.pflParams()->abonentId() == abo_id)
        m_dataManager.setPflType(QString(), OrvanelCommon::Ui::PflType::Off);
    else
        m_dataManager.setPflType(abo_id, OrvanelCommon::Ui::PflType::Listen);
}

// Announces the Time cells as changed so that views read the running time again. Rows with start
// time 0 are left out because their text stays at zero.
void SinusDetectorModel::updateInWorkTime()
{
    std::vector<int> started;
    {
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            if (m_rows[row].startTimeTotalMs != 0)
                started.push_back(static_cast<int>(row));
    }
    const int column = ColumnOfRole(Role::Time);
    for (const int row : started)
    {
        // The empty role list tells Qt that all roles of the cell may have changed, which covers
        // the display role as well as Role::Time.
        const QModelIndex cell = index(row, column);
        Q_EMIT dataChanged(cell, cell, {});
    }
}

// ---------------------------------------------------------------------------
// Diagnostic mode and the logs

void SinusDetectorModel::onDiagnosticModeChanged()
{
    const bool inMode = m_diagnosticManager.inDiagnosticMode();
    // Stored before the requests below go out, since the handlers of their answers drop everything
    // while the flag is false.
    m_inDiagnosticMode.store(inMode);
    if (inMode)
    {
        // The old logger is let go before the new one starts. If this was its last holder, its
        // destructor joins the worker and closes the files first.
        m_logger.reset();
        m_logger = std::make_shared<SinusDetectorLogger>();
        // Started before the states are requested, so the first list that arrives can already
        // write its statistics lines.
        m_logger->Start();
        (void)m_restClient.GetSinusDetectorCommonConfig();
        (void)m_restClient.GetSinusDetectorAbonentStates();
        m_hourTimer.start();
    }
    else
    {
        m_hourTimer.stop();
        // Stopped explicitly, so the files are closed even if someone else still holds the logger.
        // The rows are not cleared; they stay until the next list replaces them.
        if (m_logger)
            m_logger->Stop();
        m_logger.reset();
    }
}

void SinusDetectorModel::onHourLogFileTimeOut()
{
    if (!m_logger)
        return;
    // Copies the rows whose text log is on under the lock and queues their statistics lines after
    // it.
    std::vector<SinusDetectorAbonentState> logged;
    {
        std::lock_guard<std::mutex> lock(m_rowsMutex);
        for (const SinusDetectorAbonentState& row : m_rows)
            if (TextLogOn(row.abonentId))
                logged.push_back(row);
    }
    for (const SinusDetectorAbonentState& row : logged)
        m_logger->LogStatistic(row);
}

// ---------------------------------------------------------------------------
// Helpers

int SinusDetectorModel::FindRow(const QString& abonentId) const
{
    // A linear search without a lock, so callers may already hold m_rowsMutex. An unknown id or an
    // empty table gives -1.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].abonentId == abonentId)
            return static_cast<int>(row);
    return -1;
}

int SinusDetectorModel::ColumnOfRole(Role role) const
{
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        if (m_columns[column].role == static_cast<int>(role))
            return static_cast<int>(column);
    return -1;
}

// Looks the row up by id at the time of signalling instead of taking a row number, and does
// nothing when the abonent has no row, as when settings change for an abonent without a detector.
void SinusDetectorModel::SignalChangedCells(const QString& abonentId, const QList<Role>& roles)
{
    const int row = FindRow(abonentId);
    if (row < 0)
        return;
    for (const Role role : roles)
    {
        const int column = ColumnOfRole(role);
        // A negative column would make an invalid index, so a role without a column is passed
        // over.
        if (column < 0)
            continue;
        const QModelIndex cell = index(row, column);
        Q_EMIT dataChanged(cell, cell, {});
    }
}

// False also for an unknown abonent and for one without detector settings, so neither gets log
// lines.
bool SinusDetectorModel::TextLogOn(const QString& abonentId) const
{
    const AbonentEntry* entry = m_dataManager.FindAbonent(abonentId);
    return entry != nullptr && entry->data.sinDetectorConfig && entry->data.sinDetectorConfig->activeTextLog;
}

// Sends one change of an abonent's detector settings. The local entry is only read; the new values
// reach it through OnAbonentChanged.
void SinusDetectorModel::SendDetectorChange(const QString& abonentId,
                                            const std::function<void(RestApi::AbonentSinDetectorConfig&)>& fill)
{
    const AbonentEntry* entry = m_dataManager.FindAbonent(abonentId);
    if (entry == nullptr)
        return;
    std::shared_ptr<RestApi::Abonent> request = entry->FillRestAbonent();
    // emplace replaces whatever detector settings the request held with an empty set, so it
    // carries only the fields that fill sets: activating a detector does not send the text log or
    // generator mode along.
    fill(request->sinDetectorConfig.emplace());
    (void)m_restClient.ChangeAbonent(std::move(request));
}
} // namespace OrvAdmin::Ui
