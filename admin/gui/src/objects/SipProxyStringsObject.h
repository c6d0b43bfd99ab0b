#pragma once
// A plain list of texts of a SIP proxy abonent (its assist abonent ids, its
// proxies) as the property panel edits it: a list in the owner's edit
// buffer, shown to QML as one map per text ("value"). Every edit emits
// `setModified(true)`, which the owner connects to its own flag.

#include "objects/SipListEdit.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace OrvAdmin::Ui
{
class SipProxyStringsObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList sipValues READ sipValues WRITE setSipValues NOTIFY sipValuesChanged)
    Q_PROPERTY(bool withDefault READ withDefault CONSTANT)

public:
    using List = QStringList;
    // The lists, looked up through the owner on every access: `edit` in its
    // edit buffer, `stored` in its entry; null where the owner no longer has
    // them (a missing stored list reads as empty, a missing edit list leaves
    // nothing to edit).
    using EditSource = detail::SipListSources<List>::EditSource;
    using StoredSource = detail::SipListSources<List>::StoredSource;

    // Shows the edit list at once.
    SipProxyStringsObject(EditSource edit, StoredSource stored, QObject* parent = nullptr);

    QVariantList sipValues() const { return m_sipValues; }
    // A plain list has no default item.
    bool withDefault() const { return false; }

    void resetSipValues();
    void rebuildSipValues();
    // Drops the empty texts; whether the edit list now differs from the
    // stored one.
    bool removeEmptySipValues();

    Q_INVOKABLE void addSipValue();
    Q_INVOKABLE void deleteSipValue(int index);
    // Stores the text without showing it again: the edited row keeps its
    // own text.
    Q_INVOKABLE void setSipValue(const QString& text, int index);

Q_SIGNALS:
    void sipValuesChanged();
    void setModified(bool modified);

public Q_SLOTS:
    // A whole list from QML: maps without "value" are skipped.
    void setSipValues(const QVariantList& values);

private:
    // Shows the edited list and reports the edit.
    void ShowEdited();

    QVariantList m_sipValues;
    detail::SipListSources<List> m_lists;
};
} // namespace OrvAdmin::Ui
