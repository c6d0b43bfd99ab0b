#pragma once
// The fixed value lists of one singleton (EnumConvert's getAll… lists,
// EnumTranslator's two lists), built with the texts of the language in force
// and built again after the application announces a language change: the
// user switches the language at run time, and a list kept in the language of
// its construction would show the old texts beside translated ones.

#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <cstddef>
#include <functional>
#include <vector>

namespace OrvanelCommon::Ui
{
class FixedValueLists : public QObject
{
    Q_OBJECT

public:
    using Builders = std::vector<std::function<QVariantList()>>;

    // `builders` must outlive the object.
    explicit FixedValueLists(const Builders& builders);
    ~FixedValueLists() override;

    const QVariantList& List(std::size_t list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();

    const Builders& m_builders;
    std::vector<QVariantList> m_lists;
    bool m_stale = false;
};
} // namespace OrvanelCommon::Ui
