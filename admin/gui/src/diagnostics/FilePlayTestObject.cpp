#include "diagnostics/FilePlayTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
FilePlayTestObject::FilePlayTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                       const TestEntry* entry)
    : CommonTestObject(manager, std::move(deviceId), type, entry)
{
}

FilePlayTestObject::~FilePlayTestObject()
{
    if (state() == ETestState::InProgress && UndoesSetUpOnDestruction())
        FilePlayTestObject::setTestState(ETestState::NotStarted, true);
}

void FilePlayTestObject::TakeOverRunOf(CommonTestObject& from)
{
    m_currentFile = std::exchange(static_cast<FilePlayTestObject&>(from).m_currentFile, QString());
}

void FilePlayTestObject::playFile(const QString& file_name)
{
    Manager().startNewTest(DeviceId(), type());
    if (state() == ETestState::InProgress && file_name == m_currentFile)
        return stopTest(ETestState::NotStarted);
    if (!file_name.isEmpty() && state() != ETestState::InProgress)
        CommonTestObject::setTestState(ETestState::InProgress, true);
    m_currentFile = file_name;
    Manager().PlayFileOnDevice(DeviceId(), file_name);
}

void FilePlayTestObject::setTestState(ETestState state, bool storage_write)
{
    CommonTestObject::setTestState(state, storage_write);
    if (storage_write)
        ClearFile();
}

void FilePlayTestObject::stopTest(ETestState test_state)
{
    if (state() == ETestState::InProgress)
        FilePlayTestObject::setTestState(test_state, true);
}

void FilePlayTestObject::ClearFile()
{
    m_currentFile.clear();
    Manager().PlayFileOnDevice(DeviceId(), QString());
    (void)Manager().SetDeviceInDiagnostics(DeviceId(), false); // the device's row shows the outcome
    Q_EMIT fileCleared();
}
} // namespace OrvAdmin::Ui::Diagnostic
