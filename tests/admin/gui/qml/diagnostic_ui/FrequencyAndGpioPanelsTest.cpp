// The frequency response and GPIO panels of the tests view, each shown
// alone over the manager and its test objects: the results row of a line
// per line abonent (none without one), its columns in the order low,
// reference, high as the frequency row above, a reading reaching its
// column; the GPIO squares of each output's check and of each input as the
// test switches the outputs of a device whose inputs follow them.

#include "MeasuredPanelsFixture.h"

#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/GPIOTestObject.h"
#include "rest_api/GpioData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>

namespace measuredpanelstest
{
namespace
{
class FrequencyAndGpioPanelsTest : public MeasuredPanelsFixture
{
protected:
    std::vector<std::string> Texts(const std::string& name, QQuickItem* in = nullptr) const
    {
        std::vector<std::string> texts;
        for (QQuickItem* item : All(name, in))
            texts.push_back(TextOf(item));
        return texts;
    }
    // The colours of the squares `name`, by the names the panel gives them.
    std::vector<std::string> Colors(const std::string& name) const
    {
        std::vector<std::string> colors;
        for (QQuickItem* item : All(name))
        {
            const QColor color = ColorOf(item);
            std::string text = color.name().toStdString();
            for (const char* known : {"orange", "green", "red", "#a3f07c", "#e4e4e4"})
                if (color == QColor(known))
                    text = known;
            colors.push_back(text);
        }
        return colors;
    }
    void SetLevel(const char* abonent, float level)
    {
        data->FindAbonent(QString::fromLatin1(abonent))->data.inVu = level + 12.0f;
    }
};

TEST_F(FrequencyAndGpioPanelsTest, TheFrequencyResultsHoldALineOfCellsPerLineAbonent)
{
    const struct
    {
        const char* device;
        std::vector<std::string> abonents;
    } cases[] = {
        {"rack", {"rack-a1", "rack-a3", "rack-a4"}},
        {"aesrack", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.device);
        ASSERT_NO_FATAL_FAILURE(Host(c.device, T::Vx604LineFrequencyResponse, "FrequencyResponseCheck"));
        EXPECT_EQ(TextOf(One("testTitle")), "Frequency response VX-604-line check");
        EXPECT_EQ(Texts("sinGenFreqLowField"), std::vector<std::string>{"100"});
        EXPECT_EQ(Texts("sinGenFreqHighField"), std::vector<std::string>{"10000"});
        EXPECT_EQ(Texts("sinGendBFSField"), std::vector<std::string>{"-6.00"});
        const std::size_t n = c.abonents.size();
        EXPECT_EQ(One("frequencyResultsRow")->height(), 21.0 * static_cast<double>(n));
        EXPECT_EQ(Texts("frequencyAbonentLabel"), c.abonents);
        for (const char* column : {"lowResults", "refResults", "highResults"})
        {
            SCOPED_TRACE(column);
            std::vector<QQuickItem*> cells = All("frequencyResultCell", One(column));
            ASSERT_EQ(cells.size(), n);
            for (QQuickItem* cell : cells)
            {
                EXPECT_EQ(ColorOf(cell), QColor("orange"));
                EXPECT_EQ(TextOf(One("resultValue", cell)), "-100.0");
            }
        }
        // Low, reference, high from left to right, each cell in the middle
        // of its third of the block.
        const auto centre = [](QQuickItem* item) { return item->mapToScene({item->width() / 2, 0}).x(); };
        if (n > 0)
        {
            EXPECT_LT(centre(One("lowResults")), centre(One("refResults")));
            EXPECT_LT(centre(One("refResults")), centre(One("highResults")));
            EXPECT_EQ(One("lowResults")->width(), One("highResults")->width());
        }
        for (const char* column : {"lowResults", "refResults", "highResults"})
            for (QQuickItem* cell : All("frequencyResultCell", One(column)))
            {
                EXPECT_NEAR(centre(cell), centre(One(column)), 1.0) << column;
                EXPECT_EQ(cell->size(), QSizeF(65, 20)) << column;
            }
        EXPECT_EQ(All("stubsButton").size(), 1u) << "the switch is always offered";
    }
}

TEST_F(FrequencyAndGpioPanelsTest, AReadingAtTheReferenceFrequencyFillsTheMiddleColumn)
{
    ASSERT_NO_FATAL_FAILURE(Host("rack", T::Vx604LineFrequencyResponse, "FrequencyResponseCheck"));
    auto* test = Test<FrequencyResponseTestObject>();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(All("frequencyResultCell", One("refResults")).size(), 3u);
    SetLevel("rack-a1", -20.0f);
    SetLevel("rack-a3", -21.25f);
    SetLevel("rack-a4", -22.0f);
    QQuickItem* start = One("startTestButton");
    ASSERT_TRUE(start->isEnabled());
    Click(start);
    EXPECT_EQ(test->state(), S::InProgress);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(One("stubsButton")->isEnabled()) << "the switch stays while the test runs";
    // The reference tone plays its pause before its level is read.
    ASSERT_TRUE(PumpUntil([&] {
        harness->Settle();
        return Texts("resultValue", One("refResults")) != std::vector<std::string>(3, "-100.0");
    }));
    EXPECT_EQ(Texts("resultValue", One("refResults")), (std::vector<std::string>{"-20.0", "-21.3", "-22.0"}));
    for (QQuickItem* cell : All("frequencyResultCell", One("refResults")))
        EXPECT_EQ(ColorOf(cell), QColor("green"));
    for (QQuickItem* cell : All("frequencyResultCell", One("lowResults")))
        EXPECT_EQ(ColorOf(cell), QColor("orange")) << "the low tone is read next";
    Click(One("stopTestButton"));
    EXPECT_EQ(test->state(), S::NotStarted);
    EXPECT_TRUE(start->isEnabled());
}

// The device's loop from outputs to inputs, with inputs 1 and 2 crossed:
// all on and all off pass, output 0 drives its own input, output 1 the
// wrong one.
std::vector<bool> CrossedLoop(const std::array<bool, 4>& outputs)
{
    return {outputs[0], outputs[2], outputs[1], outputs[3]};
}

TEST_F(FrequencyAndGpioPanelsTest, TheGpioSquaresShowEachOutputsCheckAndEachInput)
{
    ASSERT_NO_FATAL_FAILURE(Host("p601", T::Vx601Gpio, "GPIOCheck"));
    auto* test = Test<GPIOTestObject>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(TextOf(One("testTitle")), "GPIO check");
    using Squares = std::vector<std::string>;
    const std::string orange = "orange", green = "green", red = "red", active = "#a3f07c", idle = "#e4e4e4";
    EXPECT_EQ(Colors("gpioCheckSquare"), Squares(4, orange));
    EXPECT_EQ(Colors("gpiValueSquare"), Squares(4, idle));

    // The squares as each reading and each verdict leaves them (the panel
    // is told first).
    std::vector<Squares> inputsSeen;
    std::vector<Squares> checksSeen;
    QObject context;
    QObject::connect(test, &GPIOTestObject::gpiValueChanged, &context,
                     [&] { inputsSeen.push_back(Colors("gpiValueSquare")); });
    QObject::connect(test, &GPIOTestObject::gpioCheckChanged, &context,
                     [&] { checksSeen.push_back(Colors("gpioCheckSquare")); });

    // The inputs follow each switch of the outputs the test sends.
    std::array<bool, 4> outputs{};
    std::size_t seen = 0;
    const auto follow = [&] {
        const auto requests = client.Requests();
        bool switched = false;
        for (; seen < requests.size(); ++seen)
        {
            if (requests[seen].name != L"ChangeGpo")
                continue;
            for (const auto& item : nlohmann::json::parse(WideToUtf8(requests[seen].args.back()), nullptr, false))
                if (const std::size_t index = item.value("Index", std::size_t{4}); index < outputs.size())
                    outputs[index] = item.value("Value", false);
            switched = true;
        }
        if (!switched)
            return;
        const std::vector<bool> values = CrossedLoop(outputs);
        std::vector<RestApi::GPIData> inputs(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            inputs[i].index = static_cast<std::uint32_t>(i);
            inputs[i].value = values[i];
        }
        data->OnGpiChanged(QStringLiteral("p601"), inputs);
    };

    Click(One("startTestButton"));
    ASSERT_TRUE(PumpUntil([&] {
        follow();
        return test->state() == S::Error;
    }));
    harness->Settle();
    ASSERT_GE(inputsSeen.size(), 4u);
    EXPECT_EQ(inputsSeen[0], Squares(4, active)) << "every output on";
    EXPECT_EQ(inputsSeen[1], Squares(4, idle)) << "every output off";
    EXPECT_EQ(inputsSeen[2], (Squares{active, idle, idle, idle})) << "output 0";
    EXPECT_EQ(inputsSeen[3], (Squares{idle, idle, active, idle})) << "output 1 drives input 2";
    ASSERT_FALSE(checksSeen.empty());
    EXPECT_EQ(checksSeen.back(), (Squares{green, red, orange, orange}));
    EXPECT_EQ(Colors("gpioCheckSquare"), (Squares{green, red, orange, orange}))
        << "the verdicts stay after the test failed";
}
} // namespace
} // namespace measuredpanelstest
