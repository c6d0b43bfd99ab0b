#pragma once
// The audit records a server's event-log query service answers
// ("/audit_logs"): one row per audited action of a user (sign-in and
// sign-out, users created, deleted, renamed, their roles and passwords
// changed, an abonent's database logging switched, a device logging in
// with an id in use), with its time, the acting user, a description the
// model builds from the record, and the server's reason. The audit view
// hands each page to `setJsonData`. The records are read and their cells'
// texts made by AuditRows. The GUI controller makes one for the whole run
// ("_audit_model"). GUI thread only.

#include "logs/AuditRows.h"
#include "logs/LogTableSupport.h"
#include "logs/RowAccessLogTableModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
class AuditModel : public OrvAdmin::Ui::RowAccessLogTableModel
{
    Q_OBJECT
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)

public:
    explicit AuditModel(QObject* parent = nullptr);
    ~AuditModel() override;

    int loadedCount() const { return rowCount(); }

    Q_INVOKABLE int setJsonData(const QString& content);
    Q_INVOKABLE int writeXslxFile(const QString& url_file_name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The same for every row.
    int RowHeightAt(int row) const override;

    static const QList<int>& getSortDisabledRoles();
    const std::vector<AuditRecord>& Records() const { return m_records; }
    // The description the Description column shows.
    static QString DescriptionOf(const AuditRecord& record);

Q_SIGNALS:
    void loadedCountChanged();

protected:
    QVariant CellValue(int row, int role) const override;
    bool IsListRole(int role) const override;
    int VisualTypeRole() const override;
    // Every cell is drawn as text, the details too.
    int VisualTypeOf(int columnRole) const override;

private:
    std::vector<AuditRecord> m_records;
};

} // namespace OrvAdmin::Ui
