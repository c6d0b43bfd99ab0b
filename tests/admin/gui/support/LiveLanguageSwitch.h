#pragma once
// The interface language switched while a view is shown, in the program's
// order: the bridge installs the catalogues, the engine's `Qt.uiLanguage`
// follows, then the engine retranslates. Back in English when it goes, so
// that the tests after it start in the source language.

#include "bridge/QmlBridge.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>

namespace guitest
{
class LiveLanguageSwitch
{
public:
    LiveLanguageSwitch(OrvAdmin::Ui::QmlBridge& bridge, QQmlEngine& engine) : m_bridge(bridge), m_engine(engine) {}
    ~LiveLanguageSwitch() { To(OrvanelCommon::Ui::UiLanguage::en_US); }

    LiveLanguageSwitch(const LiveLanguageSwitch&) = delete;
    LiveLanguageSwitch& operator=(const LiveLanguageSwitch&) = delete;

    void To(OrvanelCommon::Ui::UiLanguage language)
    {
        m_bridge.setUiLanguage(language);
        m_engine.setUiLanguage(QString::fromLatin1(
            QMetaEnum::fromType<OrvanelCommon::Ui::UiLanguage>().valueToKey(static_cast<int>(language))));
        m_engine.retranslate();
    }

private:
    OrvAdmin::Ui::QmlBridge& m_bridge;
    QQmlEngine& m_engine;
};
} // namespace guitest
