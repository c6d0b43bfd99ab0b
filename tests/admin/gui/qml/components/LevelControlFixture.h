#pragma once
// The level controls over real abonent objects of a generated configuration
// (the data manager over the recording REST client, also the controls'
// `_icom_data_manager`): a host text loaded in the harness with its control
// named "levels" and its gain sliders "inSlider" and "outSlider", the
// abonents to show, the server's notifications of their changes, the
// controls' timers fired as at their end, and the gains the sliders sent.

#include "../../datamanager/DataManagerFixture.h"
#include "support/QmlViewHarness.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/PflParams.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelcontroltest
{
using namespace datamanagertest;
namespace UiE = OrvanelCommon::Ui;

class LevelControlFixture : public DataManagerFixture
{
protected:
    void TearDown() override
    {
        harness.reset();
        for (const QPointer<AbonentObject>& object : objects)
            delete object.data();
    }

    // Loads the generated configuration and the host (`withSliders`
    // false: a control without gain sliders).
    void LoadHost(const QString& qml, bool withSliders = true)
    {
        LoadGenerated();
        // Each batch of levels a second after the last.
        manager->SetSignalLevelClock([this] { return signalClockMs += 1000; });
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        root = harness->Load(qml);
        ASSERT_NE(root, nullptr);
        levels = harness->Find(QStringLiteral("levels"));
        ASSERT_NE(levels, nullptr);
        if (!withSliders)
            return;
        inSlider = harness->Find(QStringLiteral("inSlider"));
        outSlider = harness->Find(QStringLiteral("outSlider"));
        ASSERT_TRUE(inSlider && outSlider);
    }

    // An abonent of the configuration that passes `test`, distinct from
    // `other`.
    AbonentEntry& AbonentWhere(const std::function<bool(const DeviceEntry&)>& test, const AbonentEntry* other = nullptr)
    {
        for (DeviceEntry* device : manager->GetDevices())
            if (test(*device))
                for (AbonentEntry& abonent : device->abonents)
                    if (&abonent != other && manager->FindAbonent(abonent.data.abonentId) == &abonent)
                        return abonent;
        throw std::runtime_error("the configuration has no such abonent");
    }
    AbonentEntry& Plain(const AbonentEntry* other = nullptr)
    {
        return AbonentWhere([](const DeviceEntry& d) { return d.data.deviceType != UiE::DeviceType::DECT; }, other);
    }
    AbonentEntry& Dect()
    {
        return AbonentWhere([](const DeviceEntry& d) { return d.data.deviceType == UiE::DeviceType::DECT; });
    }
    AbonentObject* ObjectOf(AbonentEntry& abonent)
    {
        AbonentObject* object = GetAbonentObject(*manager, abonent);
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        objects.emplace_back(object);
        return object;
    }
    void Show(AbonentObject* object)
    {
        levels->setProperty("abonent", QVariant::fromValue<QObject*>(object));
        harness->Settle();
    }
    // The server's notification of an abonent's changed fields.
    void Notify(const AbonentEntry& abonent, const std::function<void(RestApi::Abonent&)>& change)
    {
        RestApi::Abonent record;
        record.id = QtCommon::ToStdWString(abonent.data.abonentId);
        record.deviceId = QtCommon::ToStdWString(abonent.device->data.deviceId);
        change(record);
        manager->OnAbonentChanged(record);
        harness->Settle();
    }
    // The server's measured levels of an abonent's first channels.
    void SendLevels(const AbonentEntry& abonent, float in, float out)
    {
        manager->OnSignalLevelsReceived({{abonent.device->data.deviceId, {{in, out, abonent.data.audioIoNum}}}});
        harness->Settle();
    }
    void StoreGains(const AbonentEntry& abonent, float in, float out)
    {
        Notify(abonent, [=](RestApi::Abonent& r) {
            r.inGain = in;
            r.outGain = out;
        });
    }
    // An enumerator of the QML enumerations by its name.
    template <class E> static E EnumNamed(const char* name)
    {
        bool ok = false;
        const int value = QMetaEnum::fromType<E>().keyToValue(name, &ok);
        EXPECT_TRUE(ok) << name;
        return static_cast<E>(value);
    }
    // The server's report of an abonent's test mode, and of the client's
    // PFL state (a type of `ETestMode` and of `PflType` by name).
    void ReportTestMode(const AbonentEntry& abonent, const char* mode)
    {
        const auto core = UiE::TestModeTable().Find(EnumNamed<UiE::ETestMode>(mode));
        Notify(abonent, [&](RestApi::Abonent& r) { r.testMode = core; });
    }
    void ReportPfl(const QString& abonentId, const char* type)
    {
        manager->ApplySessionData(RestApi::PflParams{QtCommon::ToStdWString(abonentId),
                                                     UiE::PflTypeTable().Find(EnumNamed<UiE::PflType>(type))});
        harness->Settle();
    }
    // "<abonent id>:<type>" per PFL request sent so far.
    std::vector<std::string> PflSends() const
    {
        std::vector<std::string> sends;
        for (const std::string& text : client.ArgumentTexts(L"SetPflParams"))
        {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            sends.push_back(request.value(QStringLiteral("AbonentId")).toString().toStdString() + ":" +
                            request.value(QStringLiteral("PflType")).toString().toStdString());
        }
        return sends;
    }
    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromLatin1(name)); }

    QObject* TimerOf(QQuickItem* item, const char* name)
    {
        QObject* timer = item->findChild<QObject*>(QString::fromLatin1(name));
        EXPECT_NE(timer, nullptr) << name;
        return timer;
    }
    // Fires a running timer as it would at its end; false when none runs.
    bool FireIfRunning(QQuickItem* item, const char* name)
    {
        QObject* timer = TimerOf(item, name);
        if (timer == nullptr || !timer->property("running").toBool())
            return false;
        timer->setProperty("running", false);
        EXPECT_TRUE(QMetaObject::invokeMethod(timer, "triggered"));
        harness->Settle();
        return true;
    }
    void FireSends()
    {
        (void)FireIfRunning(inSlider, "gainSendTimer");
        (void)FireIfRunning(outSlider, "gainSendTimer");
    }
    // The gains sent so far, "<abonent id> InGain=<gain>" or "... OutGain=...".
    std::vector<std::string> GainSends() const
    {
        std::vector<std::string> sends;
        for (const std::string& text : client.ArgumentTexts(L"ChangeAbonentOperatorData"))
        {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            for (const char* key : {"InGain", "OutGain"})
                if (request.contains(QLatin1String(key)))
                    sends.push_back(request.value(QStringLiteral("Id")).toString().toStdString() + " " + key + "=" +
                                    QString::number(request.value(QLatin1String(key)).toDouble()).toStdString());
        }
        return sends;
    }
    static std::string Id(const AbonentEntry& abonent) { return abonent.data.abonentId.toStdString(); }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
    QQuickItem* levels = nullptr;
    QQuickItem* inSlider = nullptr;
    QQuickItem* outSlider = nullptr;
    std::vector<QPointer<AbonentObject>> objects;
    std::uint64_t signalClockMs = 0;
};
} // namespace levelcontroltest
