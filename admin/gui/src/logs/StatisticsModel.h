#pragma once
// The connection statistics a server's event-log query service answers
// ("/statistics"): one row per intercom connection with its commutation
// type, replication masters, creation and removal, three durations, its
// abonents and whether it is blocked. The statistics view hands each page
// it fetches to `setJsonData`; the model keeps the last page's rows, the
// totals under the table, the choices of three filters (gathered over every
// page of the run) and the usable event-log query services. The rows are
// read and their cells' texts made by ConnectionStatisticsRows. The GUI
// controller makes one for the whole run ("_statistics_model"). GUI thread
// only.

#include "logs/ConnectionStatisticsRows.h"
#include "logs/LogTableSupport.h"
#include "logs/ServiceLogTableModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <cstdint>
#include <optional>
#include <vector>

namespace OrvAdmin::Ui
{
class StatisticsModel : public OrvAdmin::Ui::ServiceLogTableModel
{
    Q_OBJECT
    Q_PROPERTY(int totalConnections READ totalConnections NOTIFY totalConnectionsChanged)
    Q_PROPERTY(int totalConnectionsCreated READ totalConnectionsCreated NOTIFY totalConnectionsCreatedChanged)
    Q_PROPERTY(int totalConnectionsDeleted READ totalConnectionsDeleted NOTIFY totalConnectionsDeletedChanged)
    Q_PROPERTY(QString totalActiveTime READ totalActiveTime NOTIFY totalActiveTimeChanged)
    Q_PROPERTY(QString xlsxFileName READ xlsxFileName NOTIFY xlsxFileNameChanged)
    Q_PROPERTY(QVariantList creationUsers READ creationUsers NOTIFY creationUsersChanged)
    Q_PROPERTY(QVariantList deletionUsers READ deletionUsers NOTIFY deletionUsersChanged)
    Q_PROPERTY(QVariantList abonentsTitles READ abonentsTitles NOTIFY abonentsTitlesChanged)

public:
    explicit StatisticsModel(QObject* parent = nullptr);
    ~StatisticsModel() override;

    int totalConnections() const;
    int totalConnectionsCreated() const;
    int totalConnectionsDeleted() const;
    QString totalActiveTime() const;
    const QString& xlsxFileName() const { return m_xlsxFileName; }
    // The filters' choices over every page loaded in the run.
    QVariantList creationUsers() const;
    QVariantList deletionUsers() const;
    QVariantList abonentsTitles() const;

    // -1 when the text is no JSON object (nothing changes), else the rows
    // now held.
    Q_INVOKABLE int setJsonData(const QString& content);
    Q_INVOKABLE QList<int> getRoles() const;
    // 0 when written, else the first error of the spreadsheet library.
    Q_INVOKABLE int writeXslxFile(const QString& url_file_name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    int RowHeightAt(int row) const override;
    // The durations sort by their seconds: their "h:m:s" texts have as many
    // hour digits as they need, so 100 hours would sort before 99.
    bool SortsByKey(int role) const override;
    std::optional<qint64> SortKeyAt(int row, int role) const override;

    static const QList<int>& getSortDisabledRoles();
    const std::vector<StatisticsRecord>& Records() const { return m_records; }

Q_SIGNALS:
    void columnsFilterChanged();
    void totalConnectionsChanged();
    void totalConnectionsCreatedChanged();
    void totalConnectionsDeletedChanged();
    void totalActiveTimeChanged();
    void xlsxFileNameChanged();
    void creationUsersChanged();
    void deletionUsersChanged();
    void abonentsTitlesChanged();

protected:
    QVariant CellValue(int row, int role) const override;
    bool IsListRole(int role) const override;
    int VisualTypeRole() const override;

private:
    std::vector<StatisticsRecord> m_records;
    QString m_xlsxFileName;
    QSet<QString> m_creationUsers;
    QSet<QString> m_deletionUsers;
    QSet<QString> m_abonentTitles;
};

} // namespace OrvAdmin::Ui
