#include "qtsupport/DesktopHelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSysInfo>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QHostInfo>

namespace QtCommon
{
bool IsCapsLockOn()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.isEmpty() || platform == u"offscreen" || platform == u"minimal")
        return false;
    // The kernel exposes each keyboard's Caps Lock indicator as a LED
    // ("input<N>::capslock"); it is lit while Caps Lock is toggled on.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList({QStringLiteral("*::capslock")}, QDir::Dirs | QDir::System);
    for (const QString& name : names)
    {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        if (brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

QString GetClientIdentityHash()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QString text = QHostInfo::localHostName() + u'_' + QString::fromUtf8(QSysInfo::machineUniqueId()) + u'_' +
                         user + u'_' + QCoreApplication::applicationFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace QtCommon
