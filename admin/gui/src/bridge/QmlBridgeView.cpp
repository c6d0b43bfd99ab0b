// Keyboard and view helpers of the bridge: key codes of a Russian layout,
// key texts, Space for push-to-talk, Caps Lock, the keyboard language, a
// JavaScript timer, default column widths and the working folder.

#include "bridge/QmlBridge.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>

#include "brain/AdminBrain.h"
#include "controller/IKeyboardLanguageSource.h"
#include "core/Environment.h"
#include "core/IEnvironment.h"
#include "qtsupport/DesktopHelpers.h"
#include "qtsupport/QtText.h"

namespace OrvAdmin::Ui
{
namespace
{
constexpr int kFirstCyrillicCapital = 0x410;
constexpr int kLastCyrillicCapital = 0x42F;

// Each Cyrillic capital's key code to the Latin key at the same place of the
// US layout under the Russian one.
const QHash<int, int>& CyrillicToLatin()
{
    static const QHash<int, int> kTable = {
        {0x410, 0x46}, {0x411, 0x2C}, {0x412, 0x44}, {0x413, 0x55}, {0x414, 0x4C}, {0x415, 0x54}, {0x416, 0x3B},
        {0x417, 0x50}, {0x418, 0x42}, {0x419, 0x51}, {0x41A, 0x52}, {0x41B, 0x4B}, {0x41C, 0x56}, {0x41D, 0x59},
        {0x41E, 0x4A}, {0x41F, 0x47}, {0x420, 0x48}, {0x421, 0x43}, {0x422, 0x4E}, {0x423, 0x45}, {0x424, 0x41},
        {0x425, 0x5B}, {0x426, 0x57}, {0x427, 0x58}, {0x428, 0x49}, {0x429, 0x4F}, {0x42A, 0x5D}, {0x42B, 0x53},
        {0x42C, 0x4D}, {0x42D, 0x27}, {0x42E, 0x2E}, {0x42F, 0x5A},
    };
    return kTable;
}

QString PortableText(int keys)
{
    return QKeySequence(keys).toString(QKeySequence::PortableText);
}

// The keyboard's state as the GUI controller tells it; null without one.
const IKeyboardLanguageSource* KeyboardOf(const AdminBrain& brain)
{
    return dynamic_cast<const IKeyboardLanguageSource*>(brain.GetGuiController());
}
} // namespace

void QmlBridge::setInterceptSpace(bool intercept)
{
    if (intercept == m_interceptSpace)
        return;
    m_interceptSpace = intercept;
    Q_EMIT interceptSpaceChanged();
}

int QmlBridge::convertFromRussianKey(int key) const
{
    if (key < kFirstCyrillicCapital || key > kLastCyrillicCapital)
        return key;
    return CyrillicToLatin().value(key, 0);
}

bool QmlBridge::isKeyUnknown(int key) const
{
    return (key >= Qt::Key_Shift && key <= Qt::Key_Alt) || key == Qt::Key_unknown;
}

QString QmlBridge::keyToString(int key, int modifiers) const
{
    const int latin = convertFromRussianKey(key);
    if (!isKeyUnknown(latin))
        return PortableText(modifiers | latin);
    // A modifier alone: its name with an open end, "Ctrl+...".
    return PortableText(modifiers | Qt::Key_Underscore).replace(QLatin1Char('_'), QStringLiteral("..."));
}

bool QmlBridge::checkCapsLock() const
{
    const IKeyboardLanguageSource* source = KeyboardOf(m_brain);
    return source ? source->IsCapsLockOn() : QtCommon::IsCapsLockOn();
}

QString QmlBridge::getCurrentKeyboardLanguage() const
{
    const IKeyboardLanguageSource* source = KeyboardOf(m_brain);
    return source ? source->GetCurrentKeyboardLanguage() : QString();
}

bool QmlBridge::eventFilter(QObject* watched, QEvent* event)
{
    // Only the space key is ever taken, and only while asked to: every
    // other event passes without being looked at.
    if (!watched || !event || !m_interceptSpace)
        return false;
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (m_interceptSpace && key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
    {
        // Held down, the key repeats: only its first press and its release
        // count.
        if (static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress)
            Q_EMIT spacePressed();
        else
            Q_EMIT spaceReleased();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QmlBridge::singleShot(int msec, const QJSValue& callback)
{
    // The copy lives in the timer's function, which goes after the call or
    // with the bridge.
    QTimer::singleShot(msec, this, [callback]() mutable {
        if (callback.isCallable())
            (void)callback.call();
    });
}

QVariantMap QmlBridge::getDefaultTableTextWidths() const
{
    // Role number to width in average character widths.
    return QVariantMap{
        {QStringLiteral("278"), 10}, {QStringLiteral("287"), 11}, {QStringLiteral("276"), 14},
        {QStringLiteral("302"), 15}, {QStringLiteral("325"), 17}, {QStringLiteral("330"), 17},
        {QStringLiteral("277"), 20},
    };
}

QUrl QmlBridge::getApplicationWorkingPath() const
{
    EnvironmentRef environment;
    return QUrl::fromLocalFile(QtCommon::ToQString(GetEnvironment()->GetBaseFolder()));
}
} // namespace OrvAdmin::Ui
