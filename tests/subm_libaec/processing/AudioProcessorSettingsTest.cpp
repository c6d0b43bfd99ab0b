/*
 * Checks the texts of the processing enums and the rules by which audio processor settings are
 * copied and compared. AssignProcessing takes over a subset of the fields and leaves the rest of
 * the target alone; Differs reports a change in another, larger subset. The two sets are not the
 * same: output format, block count, reset interval and the silence bypass switch count as
 * differences but are not assigned, so settings can still differ right after an assignment.
 */
#include <gtest/gtest.h>

#include "processing/AudioProcessingEnums.h"
#include "processing/AudioProcessorSettings.h"

namespace Media::AudioProcessing
{
namespace
{
TEST(NoiseSuppressionLevelTexts, ReadAndWriteExactTextsOnly)
{
    // Each row is checked in both directions, so a text that is written can be read back to the
    // same level.
    const std::pair<NoiseSuppressionLevel, const wchar_t*> rows[] = {{NoiseSuppressionLevel::Low, L"Low"},
                                                                      {NoiseSuppressionLevel::Moderate, L"Moderate"},
                                                                      {NoiseSuppressionLevel::High, L"High"},
                                                                      {NoiseSuppressionLevel::VeryHigh, L"VeryHigh"}};
    for (const auto& [level, text] : rows)
    {
        EXPECT_EQ(NoiseSuppressionLevelToStr(level), text);
        EXPECT_EQ(NoiseSuppressionLevelFromStr(text), level);
    }
    // A value outside the enum gives an empty text, and reading an empty text gives no level.
    // Reading is exact: other case, an inner space or a trailing space is refused rather than
    // repaired.
    EXPECT_EQ(NoiseSuppressionLevelToStr(static_cast<NoiseSuppressionLevel>(9)), L"");
    for (const wchar_t* bad : {L"", L"low", L"Very High", L"Moderate "})
        EXPECT_FALSE(NoiseSuppressionLevelFromStr(bad).has_value()) << bad;
    EXPECT_EQ(AudioProcessorEngineKindTable().ToStr(AudioProcessorEngineKind::WebRTC3), L"WebRTC3");
    EXPECT_EQ(AudioProcessorEngineKindTable().FindEnum(L"Bypass"), AudioProcessorEngineKind::Bypass);
    EXPECT_EQ(AudioProcessingModeTable().ToStr(AudioProcessingMode::Sync), L"Sync");
    EXPECT_EQ(AudioProcessingModeTable().FindEnum(L"Async"), AudioProcessingMode::Async);
}

TEST(AudioProcessorSettings, AssignTakesOnlyTheProcessingParameters)
{
    // The target starts with values of its own in fields that the assignment must leave alone. For
    // example its reset interval of 60 has to survive a source that holds 5.
    AudioProcessorSettings target;
    target.Name = L"mine";
    target.BlockCount = 4;
    target.ResetIntervalSeconds = 60;
    target.Mode = 1;
    target.EngineKind = 1;
    target.EnableSilenceBypass = true;

    AudioProcessorSettings source;
    source.Name = L"theirs";
    source.CaptureFormat = media::AudioFormat(media::CodecType::PCM32FloatP, 48000, 2);
    source.RenderFormat = media::AudioFormat(media::CodecType::PCM32FloatP, 16000, 1);
    source.OutputFormat = media::AudioFormat(media::CodecType::PCM32FloatP, 8000, 1);
    source.DelayMs = 130;
    source.EnableHighPassFilter = true;
    source.EnableStatistics = false;
    source.EnableEchoCanceller = false;
    source.MobileMode = true;
    source.EnableNoiseSuppression = true;
    source.NoiseSuppressionLevel = 3;
    source.EnableGainControl = true;
    source.EnableTransientSuppression = true;
    source.EnableSilenceBypass = false;
    source.SilenceMs = 250;
    source.ResetIntervalSeconds = 5;

    // Capture and render formats are taken over while the output format is not, so the target may
    // end up with formats that do not belong together until its owner sets the output format.
    target.AssignProcessing(source);
    EXPECT_EQ(target.CaptureFormat, source.CaptureFormat);
    EXPECT_EQ(target.RenderFormat, source.RenderFormat);
    EXPECT_EQ(target.DelayMs, 130u);
    EXPECT_TRUE(target.EnableHighPassFilter);
    EXPECT_FALSE(target.EnableStatistics);
    EXPECT_FALSE(target.EnableEchoCanceller);
    EXPECT_TRUE(target.MobileMode);
    EXPECT_TRUE(target.EnableNoiseSuppression);
    EXPECT_EQ(target.NoiseSuppressionLevel, 3u);
    EXPECT_TRUE(target.EnableGainControl);
    EXPECT_TRUE(target.EnableTransientSuppression);
    EXPECT_EQ(target.SilenceMs, 250u);
    // Kept: identity, layout, output format, period, bypass switch, mode, kind.
    EXPECT_EQ(target.Name, L"mine");
    EXPECT_NE(target.OutputFormat, source.OutputFormat);
    EXPECT_EQ(target.BlockCount, 4u);
    EXPECT_EQ(target.ResetIntervalSeconds, 60u);
    EXPECT_TRUE(target.EnableSilenceBypass);
    EXPECT_EQ(target.Mode, 1u);
    EXPECT_EQ(target.EngineKind, 1u);
}

TEST(AudioProcessorSettings, DiffersOnProcessingFieldsOnly)
{
    using Edit = void (*)(AudioProcessorSettings&);
    // Each row changes one field to a value other than the one in `base`, which for the switches
    // and numbers is the default. If a default is changed to the value used here, that row no
    // longer makes a difference and fails.
    const std::pair<const char*, Edit> differing[] = {
        {"capture", [](AudioProcessorSettings& s) { s.CaptureFormat.SetSampleFreq(16000); }},
        {"render", [](AudioProcessorSettings& s) { s.RenderFormat.SetNumChans(2); }},
        {"output", [](AudioProcessorSettings& s) { s.OutputFormat.SetSampleFreq(8000); }},
        {"blocks", [](AudioProcessorSettings& s) { s.BlockCount = 2; }},
        {"delay", [](AudioProcessorSettings& s) { s.DelayMs = 11; }},
        {"reset", [](AudioProcessorSettings& s) { s.ResetIntervalSeconds = 1; }},
        {"hpf", [](AudioProcessorSettings& s) { s.EnableHighPassFilter = true; }},
        {"stats", [](AudioProcessorSettings& s) { s.EnableStatistics = false; }},
        {"aec", [](AudioProcessorSettings& s) { s.EnableEchoCanceller = false; }},
        {"mobile", [](AudioProcessorSettings& s) { s.MobileMode = true; }},
        {"ns", [](AudioProcessorSettings& s) { s.EnableNoiseSuppression = true; }},
        {"nslevel", [](AudioProcessorSettings& s) { s.NoiseSuppressionLevel = 2; }},
        {"agc", [](AudioProcessorSettings& s) { s.EnableGainControl = true; }},
        {"ts", [](AudioProcessorSettings& s) { s.EnableTransientSuppression = true; }},
        {"bypass", [](AudioProcessorSettings& s) { s.EnableSilenceBypass = false; }},
        {"silence", [](AudioProcessorSettings& s) { s.SilenceMs = 20; }},
    };
    // The formats need real values first, so that the edits to 16000 Hz, 8000 Hz and two channels
    // change something.
    AudioProcessorSettings base;
    base.CaptureFormat = media::AudioFormat(media::CodecType::PCM32FloatP, 48000, 1);
    base.RenderFormat = base.CaptureFormat;
    base.OutputFormat = base.CaptureFormat;
    for (const auto& [name, edit] : differing)
    {
        // A fresh copy per row keeps the edits apart; otherwise the first difference would hide a
        // field that Differs overlooks.
        AudioProcessorSettings other = base;
        edit(other);
        EXPECT_TRUE(base.Differs(other)) << name;
    }
    // These five fields are changed together and still must not count as a difference, so a caller
    // that relies on Differs alone will not notice a new mode or engine kind.
    AudioProcessorSettings same = base;
    same.Name = L"other";
    same.BlockMs = 20;
    same.Mode = 1;
    same.SkipWhenBusy = false;
    same.EngineKind = 0;
    EXPECT_FALSE(base.Differs(same));
}
} // namespace
} // namespace Media::AudioProcessing
