#pragma once
// The pieces the edit-protocol tests share: an editor over the recording
// REST client, and two small editable objects over an abonent and a device
// entry that follow the protocol the way the full object classes do, with a
// few properties of each kind (text, gain, flag).

#include "../entries/EntryHarness.h"

#include "RecordingRequestClient.h"
#include "TestTempDir.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "editor/UiDataEditor.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "objects/IAbonentEdits.h"
#include "objects/IDeviceEdits.h"
#include "objects/OrvEditableObject.h"
#include "objects/PropertySetter.h"
#include "qtsupport/QtText.h"

#include <QtCore/QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace edittest
{
using namespace OrvAdmin::Ui;
using entrytest::AddAbonent;
using entrytest::MakeDevice;
namespace UiEnums = OrvanelCommon::Ui;

// The data manager's part reduced to what the objects reach: the recording
// client, a bridge and the test-mode record.
class TestEditor final : public UiDataEditor
{
public:
    RestApi::testdouble::RecordingRequestClient client;

private:
    // The bridge stands on a brain that is never started: the objects only
    // follow its request outcomes.
    testsupport::TempDir m_brainFolder;
    OrvAdmin::AdminBrain m_brain{BrainParams(m_brainFolder), [](Sync::IEventSender&) { return nullptr; }};

    static Core::BaseBrainParams BrainParams(const testsupport::TempDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.Wide();
        return params;
    }

public:
    QmlBridge bridge{m_brain};
    std::map<QString, int> testModes;
    // The device custom attributes, in value order; none unless a test sets
    // them (the definitions live in the test).
    CustomAttributeList deviceCustomAttributes;

    // Records each call and, unless refused, stores the flag into the slot
    // as the data manager does.
    void SetSlotCollapsed(SlotEntry& slot, bool collapsed) override
    {
        collapsedSlots.emplace_back(slot.GetId(), collapsed);
        if (!refuseSlotCollapse)
            slot.collapsed = collapsed;
    }
    std::vector<std::pair<QString, bool>> collapsedSlots;
    bool refuseSlotCollapse = false;
    int RemoveConnectionMember(const IcomAbonentEntry&) override { return -1; }
    const CustomAttributeList& GetDeviceValueCustomAttributes() const override { return deviceCustomAttributes; }
    const CustomAttributeList& GetAbonentValueCustomAttributes() const override { return abonentAttributes; }
    const CustomAttributeList& GetGroupValueCustomAttributes() const override { return groupAttributes; }
    void SetAbonentTestMode(const QString& abonentId, int testMode) override
    {
        if (testMode == 0)
            testModes.erase(abonentId);
        else
            testModes[abonentId] = testMode;
    }
    RestApi::IRestClient& GetRestClient() override { return client; }
    QmlBridge& GetQmlBridge() override { return bridge; }
    // The ids of the devices whose channel gains were reset, in order.
    void ResetChannelSpeakerGain(const DeviceEntry& device) override { speakerGainResets.push_back(device.data.deviceId); }
    void ResetChannelMicGain(const DeviceEntry& device) override { micGainResets.push_back(device.data.deviceId); }
    std::vector<QString> speakerGainResets;
    std::vector<QString> micGainResets;

    // The lists a state machine editor offers its choices from; none unless
    // a test gives them.
    const IAutomationStateMachineEditDataSource* automationEditSource = nullptr;
    const IAutomationStateMachineEditDataSource* GetAutomationEditDataSource() const override
    {
        return automationEditSource;
    }

    // The custom attributes of abonents, in value order (none unless a test
    // sets them).
    CustomAttributeList abonentAttributes;
    // The custom attributes of groups, in value order (none unless a test
    // sets them).
    CustomAttributeList groupAttributes;

    // The records of the requests named `name`, as JSON text.
    std::vector<std::wstring> Sent(const std::wstring& name) const;
};

// An abonent object with a title, an in-gain and the enabled flag.
class TestAbonentObject final : public OrvEditableObject, public IAbonentEdits
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(float inGain READ inGain WRITE setInGain NOTIFY inGainChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    TestAbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
        : OrvEditableObject(editor), m_entry(&entry), m_buffer(entry.data)
    {
    }

    QString getTitle() const override { return m_buffer.title; }
    EntryBase* getEntryPtr() const override { return valid() ? m_entry : nullptr; }
    QString getId() const override { return valid() ? m_entry->data.abonentId : QString(); }
    EntryType getType() const override { return EntryType::Abonent; }

    QString title() const { return m_buffer.title; }
    float inGain() const { return m_buffer.inGain; }
    bool enabled() const { return m_buffer.enabled; }
    // Read from the entry on each read: a default once the entry is gone.
    Q_INVOKABLE float inGainOnServer() const { return valid() ? m_entry->data.inGain : 0.0f; }

    void setTitle(const QString& title) { Set(m_buffer.title, title, &TestAbonentObject::titleChanged); }
    void setInGain(float gain) { Set(m_buffer.inGain, gain, &TestAbonentObject::inGainChanged); }
    void setEnabled(bool enabled) { Set(m_buffer.enabled, enabled, &TestAbonentObject::enabledChanged); }

    Q_INVOKABLE int setApplyInGain(float gain)
    {
        return ApplyImmediately(valid() && GainsEqual(gain, m_entry->data.inGain), [this, gain] {
            return editor().ApplyAbonentChange(*m_entry, [gain](RestApi::Abonent& request) { request.inGain = gain; });
        });
    }
    Q_INVOKABLE int setApplyTestMode(int mode)
    {
        return ApplyImmediately(valid() && static_cast<int>(m_entry->data.testMode) == mode,
                                [this, mode] { return editor().SetApplyTestMode(*m_entry, mode); });
    }

    int applyChanges(bool resetOnFailure) override
    {
        return ApplyThrough(resetOnFailure, [this] { return editor().ApplyAbonent(*m_entry); });
    }
    void resetChanges() override
    {
        if (!BeginReset())
            return;
        detail::SetAndNotify(*this, m_buffer.title, m_entry->data.title, &TestAbonentObject::titleChanged);
        detail::SetAndNotify(*this, m_buffer.inGain, m_entry->data.inGain, &TestAbonentObject::inGainChanged);
        detail::SetAndNotify(*this, m_buffer.enabled, m_entry->data.enabled, &TestAbonentObject::enabledChanged);
    }
    void checkModified() override
    {
        if (valid())
            setModified(!(m_buffer == static_cast<const AbonentSettingsData&>(m_entry->data)));
    }

    bool fillChangeRequest(RestApi::Abonent& request) override
    {
        if (m_buffer.title != m_entry->data.title)
            request.title = QtCommon::ToStdWString(m_buffer.title);
        if (m_buffer.inGain != m_entry->data.inGain)
            request.inGain = m_buffer.inGain;
        if (m_buffer.enabled != m_entry->data.enabled)
            request.enabled = m_buffer.enabled;
        return request.title || request.inGain || request.enabled;
    }
    bool editedEnabled() const override { return m_buffer.enabled; }

Q_SIGNALS:
    void titleChanged();
    void inGainChanged();
    void enabledChanged();

private:
    template <class T> void Set(T& stored, const T& value, void (TestAbonentObject::*changed)())
    {
        if (detail::SetAndNotify(*this, stored, value, changed))
            checkModified();
    }

    AbonentEntry* m_entry;
    AbonentSettingsData m_buffer;
};

// A device object with a title and the enabled flag.
class TestDeviceObject final : public OrvEditableObject, public IDeviceEdits
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    TestDeviceObject(IUiDataEditor& editor, DeviceEntry& entry)
        : OrvEditableObject(editor), m_entry(&entry), m_buffer(entry.data)
    {
    }

    QString getTitle() const override { return m_buffer.title; }
    EntryBase* getEntryPtr() const override { return valid() ? m_entry : nullptr; }
    QString getId() const override { return valid() ? m_entry->data.deviceId : QString(); }
    EntryType getType() const override { return EntryType::Device; }

    QString title() const { return m_buffer.title; }
    bool enabled() const { return m_buffer.enabled; }
    void setTitle(const QString& title)
    {
        if (detail::SetAndNotify(*this, m_buffer.title, title, &TestDeviceObject::titleChanged))
            checkModified();
    }
    void setEnabled(bool enabled)
    {
        if (detail::SetAndNotify(*this, m_buffer.enabled, enabled, &TestDeviceObject::enabledChanged))
            checkModified();
    }
    Q_INVOKABLE int applyDeviceAndAbonentsChanges(bool resetOnFailure)
    {
        return ApplyThrough(resetOnFailure, [this] { return editor().ApplyDevice(*m_entry, true); });
    }

    int applyChanges(bool resetOnFailure) override
    {
        return ApplyThrough(resetOnFailure, [this] { return editor().ApplyDevice(*m_entry, false); });
    }
    void resetChanges() override
    {
        if (!BeginReset())
            return;
        detail::SetAndNotify(*this, m_buffer.title, m_entry->data.title, &TestDeviceObject::titleChanged);
        detail::SetAndNotify(*this, m_buffer.enabled, m_entry->data.enabled, &TestDeviceObject::enabledChanged);
    }
    void checkModified() override
    {
        if (valid())
            setModified(m_buffer.title != m_entry->data.title || m_buffer.enabled != m_entry->data.enabled);
    }

    bool fillChangeRequest(RestApi::DeviceChangeRequest& request) override
    {
        if (m_buffer.title != m_entry->data.title)
            request.title = QtCommon::ToStdWString(m_buffer.title);
        if (m_buffer.enabled != m_entry->data.enabled)
            request.enabled = m_buffer.enabled;
        return request.title || request.enabled;
    }
    bool editedEnabled() const override { return m_buffer.enabled; }

Q_SIGNALS:
    void titleChanged();
    void enabledChanged();

private:
    DeviceEntry* m_entry;
    DeviceSettingsData m_buffer;
};

// A change record written in the order a reader expects, as the client's
// JSON text (whose members come sorted by key).
inline std::wstring Canonical(const std::wstring& text)
{
    JSON::Value value;
    if (!JSON::ParseString(text, value))
        return L"unreadable expectation: " + text;
    return value.ToString();
}

inline TestAbonentObject& AbonentObjectOf(TestEditor& editor, AbonentEntry& entry)
{
    return *static_cast<TestAbonentObject*>(entry.GetObject([&] { return new TestAbonentObject(editor, entry); }));
}

inline TestDeviceObject& DeviceObjectOf(TestEditor& editor, DeviceEntry& entry)
{
    return *static_cast<TestDeviceObject*>(entry.GetObject([&] { return new TestDeviceObject(editor, entry); }));
}
} // namespace edittest
