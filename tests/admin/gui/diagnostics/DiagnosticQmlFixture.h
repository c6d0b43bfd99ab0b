#pragma once
// The diagnostics as the tests view reaches them: the manager as
// "_device_diagnostic_manager" over a configuration with every kind of
// device a test is offered for, and a view whose QML handlers note every
// signal of the manager and of the object it holds as `root.subject`. A
// table row calls one member from QML (or makes the server's side act),
// then compares the answer QML read, the signals the handlers saw and the
// requests sent. The set-up pauses are an hour long: a row moves a test on
// by calling its timer's handler, never by waiting.

#include "DiagnosticManagerFixture.h"

#include "../models/QmlCallOrder.h"

#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/QualityMeterResult.h"
#include "support/QmlViewHarness.h"

#include <nlohmann/json.hpp>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace diagqmlif
{
using namespace OrvAdmin::Ui;
using namespace OrvAdmin::Ui::Diagnostic;
using Texts = std::vector<std::string>;

// One member row: the form called (as the meta-object writes it; signals
// one cause emits together share a row, their forms apart by spaces), what
// happens before the call (the server's side, when the member answers it),
// the QML expression and what JSON.stringify gives of its answer, the
// signals seen ("name" or "name[arguments]"; the manager's as
// "manager.name") and the requests sent ("Name {body}"; an expected text
// ending in "..." is a prefix).
struct DiagQmlRow
{
    const char* signature;
    std::function<void()> act;
    QString call;
    QString answer;
    Texts seen;
    Texts sent;
};

// One property: its name and moc's type, its notify signal (null for a
// constant), what QML reads (the property with `member` after it), and for
// a writable one the value QML writes and what it reads back.
struct DiagQmlProperty
{
    const char* name;
    const char* type;
    const char* notify;
    const char* member;
    QString read;
    QString written;
    QString readBack;
};

// The manager's signals and those of the object `root.subject`, each noted
// by a QML handler of its own.
inline QString DiagQmlView(const QMetaObject* subject)
{
    const auto handlers = [](const QMetaObject& meta, const QString& prefix)
    {
        QStringList lines;
        for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i)
        {
            const QMetaMethod signal = meta.method(i);
            if (signal.methodType() != QMetaMethod::Signal)
                continue;
            const QString name = QString::fromLatin1(signal.name());
            QStringList params;
            for (int p = 0; p < signal.parameterCount(); ++p)
                params.append(QStringLiteral("p%1").arg(p));
            lines.append(
                QStringLiteral("        function on%1%2(%3) { root.note(\"%4%5\", [%3]) }")
                    .arg(name.front().toUpper(), name.mid(1), params.join(QStringLiteral(", ")), prefix, name));
        }
        return lines.join(QLatin1Char('\n'));
    };
    const QString subjectConnections =
        subject == nullptr ? QString()
                           : QStringLiteral("    Connections {\n        target: root.subject\n%1\n    }\n")
                                 .arg(handlers(*subject, QString()));
    return QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: root
    property var subject: null
    property var seen: []
    function note(name, args) { root.seen.push(args.length === 0 ? name : name + JSON.stringify(args)) }
    function take() { const s = root.seen; root.seen = []; return s }
    Connections {
        target: _device_diagnostic_manager
%1
    }
%2}
)")
        .arg(handlers(DeviceDiagnosticManager::staticMetaObject, QStringLiteral("manager.")), subjectConnections);
}

// The invokable methods a class declares itself, in its meta-object's
// order.
inline std::vector<QByteArray> DeclaredInvokables(const QMetaObject& meta)
{
    std::vector<QByteArray> declared;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Method)
            declared.push_back(meta.method(i).methodSignature());
    return declared;
}

// A request in short: its name, then each argument, a JSON one without the
// custom attributes every record carries and without an empty abonent list,
// a panel's settings block cut to its headset switch.
inline std::string DiagQmlBrief(const RestApi::testdouble::RecordingRequestClient::Request& request)
{
    std::string text = WideToUtf8(request.name);
    for (const std::wstring& arg : request.args)
    {
        nlohmann::json value = nlohmann::json::parse(WideToUtf8(arg), nullptr, false);
        if (value.is_discarded())
        {
            text += " " + WideToUtf8(arg);
            continue;
        }
        const auto trim = [](nlohmann::json& record)
        {
            if (!record.is_object())
                return;
            record.erase("CustomAttributeValues");
            if (record.contains("Abonents") && record["Abonents"].empty())
                record.erase("Abonents");
            if (record.contains("Abonents"))
                for (nlohmann::json& abonent : record["Abonents"])
                    if (abonent.is_object())
                        abonent.erase("CustomAttributeValues");
            for (auto& [key, value] : record.items())
                if (key.size() > 8 && key.compare(key.size() - 8, 8, "Specific") == 0 && value.contains("UseHeadset"))
                    value = nlohmann::json{{"UseHeadset", value["UseHeadset"]}};
        };
        trim(value);
        if (value.is_array())
            for (nlohmann::json& element : value)
                trim(element);
        text += " " + value.dump();
    }
    return text;
}

class DiagnosticQmlFixture : public diagnostictest::DiagnosticManagerFixture
{
protected:
    static constexpr std::uint32_t kHourMs = 3'600'000;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        LocalTestSettings settings;
        settings.pauseBeforeStartingQualityMetersMs = kHourMs;
        settings.pauseAfterHeadsetSwitchingMs = kHourMs;
        settings.vx6xxIncludedMicrophoneOutAbonentId = L"p608-a1";
        settings.vx6xxLineOutputLeftAbonentId = L"p608-a1";
        settings.vx6xxLineOutputRightAbonentId = L"p608-a2";
        StoreLocalTestSettings(settings);
        // The rack's first abonents carry a line, an AES, a Dante and a DECT
        // board; a VX-604 takes its reference abonent from its 17th.
        LoadDevices({diagnostictest::DeviceMembers("p612", "VX612", 4),
                     diagnostictest::DeviceMembers("p608", "VX612", 4),
                     diagnostictest::DeviceMembers("p601", "VX601", 4, {},
                                                   R"(,"GPI":[{"Index":0,"Value":false},{"Index":1,"Value":true}])"),
                     diagnostictest::DeviceMembers("rack", "VX604", 20, {"Analog", "AES", "Dante", "DECT"})});
        SetMode(true);
        ASSERT_TRUE(PumpUntil([&] { return manager->GetLocalAbonentId("Vx6xxLineOutputLeftAbonentId") == "p608-a1"; }));
        manager->ApplyTestsConfig(HeldConfig());
        auto opened = std::make_shared<RestApi::DeviceDiagnosticTestsState>();
        opened->OpenedWaveFiles = std::vector<std::wstring>{L"b.wav", L"a.wav"};
        manager->ApplyTestsState(opened);
        harness.SetContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        client.Clear();
    }
    ~DiagnosticQmlFixture() override
    {
        // Held objects go while the manager and the engine live.
        if (root != nullptr)
            Eval(QStringLiteral("root.subject = null"));
        // The engine deletes what it collected later: here, while the
        // manager they call in their destructors still lives.
        harness.Engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        owned.clear();
    }

    // Every counter and quality meter setting apart from the defaults, a
    // description for the hand-judged test, limits for the level tests and
    // the frequency response.
    static std::shared_ptr<const RestApi::DeviceDiagnosticTestsConfig> HeldConfig()
    {
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->QualityMeterInfo = media::AudioQualityMeterInfo(7, 4096, 44100, 5, false);
        config->ParallelQualityMetersAmount = 2;
        config->CheckNetErrorsAmount = 3;
        config->SinusGeneratorFreq = 440;
        config->TestRestartAmount = 0;
        config->Vx604DectTest.Description = L"Call the handset";
        for (RestApi::DiagnosticLevelTest* test :
             {&config->Vx6xxMicrophoneInputTestXLR, &config->Vx6xxLineOutputTest, &config->Vx604LineThdNTest,
              &config->Vx604AesRelayTest, &config->Vx601ThdNTest})
        {
            test->Description = L"Feed the input";
            test->SinGendBFS = -2.7f;
            test->ThdNPercentTolerance = 1.0f;
            test->TruePeakUpperTolerance = -10.0f;
            test->TruePeakLowerTolerance = -30.0f;
        }
        RestApi::DiagnosticFrequencyResponseTest& response = config->Vx604LineFrequencyResponseTest;
        response.Description = L"Loop the line outputs";
        response.SinGenFreqLow = 100;
        response.SinGenFreqHigh = 10000;
        response.SinGendBFS = -6.0f;
        response.FrequencyResponseUpperTolerance = 3.0f;
        response.FrequencyResponseLowerTolerance = -3.0f;
        return config;
    }

    // The view, its handlers following `subject`'s signals.
    void LoadView(const QMetaObject* subject) { root = harness.Load(DiagQmlView(subject)); }
    // The view holds the manager's object for the test on the device.
    void HoldMade(const char* device, ETestType type)
    {
        Eval(QStringLiteral("root.subject = _device_diagnostic_manager.getTestObject(\"%1\", %2)")
                 .arg(QString::fromLatin1(device))
                 .arg(static_cast<int>(type)));
        Taken();
    }
    // The view holds an object made here (one whose pause a test chooses).
    template <class O, class... Args> O* HoldOwn(Args&&... args)
    {
        auto object = std::make_unique<O>(std::forward<Args>(args)...);
        O* raw = object.get();
        QJSEngine::setObjectOwnership(raw, QJSEngine::CppOwnership);
        owned.push_back(std::move(object));
        harness.Engine().globalObject().setProperty(QStringLiteral("held"), harness.Engine().newQObject(raw));
        Eval(QStringLiteral("root.subject = held"));
        Taken();
        return raw;
    }
    template <class O> O* Subject() { return qobject_cast<O*>(Eval(QStringLiteral("root.subject")).value<QObject*>()); }

    QVariant Eval(const QString& expression) { return harness.Eval(root, expression); }
    Texts Taken()
    {
        Texts texts;
        for (const QString& seen : Eval(QStringLiteral("take()")).toStringList())
            texts.push_back(seen.toStdString());
        return texts;
    }
    Texts Sent()
    {
        Texts texts;
        for (const auto& request : client.Requests())
            texts.push_back(DiagQmlBrief(request));
        client.Clear();
        return texts;
    }
    static void ExpectSent(const Texts& sent, const Texts& expected)
    {
        bool same = sent.size() == expected.size();
        for (std::size_t i = 0; same && i < sent.size(); ++i)
        {
            const std::string& want = expected[i];
            const bool prefix = want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0;
            same = prefix ? sent[i].compare(0, want.size() - 3, want, 0, want.size() - 3) == 0 : sent[i] == want;
        }
        EXPECT_TRUE(same) << "sent:\n  " << Join(sent) << "\nexpected:\n  " << Join(expected);
    }
    static std::string Join(const Texts& texts)
    {
        std::string text;
        for (const std::string& t : texts)
            text += t + "\n  ";
        return text;
    }

    // The rows follow `declared`, every form once at least; each is run in
    // turn.
    void RunRows(const std::vector<QByteArray>& declared, const std::vector<DiagQmlRow>& rows)
    {
        std::vector<QByteArray> called;
        for (const DiagQmlRow& row : rows)
            for (const QByteArray& form : QByteArray(row.signature).split(' '))
                if (called.empty() || called.back() != form)
                    called.push_back(form);
        EXPECT_EQ(called, declared);
        for (const DiagQmlRow& row : rows)
        {
            SCOPED_TRACE(std::string(row.signature) + ": " + row.call.toStdString());
            Taken();
            Sent();
            if (row.act)
                row.act();
            if (!row.call.isEmpty())
            {
                EXPECT_EQ(Eval(QStringLiteral("String(JSON.stringify(%1))").arg(row.call)).toString().toStdString(),
                          row.answer.toStdString());
            }
            EXPECT_EQ(Taken(), row.seen);
            ExpectSent(Sent(), row.sent);
        }
    }

    // Each property in declaration order, read from QML through `target`,
    // and a writable one written twice (the second write changes nothing)
    // and read back; its change is seen once (as "<prefix>notify").
    void RunProperties(const QMetaObject& meta, const QString& target, const std::vector<DiagQmlProperty>& rows,
                       const std::string& prefix = "")
    {
        ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), static_cast<int>(rows.size())) << meta.className();
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const DiagQmlProperty& row = rows[i];
            SCOPED_TRACE(row.name);
            const QMetaProperty property = meta.property(meta.propertyOffset() + static_cast<int>(i));
            EXPECT_STREQ(property.name(), row.name) << "declared in this place";
            EXPECT_STREQ(property.typeName(), row.type);
            EXPECT_EQ(property.isConstant(), row.notify == nullptr);
            EXPECT_EQ(property.isWritable(), !row.written.isEmpty());
            if (row.notify != nullptr)
            {
                EXPECT_EQ(property.notifySignal().name(), QByteArray(row.notify));
            }
            const QString read = QStringLiteral("String(JSON.stringify(%1.%2%3))")
                                     .arg(target, QString::fromLatin1(row.name), QString::fromLatin1(row.member));
            Taken();
            EXPECT_EQ(Eval(read).toString().toStdString(), row.read.toStdString());
            if (row.written.isEmpty())
                continue;
            const QString write = QStringLiteral("%1.%2 = %3").arg(target, QString::fromLatin1(row.name), row.written);
            Eval(write);
            Eval(write);
            EXPECT_EQ(Eval(read).toString().toStdString(), row.readBack.toStdString());
            EXPECT_EQ(Taken(), Texts{prefix + row.notify});
            EXPECT_EQ(Sent(), Texts{}) << "a property write sends nothing";
        }
    }

    std::vector<std::unique_ptr<QObject>> owned;
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};
} // namespace diagqmlif
