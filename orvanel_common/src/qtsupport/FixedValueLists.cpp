#include "qtsupport/FixedValueLists.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace OrvanelCommon::Ui
{
FixedValueLists::FixedValueLists(const Builders& builders) : m_builders(builders), m_lists(builders.size())
{
    Build();
    // Installing or removing a translator sends the application itself a
    // language-change event.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

FixedValueLists::~FixedValueLists() = default;

const QVariantList& FixedValueLists::List(std::size_t list)
{
    if (m_stale)
        Build();
    return m_lists.at(list);
}

bool FixedValueLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        m_stale = true;
    return QObject::eventFilter(watched, event);
}

void FixedValueLists::Build()
{
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        m_lists[i] = m_builders[i]();
    m_stale = false;
}
} // namespace OrvanelCommon::Ui
