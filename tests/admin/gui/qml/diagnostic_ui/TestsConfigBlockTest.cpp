// The tests configuration block over the diagnostic manager: "Edit",
// "Apply" and "Cancel" reach the manager (the configuration sent, or the
// fields back at the applied values) and switch the view's edit mode; the
// integer fields and the check box are locked outside edit mode while the
// window type stays open; an emptied field takes its lowest value and no
// field takes more than six digits; without a quality meter configuration
// its fields are disabled and empty.

#include "TestPanelsFixture.h"

#include "core/StringConvert.h"
#include "qtsupport/UiEnums.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testsconfigblocktest
{
using nlohmann::json;
using OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType;
using testpanelstest::TestPanelsFixture;

const QString kBlock = QStringLiteral("TestsConfigBlock");

// An integer field of the block and the property it edits, of the manager
// or of its quality meter configuration.
struct ConfigField
{
    const char* field;
    bool ofMeter;
    const char* property;
    const char* applied;
    const char* lowest;
};

// As ReceivedConfig() holds them.
const ConfigField kConfigFields[] = {
    {"checkNetErrorsAmountField", false, "checkNetErrorsAmount", "3", "0"},
    {"parallelQualityMetersAmountField", false, "parallelQualityMetersAmount", "2", "1"},
    {"sinusGeneratorFreqField", false, "sinusGeneratorFreq", "440", "1"},
    {"testRestartAmountField", false, "testRestartAmount", "4", "0"},
    {"stepsField", true, "steps", "7", "1"},
    {"windowSizeField", true, "windowSize", "4096", "1"},
    {"sampleFreqHzField", true, "sampleFreqHz", "48000", "1"},
};

class TestsConfigBlockTest : public TestPanelsFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Enter({diagnostictest::DeviceMembers("p612", "VX612", 4)})); }

    // Counters and quality meter settings apart from the defaults, window
    // type Blackman.
    static std::shared_ptr<const RestApi::DeviceDiagnosticTestsConfig> ReceivedConfig()
    {
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->QualityMeterInfo = media::AudioQualityMeterInfo(7, 4096, 48000, 5, false);
        config->ParallelQualityMetersAmount = 2;
        config->CheckNetErrorsAmount = 3;
        config->SinusGeneratorFreq = 440;
        config->TestRestartAmount = 4;
        return config;
    }
    // The block shown over a freshly received configuration.
    QQuickItem* ShowConfigured()
    {
        manager->ApplyTestsConfig(ReceivedConfig());
        client.Clear();
        return Show(kBlock, "");
    }

    std::string Stored(const ConfigField& field) const
    {
        const QObject* object = field.ofMeter ? static_cast<const QObject*>(manager->qualityMeterConfig())
                                              : static_cast<const QObject*>(manager.get());
        return object != nullptr ? object->property(field.property).toString().toStdString() : "";
    }
    // Typed over the field's whole text as a user does, then Return.
    void TypeOver(QQuickItem* field, const char* text)
    {
        harness->Click(field);
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        if (*text == '\0')
            harness->Key(Qt::Key_Delete);
        else
            harness->Type(QString::fromLatin1(text));
        harness->Key(Qt::Key_Return);
    }
    bool EditMode() { return Eval(QStringLiteral("tests_view.editMode")).toBool(); }
    int WindowType() const { return static_cast<int>(manager->qualityMeterConfig()->windowType()); }
    std::vector<json> SentConfigs() const
    {
        std::vector<json> sent;
        for (const auto& request : client.Requests(L"SetDeviceDiagnosticTestsConfig"))
            sent.push_back(json::parse(WideToUtf8(request.args.at(0))));
        return sent;
    }
};

// Per case: the block shown, "Edit", an optional edit of "Check net errors
// amount" left unconfirmed (the click on the button ends it), then "Apply"
// or "Cancel".
TEST_F(TestsConfigBlockTest, EditApplyAndCancelCommitOrDiscardTheEditsAndLeaveEditMode)
{
    struct Case
    {
        const char* what;
        const char* typed;
        const char* button;
        // The counters of the one configuration sent; empty: none sent.
        std::vector<int> sent;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"Edit then Apply at once", nullptr, "applyTestsConfigButton", {3, 2, 440, 4}, "3"},
        {"an edit applied", "9", "applyTestsConfigButton", {9, 2, 440, 4}, "9"},
        {"an edit cancelled", "9", "editTestsConfigButton", {}, "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ShowConfigured(), nullptr);
        QQuickItem* apply = harness->Find(QStringLiteral("applyTestsConfigButton"));
        QQuickItem* edit = harness->Find(QStringLiteral("editTestsConfigButton"));
        QQuickItem* netErrors = harness->Find(QStringLiteral("checkNetErrorsAmountField"));
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(Text(edit), "Edit");
        EXPECT_FALSE(EditMode());

        harness->Click(edit);
        EXPECT_TRUE(EditMode());
        EXPECT_TRUE(apply->isEnabled());
        EXPECT_EQ(Text(edit), "Cancel");
        EXPECT_TRUE(SentConfigs().empty()) << "Edit calls nothing";
        if (c.typed != nullptr)
        {
            harness->Click(netErrors);
            harness->Key(Qt::Key_A, Qt::ControlModifier);
            harness->Type(QString::fromLatin1(c.typed));
        }
        harness->Click(harness->Find(QString::fromLatin1(c.button)));

        EXPECT_FALSE(EditMode());
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(Text(edit), "Edit");
        EXPECT_EQ(Text(netErrors), c.shownAfter);
        EXPECT_EQ(std::to_string(manager->checkNetErrorsAmount()), c.shownAfter);
        const std::vector<json> sent = SentConfigs();
        if (c.sent.empty())
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value("CheckNetErrorsAmount", -1), c.sent[0]);
        EXPECT_EQ(sent[0].value("ParallelQualityMetersAmount", -1), c.sent[1]);
        EXPECT_EQ(sent[0].value("SinusGeneratorFreq", -1), c.sent[2]);
        EXPECT_EQ(sent[0].value("TestRestartAmount", -1), c.sent[3]);
        EXPECT_EQ(sent[0]["QualityMeterInfo"].value("SampleFreqHz", -1), 48000);
    }
}

TEST_F(TestsConfigBlockTest, OutsideEditModeOnlyTheWindowTypeCanBeChanged)
{
    ASSERT_NE(ShowConfigured(), nullptr);
    EXPECT_EQ(Text(harness->Find(QStringLiteral("sampleFreqHzLabel"))), "Sample freq, Hz") << "the field holds hertz";
    for (const ConfigField& field : kConfigFields)
    {
        SCOPED_TRACE(field.field);
        QQuickItem* item = harness->Find(QString::fromLatin1(field.field));
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(Text(item), field.applied);
        TypeOver(item, "5");
        EXPECT_EQ(Text(item), field.applied) << "typing refused";
        EXPECT_EQ(Stored(field), field.applied);
    }
    QQuickItem* async = harness->Find(QStringLiteral("asyncModeBox"));
    EXPECT_FALSE(async->isEnabled());

    // The window type: Nuttall clicked in the open list.
    QQuickItem* windowType = harness->Find(QStringLiteral("windowTypeBox"));
    EXPECT_TRUE(windowType->isEnabled());
    EXPECT_EQ(windowType->property("currentValue").toInt(), 5);
    harness->Click(windowType);
    QQuickItem* nuttall =
        harness->Eval(windowType, QStringLiteral("popup.contentItem.itemAtIndex(6)")).value<QQuickItem*>();
    ASSERT_NE(nuttall, nullptr);
    EXPECT_EQ(Text(nuttall), "Nuttall");
    harness->Click(nuttall);
    EXPECT_EQ(WindowType(), static_cast<int>(AudioSpectrumAnalyzerWindowType::Nuttall));
    EXPECT_FALSE(EditMode());
    EXPECT_TRUE(SentConfigs().empty());

    // In edit mode the check box writes at once; Cancel takes both back.
    harness->Click(harness->Find(QStringLiteral("editTestsConfigButton")));
    EXPECT_TRUE(async->isEnabled());
    harness->Click(async);
    EXPECT_TRUE(manager->qualityMeterConfig()->asyncMode());
    EXPECT_EQ(WindowType(), static_cast<int>(AudioSpectrumAnalyzerWindowType::Nuttall)) << "kept until Cancel";
    harness->Click(harness->Find(QStringLiteral("editTestsConfigButton")));
    EXPECT_FALSE(manager->qualityMeterConfig()->asyncMode());
    EXPECT_FALSE(async->property("checked").toBool());
    EXPECT_EQ(WindowType(), static_cast<int>(AudioSpectrumAnalyzerWindowType::Blackman));
    EXPECT_EQ(windowType->property("currentValue").toInt(), 5);
}

TEST_F(TestsConfigBlockTest, AnEmptiedFieldTakesItsLowestValueAndASeventhDigitIsRefused)
{
    ASSERT_NE(ShowConfigured(), nullptr);
    harness->Click(harness->Find(QStringLiteral("editTestsConfigButton")));
    for (const ConfigField& field : kConfigFields)
    {
        SCOPED_TRACE(field.field);
        QQuickItem* item = harness->Find(QString::fromLatin1(field.field));
        TypeOver(item, "");
        EXPECT_EQ(Text(item), field.lowest);
        EXPECT_EQ(Stored(field), field.lowest);
        TypeOver(item, "1234567");
        EXPECT_EQ(Text(item), "123456");
        EXPECT_EQ(Stored(field), "123456");
    }
}

TEST_F(TestsConfigBlockTest, WithoutAQualityMeterConfigurationItsFieldsAreDisabledAndEmpty)
{
    ASSERT_EQ(manager->qualityMeterConfig(), nullptr);
    ASSERT_NE(Show(kBlock, ""), nullptr);
    for (const ConfigField& field : kConfigFields)
    {
        SCOPED_TRACE(field.field);
        QQuickItem* item = harness->Find(QString::fromLatin1(field.field));
        EXPECT_EQ(item->isEnabled(), !field.ofMeter);
        if (field.ofMeter)
            EXPECT_EQ(Text(item), "");
        else
            EXPECT_EQ(Text(item), Stored(field));
    }
    // The generator's 0 (below the field's range) stays while the focus
    // passes through the locked field.
    QQuickItem* sinus = harness->Find(QStringLiteral("sinusGeneratorFreqField"));
    ASSERT_EQ(manager->sinusGeneratorFreq(), 0u);
    harness->Click(sinus);
    harness->Key(Qt::Key_Return);
    harness->Click(harness->Find(QStringLiteral("checkNetErrorsAmountField")));
    EXPECT_EQ(manager->sinusGeneratorFreq(), 0u) << "a locked field writes nothing";
    EXPECT_EQ(Text(sinus), "0");
    QQuickItem* windowType = harness->Find(QStringLiteral("windowTypeBox"));
    EXPECT_FALSE(windowType->isEnabled());
    EXPECT_EQ(windowType->property("currentIndex").toInt(), -1);
    EXPECT_EQ(windowType->property("displayText").toString(), "");

    QQuickItem* async = harness->Find(QStringLiteral("asyncModeBox"));
    EXPECT_FALSE(async->property("checked").toBool());
    EXPECT_FALSE(async->isEnabled());
    harness->Click(harness->Find(QStringLiteral("editTestsConfigButton")));
    EXPECT_TRUE(async->isEnabled()) << "it follows edit mode";
    harness->Click(async);
    EXPECT_EQ(manager->qualityMeterConfig(), nullptr);
    harness->Click(harness->Find(QStringLiteral("applyTestsConfigButton")));
    EXPECT_TRUE(SentConfigs().empty()) << "nothing to apply before a configuration came";
    EXPECT_FALSE(async->isEnabled());
}
} // namespace testsconfigblocktest
