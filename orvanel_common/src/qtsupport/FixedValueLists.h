#pragma once
// The fixed value lists of one EnumConvert (the getAll… lists), built with
// the texts of the language in force and built again after the application
// announces a language change: the user switches the language at run time,
// and a list kept in the language of its construction would show the old
// texts beside translated ones.

#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <array>
#include <cstddef>
#include <functional>

namespace OrvanelCommon::Ui
{
class FixedValueLists : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t kCount = 38;
    using Builders = std::array<std::function<QVariantList()>, kCount>;

    // `builders` must outlive the object.
    explicit FixedValueLists(const Builders& builders);
    ~FixedValueLists() override;

    const QVariantList& List(std::size_t list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();

    const Builders& m_builders;
    std::array<QVariantList, kCount> m_lists;
    bool m_stale = false;
};
} // namespace OrvanelCommon::Ui
