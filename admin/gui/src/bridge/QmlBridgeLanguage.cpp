// The interface language through the bridge.

#include "bridge/QmlBridge.h"

#include "config/AdminConfig.h"
#include "qtsupport/UiEnumTables.h"

namespace OrvAdmin::Ui
{
bool QmlBridge::doSetUiLanguage(OrvanelCommon::Ui::UiLanguage language, bool store)
{
    if (language == m_uiLanguage)
        return false;
    m_uiLanguage = language;
    emit uiLanguageChanged();
    if (store)
        changeStorageSettings(L"QmlBridge::setUiLanguage",
                              [stored = OrvanelCommon::Ui::UiLanguageTable().Find(language)](AdminConfig& config)
                              { config.Language = stored; });
    return true;
}
} // namespace OrvAdmin::Ui
