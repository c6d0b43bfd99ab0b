// The interface language through the bridge: the translators it installs,
// the locale QML formats with, and the texts and name conversions QML asks
// for (enumerations, roles, versions, the licence notice).

#include "bridge/QmlBridge.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibraryInfo>
#include <QtCore/QMetaEnum>
#include <QtCore/QTextStream>
#include <QtCore/QTranslator>

#include "config/AdminConfig.h"
#include "entries/RoleNames.h"
#include "json/DeviceType.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// The module catalogues, each embedded as "<folder><language>.qm".
constexpr const char* kAdminTranslations = ":/orvanel/admin/translations/";
constexpr const char* kCommonTranslations = ":/orvanel/common/translations/";
constexpr const char* kCommonGuiTranslations = ":/qt_common_gui/translations/";

constexpr const char* kLicenceNotice = ":/qt/qml/qt_common_gui/qml/resources/third-party-licenses/LGPL-3.0.txt";

// Takes the translator out of the application (creating it first) and
// loads `file` into it: true when it loaded.
bool Reload(std::unique_ptr<QTranslator>& translator, const QString& file, const QString& folder = QString())
{
    if (!translator)
        translator = std::make_unique<QTranslator>();
    QCoreApplication::removeTranslator(translator.get());
    return translator->load(file, folder);
}

void Install(QTranslator& translator)
{
    // Without an application there is nothing to install into; the texts
    // then stay untranslated.
    (void)QCoreApplication::installTranslator(&translator);
}
} // namespace

bool QmlBridge::doSetUiLanguage(UiE::UiLanguage language, bool store)
{
    if (language == m_uiLanguage)
        return false;
    const bool translate = language != UiE::UiLanguage::en_US;
    const QString name = QString::fromLatin1(QMetaEnum::fromType<UiE::UiLanguage>().valueToKey(static_cast<int>(language)));

    const std::pair<std::unique_ptr<QTranslator>*, const char*> modules[] = {
        {&m_adminTranslator, kAdminTranslations},
        {&m_commonTranslator, kCommonTranslations},
        {&m_commonGuiTranslator, kCommonGuiTranslations},
    };
    for (const auto& [translator, folder] : modules)
    {
        const QString file = QString::fromLatin1(folder) + name;
        if (!translate)
            (void)Reload(*translator, QString()); // only taken out: English is the source language
        else if (Reload(*translator, file))
            Install(**translator);
        else
            logError(QStringLiteral("Failed to load translation: ") + file, ErrorType::Warning);
    }
    // The framework's own texts: beside the program when it brings them,
    // otherwise where the framework is installed. A missing one is silent.
    if (translate)
    {
        const QString file = QStringLiteral("qt_") + name;
        const QString local = QDir::currentPath() + QStringLiteral("/translations");
        if (Reload(m_frameworkTranslator, file, local) ||
            Reload(m_frameworkTranslator, file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Install(*m_frameworkTranslator);
    }
    else
    {
        (void)Reload(m_frameworkTranslator, QString());
    }

    m_uiLanguage = language;
    Q_EMIT uiLanguageChanged();
    Q_EMIT localeChanged();
    if (store)
        changeStorageSettings(L"QmlBridge::setUiLanguage",
                              [stored = UiE::UiLanguageTable().Find(language)](AdminConfig& config)
                              { config.Language = stored; });
    return true;
}

QString QmlBridge::locale() const
{
    return m_uiLanguage == UiE::UiLanguage::ru_RU ? QStringLiteral("ru_RU") : QStringLiteral("en_DE");
}

QString QmlBridge::qtVersionDetails() const
{
    // The version the program was built with, and the one it runs with.
    return QCoreApplication::translate("QmlBridge", "compiled against: %1, run-time: %2")
        .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}

QString QmlBridge::roleToStr(int role) const
{
    return RoleToName(role);
}

int QmlBridge::strToRole(const QString& str) const
{
    return RoleFromName(str);
}

QString QmlBridge::deviceTypeToStr(UiE::DeviceType dev_type) const
{
    return QtCommon::ToQString(OrvanelCommon::DeviceTypeToStr(UiE::DeviceTypeTable().Find(dev_type)));
}

UiE::DeviceType QmlBridge::strToDeviceType(const QString& str) const
{
    return UiE::DeviceTypeTable().Convert(OrvanelCommon::StrToDeviceType(QtCommon::ToStdWString(str)));
}

QString QmlBridge::ReadLicenceNotice()
{
    QFile file(QString::fromLatin1(kLicenceNotice));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString text;
    QTextStream lines(&file);
    QString line;
    while (lines.readLineInto(&line))
        text += line + QLatin1Char('\n');
    return text;
}
} // namespace OrvAdmin::Ui
