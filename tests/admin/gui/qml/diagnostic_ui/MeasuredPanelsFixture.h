#pragma once
// One panel of the measured tests (THD+N and level, frequency response,
// GPIO) shown alone: a TestsViewState over the manager of
// DiagnosticManagerFixture and one device, the panel given that state and
// its test type, as the tests view gives them. The devices: the panel
// p612, the VX-601 p601 with four inputs, the VX-604 rack with two AES and three line
// boards, aesrack with AES boards only, and busy612 and busyrack, which
// another administrator tests. Every device is connected; the limits are
// THD+N under 1 %, the level inside (-30, -10) dBFS, the generator at
// -2.7 dBFS; a failed measurement is not repeated; the pauses before the
// meters are short.

#include "../../diagnostics/DiagnosticManagerFixture.h"
#include "support/QmlViewHarness.h"

#include "diagnostics/LocalTestSettings.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/DeviceState.h"
#include "rest_api/QualityMeterResult.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace measuredpanelstest
{
using namespace diagnostictest;
using S = ETestState;
using T = ETestType;

class MeasuredPanelsFixture : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        LocalTestSettings settings;
        settings.pauseBeforeStartingQualityMetersMs = 1;
        settings.pauseAfterHeadsetSwitchingMs = 1;
        settings.vx6xxLineOutputLeftAbonentId = L"p612-a1";
        settings.vx6xxLineOutputRightAbonentId = L"p612-a2";
        StoreLocalTestSettings(settings);
        const std::string gpi =
            R"(,"GPI":[{"Index":0,"Value":false},{"Index":1,"Value":false},{"Index":2,"Value":false},{"Index":3,"Value":false}])";
        const std::string busy = R"(,"InDiagnostics":true,"StartDiagnosticsSessionId":"another-admin")";
        const std::vector<std::string> rackBoards = {"AES", "Analog", "AES", "Analog", "MIC"};
        LoadDevices({DeviceMembers("p612", "VX612", 4, {}, gpi), DeviceMembers("p601", "VX601", 4, {}, gpi),
                     DeviceMembers("rack", "VX604", 5, rackBoards),
                     DeviceMembers("aesrack", "VX604", 2, {"AES", "AES"}),
                     DeviceMembers("busy612", "VX612", 4, {}, gpi + busy),
                     DeviceMembers("busyrack", "VX604", 5, rackBoards, busy)});
        SetMode(true);
        ASSERT_TRUE(PumpUntil([&] { return manager->GetLocalTestSettings().pauseBeforeStartingQualityMetersMs == 1; }));
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->TestRestartAmount = 0; // a failed measurement ends the test
        for (RestApi::DiagnosticLevelTest* test :
             {&config->Vx6xxMicrophoneInputTestXLR, &config->Vx6xxLineOutputTest, &config->Vx604AesThdNTest,
              &config->Vx604AesRelayTest})
        {
            test->SinGendBFS = -2.7f;
            test->ThdNPercentTolerance = 1.0f;
            test->TruePeakUpperTolerance = -10.0f;
            test->TruePeakLowerTolerance = -30.0f;
        }
        config->Vx604LineFrequencyResponseTest.SinGenFreqLow = 100;
        config->Vx604LineFrequencyResponseTest.SinGenFreqHigh = 10000;
        config->Vx604LineFrequencyResponseTest.SinGendBFS = -6.0f;
        config->Vx604LineFrequencyResponseTest.FrequencyResponseUpperTolerance = 3.0f;
        config->Vx604LineFrequencyResponseTest.FrequencyResponseLowerTolerance = -3.0f;
        manager->ApplyTestsConfig(config);
        for (const wchar_t* id : {L"p612", L"p601", L"rack", L"aesrack", L"busy612", L"busyrack"})
            SetLink(id, RestApi::DeviceState::LinkState::Connected);
        client.Clear();
    }
    void TearDown() override { harness.reset(); }

    void SetLink(const std::wstring& id, RestApi::DeviceState::LinkState link)
    {
        RestApi::DeviceState state;
        state.state = link;
        data->OnDeviceState(id, state);
        if (harness)
            harness->Settle();
    }

    // Shows `body` (QML items) beside the state `tests_state` of the device
    // `device`; `host.editMode` is the view's edit mode, `host.pickedField`
    // the objectName of the last field that asked for the abonent pick menu.
    void HostQml(const std::string& device, const std::string& body)
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1100, 400);
        harness->SetContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), data.get());
        const std::string qml = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1100
    height: 400
    property alias editMode: tests_state.editMode
    property string pickedField: ""
    TestsViewState {
        id: tests_state
        manager: _device_diagnostic_manager
        onAbonentPickRequested: (field) => host.pickedField = field.objectName
        device: _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(")" +
                                device + R"("))
    }
)" + body + "\n}\n";
        host = harness->Load(QString::fromStdString(qml));
        ASSERT_NE(host, nullptr);
        harness->Settle();
    }
    // Shows the panel `type` (a file of the tests view) for the test
    // `testType` of `device`.
    void Host(const std::string& device, T testType, const std::string& type)
    {
        ASSERT_NO_FATAL_FAILURE(HostQml(device, type + R"( {
        objectName: "panel"
        width: parent.width
        view: tests_state
        testType: )" + std::to_string(static_cast<int>(testType)) +
                                                    "\n    }"));
        panel = harness->Find(QStringLiteral("panel"));
        ASSERT_NE(panel, nullptr);
    }
    // The panel's test object.
    template <class O = CommonTestObject> O* Test() const
    {
        return qobject_cast<O*>(panel->property("testObj").value<QObject*>());
    }

    // The shown items named `name` below `in` (the panel by default), in
    // the order of the visual tree (rows a Repeater makes have no object
    // parent to search).
    std::vector<QQuickItem*> All(const std::string& name, QQuickItem* in = nullptr) const
    {
        std::vector<QQuickItem*> found = guitest::ItemsNamed(in ? in : panel, QString::fromStdString(name));
        std::erase_if(found, [](const QQuickItem* item) { return !item->isVisible(); });
        return found;
    }
    QQuickItem* One(const std::string& name, QQuickItem* in = nullptr) const
    {
        const std::vector<QQuickItem*> found = All(name, in);
        EXPECT_EQ(found.size(), 1u) << name;
        static QQuickItem placeholder;
        return found.empty() ? &placeholder : found.front();
    }
    static QColor ColorOf(const QQuickItem* item) { return item->property("color").value<QColor>(); }
    static std::string TextOf(const QQuickItem* item) { return item->property("text").toString().toStdString(); }
    // The palette's base colour as the panel's controls see it (those of
    // its description field, or `control`).
    QColor Base(const QQuickItem* control = nullptr) const
    {
        const QObject* palette =
            (control ? control : One("testDescription"))->property("palette").value<QObject*>();
        return palette ? palette->property("base").value<QColor>() : QColor();
    }

    // The program's red for texts and flags (`Style.redText`).
    QColor StyleRed() const { return harness->Eval(host, QStringLiteral("Style.redText")).value<QColor>(); }

    void SetEditMode(bool on)
    {
        host->setProperty("editMode", on);
        harness->Settle();
    }
    void Click(QQuickItem* item)
    {
        harness->Grab();
        harness->Click(item);
        harness->Settle();
    }
    // Types `text` over the field's text and leaves the field with Return.
    void TypeAndLeave(QQuickItem* field, const QString& text)
    {
        harness->Grab();
        harness->ReplaceText(field, text);
        harness->Key(Qt::Key_Return);
        harness->Settle();
    }
    // Waits until the test measures (its pauses are real timers).
    bool WaitMeasuring()
    {
        return PumpUntil([&] {
            harness->Settle();
            return Test()->Step() == TestStep::Measuring;
        });
    }
    // A quality meter report of `abonent`; the level it carries is the
    // abonent's input level, set here.
    void Report(const char* device, const char* abonent, double thdn, float level, bool networkError = false)
    {
        data->FindAbonent(QString::fromLatin1(abonent))->data.inVu = level + 12.0f;
        manager->OnTestsStateChanged([&] {
            RestApi::DeviceDiagnosticTestsState state;
            state.QualityMeterResults.emplace().emplace_back();
            RestApi::QualityMeterResult& result = state.QualityMeterResults->back();
            result.OrvDeviceId = Utf8ToWide(device);
            result.AbonentId = Utf8ToWide(abonent);
            result.Thdn.ValueAvg = thdn;
            result.NetWorkError = networkError;
            return state;
        }());
        harness->Settle();
    }

    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
    QQuickItem* panel = nullptr;
};
} // namespace measuredpanelstest
