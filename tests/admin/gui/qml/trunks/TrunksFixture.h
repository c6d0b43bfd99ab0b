#pragma once
// The Trunks tab's views over real trunk objects: a trunks model fed the
// trunks of the generator's default configuration (two of them), editing
// through the real data manager, whose device tree holds the device of the
// first trunk (its identifier followed by ".X") and none of the second; the
// requests go to the recording REST client. The application's settings
// file lies in a temporary folder.

#include "../../datamanager/DataManagerDeviceJson.h"
#include "../../datamanager/DataManagerDeviceRecords.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "models/TrunksModel.h"
#include "rest_api/TrunkState.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trunkstest
{
// The generated trunks as the server lists them, read once.
inline const nlohmann::json& GeneratedTrunkJson()
{
    static const nlohmann::json trunks = [] {
        const testserver::gen::Configuration config = testserver::gen::Generate(testserver::gen::GeneratorOptions{});
        const testserver::gen::Collection* collection = config.Find(testserver::gen::names::kTrunks);
        return collection != nullptr ? collection->records : nlohmann::json::array();
    }();
    return trunks;
}

inline RestApi::TrunkState TrunkRecord(const nlohmann::json& json)
{
    JSON::Value parsed;
    EXPECT_TRUE(JSON::ParseUtf8Text(json.dump(), parsed)) << json.dump();
    RestApi::TrunkState record;
    EXPECT_NO_THROW((void)record.FromJson(parsed));
    return record;
}

inline OrvAdmin::Ui::SharedRecords<RestApi::TrunkState> GeneratedTrunkRecords()
{
    auto records = std::make_shared<std::vector<RestApi::TrunkState>>();
    for (const nlohmann::json& trunk : GeneratedTrunkJson())
        records->push_back(TrunkRecord(trunk));
    return records;
}

class TrunksFixture : public datamanagertest::DeviceRecordsFixture
{
protected:
    TrunksFixture()
    {
        InstallTreeColumns();
        const nlohmann::json& generated = GeneratedTrunkJson();
        EXPECT_GE(generated.size(), 2u);
        for (const nlohmann::json& trunk : generated)
            ids.push_back(QString::fromStdString(trunk["Config"]["UniqueId"].get<std::string>()));
        const std::string device = (ids.value(0) + QStringLiteral(".X")).toStdString();
        const nlohmann::json abonents = nlohmann::json::array({{{"Id", device + "-a"}, {"Title", "trunk abonent"}}});
        LoadDevices({datamanagertest::JsonMembers(datamanagertest::DeviceJson(
            device.c_str(), "Trunk", abonents,
            {{"Enabled", true}, {"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Conference"}}}}))});
        trunks.LoadTrunks(GeneratedTrunkRecords());
        client.Clear();
    }
    // The views go before the objects they hold.
    ~TrunksFixture() override { harness.reset(); }

    // A fresh view (the previous one, if any, goes first) with `qml`
    // loaded, `width` x `height`.
    void Load(const QString& qml, int width = 800, int height = 600)
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->SetContextProperty(QStringLiteral("_trunks_model"), &trunks);
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        root = harness->Load(qml);
        ASSERT_NE(root, nullptr);
        harness->View().resize(width, height);
        Settle();
    }
    void Settle() { harness->Settle(); }
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    void Run(const QString& statement)
    {
        Eval(statement);
        Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    QQuickItem* Named(const QString& name) { return harness->Find(name); }
    QQuickItem* Named(const char* name) { return Named(QString::fromUtf8(name)); }
    // The item `name` inside the item `part`.
    QQuickItem* In(const char* part, const char* name)
    {
        QQuickItem* holder = Named(part);
        return holder ? holder->findChild<QQuickItem*>(QString::fromUtf8(name)) : nullptr;
    }
    QColor StyleColor(const char* name) { return Eval(QStringLiteral("Style.%1").arg(QLatin1String(name))).value<QColor>(); }

    // The record of generated trunk `index` with `config` laid over its
    // configuration and `status` as its whole status.
    RestApi::TrunkState Changed(std::size_t index, const nlohmann::json& config,
                                const nlohmann::json& status = nlohmann::json::object())
    {
        nlohmann::json trunk = GeneratedTrunkJson().at(index);
        trunk["Config"].merge_patch(config);
        trunk["Status"] = status;
        return TrunkRecord(trunk);
    }
    // The requests named `name` since the last Clear, each argument's text.
    std::vector<std::string> Sent(const wchar_t* name) { return client.ArgumentTexts(name); }
    // The JSON body of the one request named `name`.
    nlohmann::json OneBody(const wchar_t* name)
    {
        const std::vector<std::string> texts = Sent(name);
        EXPECT_EQ(texts.size(), 1u) << WideToUtf8(name);
        return texts.empty() ? nlohmann::json() : nlohmann::json::parse(texts.front(), nullptr, false);
    }

    guitest::TempAppSettings appSettings;
    OrvAdmin::Ui::TrunksModel trunks{client, bridge, *manager};
    QStringList ids;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* root = nullptr;
};
} // namespace trunkstest
