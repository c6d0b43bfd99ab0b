#include "qtsupport/ColorSchemeHint.h"

#include <QtQml/QJSEngine>

namespace OrvanelCommon::Ui
{
ColorSchemeHint::ColorSchemeHint() = default;

ColorSchemeHint::~ColorSchemeHint() = default;

ColorSchemeHint* ColorSchemeHint::Application()
{
    static ColorSchemeHint instance;
    return &instance;
}

ColorSchemeHint* ColorSchemeHint::create(QQmlEngine*, QJSEngine*)
{
    ColorSchemeHint* instance = Application();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

int ColorSchemeHint::colorScheme() const
{
    return m_colorScheme;
}

void ColorSchemeHint::setColorScheme(int scheme)
{
    if (scheme == m_colorScheme)
        return;
    m_colorScheme = scheme;
    Q_EMIT colorSchemeChanged();
}
} // namespace OrvanelCommon::Ui
