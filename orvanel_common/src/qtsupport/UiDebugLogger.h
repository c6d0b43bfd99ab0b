#pragma once
// The debug-log page's view model: the log lines in a list model with a
// case-insensitive fixed-string filter over it, clipboard copies, the debug
// log's stream identifiers, and the two keys of the debug log's settings file
// the page edits ("LoggingLevel", "LogStates"). Settings changes take effect
// at the next start; the running debug log is not touched. Lives on the GUI
// thread; lines from other threads reach it queued, in batches.

#include "qtsupport/UiDebugLogSniffer.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace JSON
{
class Value;
}

namespace QtCommon
{
class UiDebugLogger : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the QML bridge")
    Q_PROPERTY(QAbstractItemModel* debugLogFilterModel READ debugLogFilterModel CONSTANT)
    Q_PROPERTY(QString debugLogFilterString READ debugLogFilterString WRITE setDebugLogFilterString NOTIFY
                   debugLogFilterStringChanged)

public:
    // The list never grows beyond this many lines; the oldest go first.
    static constexpr int kMaxRows = 10000;

    UiDebugLogger();
    ~UiDebugLogger() override;

    // Takes the sniffer over (a previous one is deleted), shows the records
    // it buffered and has it forward every later record to this model.
    void init(std::unique_ptr<UiDebugLogSniffer> sniffer);

    QAbstractItemModel* debugLogFilterModel() const;
    QString debugLogFilterString() const { return m_filterString; }

    Q_INVOKABLE void clearDebugLogRecords();
    Q_INVOKABLE bool canEditDebugLogSettings() const;
    Q_INVOKABLE QVariantList getDebugLogStates() const { return m_logStates; }
    // Both setters store the value and rewrite their key of the settings file
    // (through a sibling file renamed over it); true when the file holds the
    // new value, false when it could not be written or cannot be edited.
    Q_INVOKABLE bool setDebugLogStates(const QVariantList& states);
    Q_INVOKABLE int getDebugLogLevel() const { return m_logLevel; }
    Q_INVOKABLE bool setDebugLogLevel(int level);
    Q_INVOKABLE void copyDebugAllLogRecordsToClipboard();
    // Rows `from` to `to` of the filtered list, clipped to its rows.
    Q_INVOKABLE void copyDebugLogRecordsToClipboard(int from, int to);
    Q_INVOKABLE QStringList getAllDebugLogStreamIds() const;

public Q_SLOTS:
    void setDebugLogFilterString(const QString& filterString);

Q_SIGNALS:
    void debugLogFilterStringChanged();

private:
    void QueueLine(QString line);
    // Takes the lines gathered for the GUI thread; called queued, by name.
    Q_INVOKABLE void AppendPendingLines();
    void AppendLines(QStringList lines);
    bool WriteSettings();

    std::unique_ptr<UiDebugLogSniffer> m_sniffer;
    QStringListModel m_recordModel;
    QSortFilterProxyModel m_filterModel;
    QString m_filterString;
    std::wstring m_settingsPath;
    int m_logLevel = 2;
    QVariantList m_logStates;
    std::unique_ptr<JSON::Value> m_settings;

    // Lines formatted on the logging threads, waiting for the GUI thread.
    std::mutex m_pendingLock;
    QStringList m_pending;
};
} // namespace QtCommon
