#pragma once
// Tells, once per turn of the event loop, that the application's translators
// changed. Installing or removing a translator sends the application a
// language-change event, and a language switch removes and installs several
// (one per catalogue): what shows texts made in C++ reads them again once,
// after the last, instead of once per catalogue with some still missing.

#include <QtCore/QObject>

class QEvent;

namespace OrvanelCommon::Ui
{
class LanguageChangeWatch : public QObject
{
    Q_OBJECT

public:
    // Watches the application that exists at construction (none: never
    // tells), when made on its thread.
    explicit LanguageChangeWatch(QObject* parent = nullptr);
    ~LanguageChangeWatch() override;

Q_SIGNALS:
    void languageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pending = false;
};
} // namespace OrvanelCommon::Ui
