#pragma once
// The proxy over one device's abonents table: the base proxy's columns,
// text filter and sorting, keeping abonent rows only and, on request,
// without DECT router handsets and abonents that are not available.
// GUI thread only.

#include "models/BaseSortFilterProxyModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class AbonentEntry;
struct AbonentDectSpecificData;

// The handset data of an abonent of a DECT device; null for any other.
const AbonentDectSpecificData* DectHandsetData(const AbonentEntry& abonent);

class AbonentsSortFilterModel : public OrvAdmin::Ui::BaseSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool excludeDectRouterAbonents READ excludeDectRouterAbonents WRITE setExcludeDectRouterAbonents
                   NOTIFY excludeDectRouterAbonentsChanged)
    Q_PROPERTY(bool excludeUnavailableAbonents READ excludeUnavailableAbonents WRITE setExcludeUnavailableAbonents
                   NOTIFY excludeUnavailableAbonentsChanged)

public:
    explicit AbonentsSortFilterModel(QObject* parent = nullptr);
    ~AbonentsSortFilterModel() override;

    bool excludeDectRouterAbonents() const { return m_excludeDectRouterAbonents; }
    void setExcludeDectRouterAbonents(bool value);
    bool excludeUnavailableAbonents() const { return m_excludeUnavailableAbonents; }
    void setExcludeUnavailableAbonents(bool value);

Q_SIGNALS:
    void excludeDectRouterAbonentsChanged();
    void excludeUnavailableAbonentsChanged();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    void SetFlag(bool& member, bool value, void (AbonentsSortFilterModel::*changed)());

    bool m_excludeDectRouterAbonents = true;
    bool m_excludeUnavailableAbonents = false;
};
} // namespace OrvAdmin::Ui
