// The quality meter settings object of the tests view: its values from the
// configuration, its writes from C++ and QML signalled only on a change, the
// order of the signals of an assigned configuration, and the values read
// back for the server.

#include "diagnostics/QualityMeterConfig.h"

#include "QtTestApp.h"
#include "records/AudioQualityMeterInfo.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using OrvAdmin::Ui::Diagnostic::QualityMeterConfig;
using OrvAdmin::Ui::Diagnostic::QualityMeterSettings;
using OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType;

// The properties whose change signals the object emitted, in order.
class QmcSignalRecorder
{
public:
    // One slot is connected per property signal. The slots hold a pointer to this recorder, so it
    // has to stay where it was built; the QObject member already rules out copying and moving it.
    explicit QmcSignalRecorder(QualityMeterConfig& config)
    {
        Record(config, &QualityMeterConfig::stepsChanged, "steps");
        Record(config, &QualityMeterConfig::windowSizeChanged, "windowSize");
        Record(config, &QualityMeterConfig::sampleFreqHzChanged, "sampleFreqHz");
        Record(config, &QualityMeterConfig::windowTypeChanged, "windowType");
        Record(config, &QualityMeterConfig::asyncModeChanged, "asyncMode");
    }

    // Hands over the names and leaves the list empty, so that each call sees just the signals
    // since the previous one.
    std::vector<std::string> Take() { return std::exchange(m_names, {}); }

private:
    void Record(QualityMeterConfig& config, void (QualityMeterConfig::*signal)(), const char* name)
    {
        // The context object lives in the thread that changes the configuration, so the slot runs
        // directly inside the emission: the name is in the list before the setter returns, and the
        // list keeps the order of the signals. The connection ends with m_context, so the recorder
        // may be destroyed before the configuration.
        QObject::connect(&config, signal, &m_context, [this, name] { m_names.emplace_back(name); });
    }

    QObject m_context;
    std::vector<std::string> m_names;
};

QualityMeterSettings QmcSettings(std::uint32_t steps, std::uint32_t size, std::uint32_t rate,
                                 AudioSpectrumAnalyzerWindowType window, bool async)
{
    QualityMeterSettings settings;
    settings.steps = steps;
    settings.windowSize = size;
    settings.sampleFreqHz = rate;
    settings.windowType = window;
    settings.asyncMode = async;
    return settings;
}

TEST(QualityMeterConfig, StartsWithTheConfigurationsValuesAndGivesThemBack)
{
    // The step count is the largest the settings can hold. The object hands it out as a signed
    // 64-bit number, so it has to appear as 4294967295 and not as -1.
    const QualityMeterSettings settings =
        QmcSettings(4294967295u, 2048, 96000, AudioSpectrumAnalyzerWindowType::FlatTop, false);
    QualityMeterConfig config(settings);
    EXPECT_EQ(config.parent(), nullptr);
    EXPECT_TRUE(config.valid());
    EXPECT_EQ(config.steps(), 4294967295LL);
    EXPECT_EQ(config.windowSize(), 2048);
    EXPECT_EQ(config.sampleFreqHz(), 96000);
    EXPECT_EQ(config.windowType(), AudioSpectrumAnalyzerWindowType::FlatTop);
    EXPECT_FALSE(config.asyncMode());
    EXPECT_EQ(config.Settings(), std::optional<QualityMeterSettings>(settings));
}

// One object goes through all cases, so each row is measured against the row before it. "window
// and mode" keeps 8, 4096 and 44100 from "all differ" and changes Blackman to NotUsed and false to
// true, hence two signals. Inserting or moving a row changes what the next one must expect.
TEST(QualityMeterConfig, AnAssignedConfigurationSignalsEachChangeInFieldOrder)
{
    const QualityMeterSettings first = QmcSettings(16, 16384, 48000, AudioSpectrumAnalyzerWindowType::Hanning, true);
    QualityMeterConfig config(first);
    QmcSignalRecorder recorder(config);
    const struct
    {
        const char* name;
        QualityMeterSettings assigned;
        std::vector<std::string> signalled;
    } cases[] = {
        {"equal", first, {}},
        {"all differ", QmcSettings(8, 4096, 44100, AudioSpectrumAnalyzerWindowType::Blackman, false),
         {"steps", "windowSize", "sampleFreqHz", "windowType", "asyncMode"}},
        {"window and mode", QmcSettings(8, 4096, 44100, AudioSpectrumAnalyzerWindowType::NotUsed, true),
         {"windowType", "asyncMode"}},
        {"steps and rate", QmcSettings(9, 4096, 8000, AudioSpectrumAnalyzerWindowType::NotUsed, true),
         {"steps", "sampleFreqHz"}},
        {"size", QmcSettings(9, 1, 8000, AudioSpectrumAnalyzerWindowType::NotUsed, true), {"windowSize"}},
        {"equal again", QmcSettings(9, 1, 8000, AudioSpectrumAnalyzerWindowType::NotUsed, true), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        config.Assign(c.assigned);
        // Comparing the whole list checks the order as well as that no signal comes twice.
        EXPECT_EQ(recorder.Take(), c.signalled);
        EXPECT_EQ(config.Settings(), std::optional<QualityMeterSettings>(c.assigned));
    }
}

// The cases build on each other here too: "steps = 16" is silent because the object starts with
// 16, and the second "windowType = 7" because the first has set it.
TEST(QualityMeterConfig, QmlWritesSignalOnlyChanges)
{
    QualityMeterConfig config(QmcSettings(16, 16384, 48000, AudioSpectrumAnalyzerWindowType::Hanning, true));
    QmcSignalRecorder recorder(config);
    const auto engine = qttest::MakeEngine();
    const struct
    {
        const char* assignment;
        const char* read;
        QString value;
        std::vector<std::string> signalled;
    } cases[] = {
        {"steps = 16", "steps", QStringLiteral("16"), {}},
        {"steps = 32", "steps", QStringLiteral("32"), {"steps"}},
        {"windowSize = 1024", "windowSize", QStringLiteral("1024"), {"windowSize"}},
        {"sampleFreqHz = 4294967295", "sampleFreqHz", QStringLiteral("4294967295"), {"sampleFreqHz"}},
        {"windowType = 7", "windowType", QStringLiteral("7"), {"windowType"}},
        {"windowType = 7", "windowType", QStringLiteral("7"), {}},
        // Not range-limited: the conversion to the server's form sends it
        // as NotUsed.
        {"windowType = 12", "windowType", QStringLiteral("12"), {"windowType"}},
        {"asyncMode = false", "asyncMode", QStringLiteral("false"), {"asyncMode"}},
        {"asyncMode = false", "asyncMode", QStringLiteral("false"), {}},
        {"valid", "valid", QStringLiteral("true"), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.assignment);
        // The result of the assignment is not used: in JavaScript it is the right-hand value,
        // whatever the property made of it. The separate read below shows what the object holds.
        qttest::Evaluate(*engine, &config, QString::fromLatin1(c.assignment));
        EXPECT_EQ(recorder.Take(), c.signalled);
        EXPECT_EQ(qttest::Evaluate(*engine, &config, QString::fromLatin1(c.read)).toString(), c.value);
    }
    // The cases after "windowType = 12" leave the window type alone, so the object still holds 12
    // here. The settings keep that number, and only ToRecord turns it into 0.
    const std::optional<QualityMeterSettings> settings = config.Settings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(static_cast<std::int64_t>(settings->windowType), 12);
    EXPECT_EQ(settings->ToRecord().WindowType, 0);
}

// The setters take 64-bit numbers while the settings hold 32-bit unsigned ones. A number outside 0
// to 4294967295 makes Settings() return nothing; a plain cast would have turned -1 into 4294967295
// and 2^32 into 0. Both ends of the range still fit.
TEST(QualityMeterConfig, CountsThatDoNotFitAreNotGivenBack)
{
    const struct
    {
        const char* name;
        void (QualityMeterConfig::*set)(qint64);
        qint64 value;
        bool fits;
    } cases[] = {
        {"steps -1", &QualityMeterConfig::setSteps, -1, false},
        {"window size 2^32", &QualityMeterConfig::setWindowSize, 4294967296LL, false},
        {"sample rate -5", &QualityMeterConfig::setSampleFreqHz, -5, false},
        {"sample rate 0", &QualityMeterConfig::setSampleFreqHz, 0, true},
        {"steps 2^32-1", &QualityMeterConfig::setSteps, 4294967295LL, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case, because a count that does not fit would stay in it and spoil
        // the next case.
        QualityMeterConfig config(QualityMeterSettings{});
        (config.*c.set)(c.value);
        EXPECT_EQ(config.Settings().has_value(), c.fits);
    }
}
} // namespace
