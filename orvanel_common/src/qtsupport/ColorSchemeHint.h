#pragma once
// The QML singleton `ColorSchemeHint`: the application's colour-scheme hint,
// which Qt 6.4 does not offer to QML. The styles read it; the main window's
// theme switch writes it. Nothing on Linux reports a scheme, so it starts
// `Unknown`.
//
// The hint belongs to the application, not to an engine: there is one
// instance for the process, every engine gets that same object and none owns
// it.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace OrvanelCommon::Ui
{
class ColorSchemeHint : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)

public:
    // The values of Qt's colour scheme.
    enum Scheme
    {
        Unknown = 0,
        Light = 1,
        Dark = 2
    };
    Q_ENUM(Scheme)

    ~ColorSchemeHint() override;

    // The process's instance, made on first use.
    static ColorSchemeHint* Application();
    // The QML engine's singleton factory: the process's instance, left in
    // C++ ownership so that no engine deletes it.
    static ColorSchemeHint* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    int colorScheme() const;
    // Stores the value and notifies only when it differs from the stored one.
    void setColorScheme(int scheme);

Q_SIGNALS:
    void colorSchemeChanged();

private:
    ColorSchemeHint();

    int m_colorScheme = Unknown;
};
} // namespace OrvanelCommon::Ui
