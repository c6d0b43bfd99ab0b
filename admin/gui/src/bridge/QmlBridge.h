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

signals:
    // A request QML (or an object acting for it) started has failed; the id
    // is the one the starting call returned.
    void requestFailed(int requestId, QString title, QString detail);
};
} // namespace OrvAdmin::Ui
