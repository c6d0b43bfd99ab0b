#pragma once
// The program's settings identity (organization and application names, INI
// format) with the user-scope files in a temporary folder, for views whose
// stored settings must neither fail for want of an identity nor touch the
// user's own files. The default format goes back to native on destruction.

#include "TestTempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QString>

namespace guitest
{
class TempAppSettings
{
public:
    TempAppSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_dir.Utf8()));
    }
    ~TempAppSettings() { QSettings::setDefaultFormat(QSettings::NativeFormat); }

    TempAppSettings(const TempAppSettings&) = delete;
    TempAppSettings& operator=(const TempAppSettings&) = delete;

    const testsupport::TempDir& Dir() const { return m_dir; }

private:
    testsupport::TempDir m_dir;
};
} // namespace guitest
