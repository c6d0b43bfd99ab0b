#pragma once
// The THD+N test of a device that generates the tone itself: the measuring
// abonent's quality meter and its tone go on at once, with no preparation
// and no pause.

#include "diagnostics/ExternalGenThdNTestObject.h"

namespace OrvAdmin::Ui::Diagnostic
{
class SelfGenThdNTestObject : public OrvAdmin::Ui::Diagnostic::ExternalGenThdNTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    SelfGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const TestEntry* entry);
    ~SelfGenThdNTestObject() override;

public Q_SLOTS:
    void onCommonPreparationFinished() override;

protected:
    void CleanUp() override;
};
} // namespace OrvAdmin::Ui::Diagnostic
