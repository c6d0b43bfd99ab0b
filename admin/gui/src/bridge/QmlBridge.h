#pragma once
// The one facade object QML talks to: session, settings, language, server
// state and the outcomes of the requests QML started. It lives on the GUI
// thread.

#include <QtCore/QObject>
#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class QmlBridge : public QObject
{
    Q_OBJECT

public:
    explicit QmlBridge(QObject* parent = nullptr);
    ~QmlBridge() override;

    // "Yes" or "No", translated in the bridge's context; the entries' text
    // roles use the same words without a bridge at hand.
    static QString BoolText(bool value);
    Q_INVOKABLE QString boolToString(bool value) const { return BoolText(value); }

signals:
    // A request QML (or an object acting for it) started has failed; the id
    // is the one the starting call returned.
    void requestFailed(int requestId, QString title, QString detail);
};
} // namespace OrvAdmin::Ui
