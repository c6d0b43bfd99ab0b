#pragma once
// The servers' system log as an event-log query service answers it
// ("/system_logs"): one row per log line of server A or B with its time,
// thread, message and level. The view shows it in one table per server,
// each through a `SystemLogSortModel` filtering on server and level;
// `setJsonData` replaces the rows and `addJsonData` appends the lines a
// later pull brings. A page that the service cropped says so in a message,
// which goes to the administrator's error list as a warning. The lines are
// read and their cells' texts made by SystemLogRows. The GUI controller
// makes one for the whole run ("_system_log_model"). GUI thread only.

#include "logs/LogTableModel.h"
#include "logs/SystemLogRows.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <cstdint>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace OrvAdmin::Ui
{
class IQmlBridgeCalls;

class SystemLogModel : public OrvAdmin::Ui::LogTableModel
{
    Q_OBJECT
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)

public:
    // `bridge` (may be null) takes the warnings and outlives the model.
    explicit SystemLogModel(IQmlBridgeCalls* bridge, QObject* parent = nullptr);
    ~SystemLogModel() override;

    int loadedCount() const { return rowCount(); }

    // -1 when the text is no JSON object (nothing changes), else the rows
    // now held.
    Q_INVOKABLE int setJsonData(const QString& content);
    // Appends the page's rows, less those already held (a line of the same
    // server with the same non-zero id): a pull that starts again at the
    // second of the last line brings that second's lines again.
    Q_INVOKABLE int addJsonData(const QString& content);
    // The last row's time in UTC ("yyyy-MM-dd hh:mm:ss"); empty without rows.
    Q_INVOKABLE QString getLastRefreshedTimestamp() const;
    Q_INVOKABLE int writeXslxFile(const QString& url_file_name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;

    static const QList<int>& getSortDisabledRoles();
    const std::vector<SystemLogRecord>& Records() const { return m_records; }

Q_SIGNALS:
    void loadedCountChanged();

protected:
    QVariant CellValue(int row, int role) const override;
    int VisualTypeRole() const override;

private:
    void Report(const std::vector<SystemLogMessage>& messages) const;
    // False for a row of a server and non-zero id already held; holds it.
    bool Hold(const SystemLogRecord& record);

    IQmlBridgeCalls* m_bridge;
    std::vector<SystemLogRecord> m_records;
    std::vector<SystemLogMessage> m_messages;
    std::set<std::pair<int, std::uint64_t>> m_heldIds;
};
} // namespace OrvAdmin::Ui
