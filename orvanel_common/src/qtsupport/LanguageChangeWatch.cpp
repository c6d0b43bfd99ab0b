#include "qtsupport/LanguageChangeWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>

namespace OrvanelCommon::Ui
{
LanguageChangeWatch::LanguageChangeWatch(QObject* parent) : QObject(parent)
{
    // An event filter works only on the thread of the object it watches.
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == thread())
        app->installEventFilter(this);
}

LanguageChangeWatch::~LanguageChangeWatch() = default;

bool LanguageChangeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance() && !m_pending)
    {
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this]
            {
                m_pending = false;
                Q_EMIT languageChanged();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
} // namespace OrvanelCommon::Ui
