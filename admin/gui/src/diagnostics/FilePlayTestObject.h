#pragma once
// The loudspeaker test: the device's playing abonent plays a file the
// server offers and the administrator judges by ear. Playing the same file
// again stops the test; another file takes its place.

#include "diagnostics/CommonTestObject.h"

namespace OrvAdmin::Ui::Diagnostic
{
class FilePlayTestObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    FilePlayTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const TestEntry* entry);
    // A playing test goes back to NotStarted and stops playing.
    ~FilePlayTestObject() override;

    const QString& CurrentFile() const { return m_currentFile; }

    // A stored verdict also stops playing and takes the device out of
    // diagnostics.
    void setTestState(ETestState state, bool storage_write = true) override;
    // A playing test takes `test_state` and stops playing.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

    // Plays `file_name` (an empty name stops playing); the file that plays
    // already ends the test.
    Q_INVOKABLE void playFile(const QString& file_name);

Q_SIGNALS:
    void fileCleared();

protected:
    // The playing file goes along.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    void ClearFile();

    QString m_currentFile;
};
} // namespace OrvAdmin::Ui::Diagnostic
