/*
 * Turns the executable's location and the saved INI values into process-wide Qt state, and
 * supplies the window icon and usage text. The folder from ChooseSettingsFolder is meant for
 * ApplyStartupSettings, which makes it the base of later default-constructed QSettings.
 * ApplyStartupSettings has to run before the application object, which reads QT_SCALE_FACTOR when
 * created, and before the first QQuickWindow, which fixes the graphics interface. SetWindowIcon
 * needs the application object, because it draws a pixmap.
 */
#include "StartupSettings.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "core/PathUtils.h"
#include "qtsupport/QtText.h"

namespace OrvAdmin
{
QString ChooseSettingsFolder(const QString& executableFolder, const QString& executablePath,
                             const std::function<bool(const QString&)>& isWritable)
{
    if (isWritable(executableFolder))
        return executableFolder;
    const QByteArray digest =
        QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Md5).toHex();
    // AppConfigLocation is built from the application's names, so they must be set before this
    // call or the folder changes.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
                           QString::fromLatin1(digest);
    // A folder that cannot be made leaves the defaults to start with.
    (void)QDir().mkpath(folder);
    return folder;
}

QString ExecutablePath()
{
    return QtCommon::ToQString(GetModulePath(true, true));
}

QString ExecutableFolder()
{
    return QtCommon::ToQString(GetParentPath(GetModulePath(true, true)));
}

void ApplyStartupSettings(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Takes its location and format from the two static calls above, so it must be constructed
    // after them.
    QSettings settings;
    settings.beginGroup(QStringLiteral("General_settings"));
    // Inside the group, keys come back without the "General_settings/" prefix, so the bare names
    // below match.
    const QStringList keys = settings.allKeys();

    if (keys.contains(QStringLiteral("appScale")))
    {
        bool ok = false;
        const double scale = settings.value(QStringLiteral("appScale")).toDouble(&ok);
        // A saved 1.0 leaves any QT_SCALE_FACTOR from the environment in force, while 1.25
        // replaces it with "1.250000".
        if (ok && std::fabs(scale - 1.0) > FLT_EPSILON)
        {
            char text[64];
            std::snprintf(text, sizeof text, "%f", scale);
            qputenv("QT_SCALE_FACTOR", QByteArray(text));
        }
    }
    if (keys.contains(QStringLiteral("graphicsAPI")))
    {
        bool ok = false;
        const int api = settings.value(QStringLiteral("graphicsAPI")).toInt(&ok);
        if (ok)
        {
            switch (api)
            {
            case 0: // the toolkit's default
            case 3: // Direct3D 11 and 12: no backend on this platform
            case 4:
                break;
            case 1:
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
                break;
            case 2:
                QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
                break;
            // Negative numbers and those from 5 up end here.
            default:
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Unknown);
                break;
            }
        }
    }
    settings.endGroup();
}

bool SetWindowIcon()
{
    // A missing picture or reader gives a null icon, or an icon that draws
    // nothing: both are told apart from a good one by drawing it.
    const QIcon icon(QString::fromLatin1(kWindowIconResource));
    if (icon.isNull() || icon.pixmap(QSize(32, 32)).isNull())
        return false;
    QGuiApplication::setWindowIcon(icon);
    return true;
}

// "/opt/app/tool" has its last slash at index 8, so nine characters go and "tool" remains. A name
// ending in a slash leaves nothing and falls back to `builtName`. The result is a copy,
// independent of both arguments' lifetimes.
std::string ProgramName(const char* argv0, std::string_view builtName)
{
    std::string_view name = argv0 != nullptr ? std::string_view(argv0) : std::string_view();
    const size_t slash = name.rfind('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return std::string(name.empty() ? builtName : name);
}

std::string UsageText(std::string_view programName)
{
    return "Usage: " + std::string(programName) +
           " [OPTIONS]...\n"
           "Allowed options:\n"
           "    -h, --help\n"
           "        print this message and exit\n"
           "    --verbose\n"
           "        print diagnostic messages to console\n"
           "    --version\n"
           "        print version info and exit\n";
}
} // namespace OrvAdmin
