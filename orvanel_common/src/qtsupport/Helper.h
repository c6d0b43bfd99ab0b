#pragma once
// The QML singleton `Helper`: the product name in the user's language and
// whether the partner edition is built.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace OrvanelCommon::Ui
{
class Helper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Helper(QObject* parent = nullptr);

    // Translated at every call, so they follow the installed translator.
    Q_INVOKABLE QString productName() const;
    Q_INVOKABLE QString ProductName() const;
    Q_INVOKABLE bool isKestrona() const;
};
} // namespace OrvanelCommon::Ui
