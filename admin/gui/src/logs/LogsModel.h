#pragma once
// The intercom event log a server's event-log query service answers
// ("/logs"): one row per logged event with its time, the abonent and
// connection it concerns, the abonent's connection buttons, the variable
// that changed and its new value, the author and the partner name. The log
// view hands each page it fetches to `setJsonData`; the model keeps the
// last page's rows, the choices of the abonent and connection filters
// (gathered over every page of the run), the slots per page of the panel
// types for the slot filter, and the usable event-log query services. The
// rows are read and their cells' texts made by EventLogRows. The GUI
// controller makes one for the whole run ("_logs_model"). GUI thread only.

#include "logs/EventLogRows.h"
#include "logs/LogTableSupport.h"
#include "logs/ServiceLogTableModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
class LogsModel : public OrvAdmin::Ui::ServiceLogTableModel
{
    Q_OBJECT
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)
    Q_PROPERTY(QVariantList slotsPerPage READ slotsPerPage CONSTANT)
    Q_PROPERTY(QVariantList abonentsTitles READ abonentsTitles NOTIFY abonentsTitlesChanged)
    Q_PROPERTY(QVariantList connectionsTitles READ connectionsTitles NOTIFY connectionsTitlesChanged)

public:
    explicit LogsModel(QObject* parent = nullptr);
    ~LogsModel() override;

    int loadedCount() const { return rowCount(); }
    // {"type": device type text, "number": slots per page} per panel type.
    QVariantList slotsPerPage() const;
    // The filters' choices over every page loaded in the run.
    QVariantList abonentsTitles() const;
    QVariantList connectionsTitles() const;

    Q_INVOKABLE int setJsonData(const QString& content);
    Q_INVOKABLE QList<int> getRoles() const;
    Q_INVOKABLE int writeXslxFile(const QString& url_file_name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    int RowHeightAt(int row) const override;
    // The time sorts by its instant (seconds since the epoch): the order of
    // its local texts, save the hour a change to winter time repeats, where
    // the instant keeps the events in the order they happened.
    bool SortsByKey(int role) const override;
    std::optional<qint64> SortKeyAt(int row, int role) const override;

    static const QList<int>& getSortDisabledRoles();
    const std::vector<EventLogRecord>& Records() const { return m_records; }

    // The texts of an abonent's buttons ("Page p, button b", or its free
    // slot's page and type); empty for an invisible free slot.
    static QStringList SlotTexts(const EventLogSlot& slot, OrvanelCommon::Ui::DeviceType deviceType);

Q_SIGNALS:
    void loadedCountChanged();
    void abonentsTitlesChanged();
    void connectionsTitlesChanged();

protected:
    QVariant CellValue(int row, int role) const override;
    bool IsListRole(int role) const override;
    int VisualTypeRole() const override;
    // Nine columns, the event id's last: the eight shown and one no view
    // shows (a proxy's columns must be the model's own); `getColumnRole`
    // gives the event id's role for column 8.
    int RoleOfColumn(int column) const override;

private:
    std::vector<EventLogRecord> m_records;
    QSet<QString> m_abonentTitles;
    QSet<QString> m_connectionTitles;
};

} // namespace OrvAdmin::Ui
