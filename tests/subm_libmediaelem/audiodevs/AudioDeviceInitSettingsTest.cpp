#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsVantlink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using media::AudioChannelRange;
using media::AudioDeviceInitSettings;
using media::AudioDeviceInitSettingsASIO;
using media::AudioDeviceInitSettingsEmulation;
using media::AudioDeviceInitSettingsVantlink;

void ExpectBaseDefaults(const AudioDeviceInitSettings& s)
{
    EXPECT_TRUE(s.Name.empty());
    EXPECT_EQ(s.Format, media::AudioFormat());
    EXPECT_FALSE(s.Format.IsValid());
    EXPECT_EQ(s.BufferSizeSamples, 0u);
    EXPECT_EQ(s.PeriodReqSizeSamples, 0u);
    EXPECT_FALSE(s.Reserved);
    EXPECT_TRUE(s.RealtimePriority);
}

TEST(AudioDeviceInitSettings, DefaultsOfEveryForm)
{
    ExpectBaseDefaults(AudioDeviceInitSettings());

    const AudioDeviceInitSettingsASIO asio;
    ExpectBaseDefaults(asio);
    EXPECT_TRUE(asio.Channels.empty());

    const AudioDeviceInitSettingsVantlink vantlink;
    ExpectBaseDefaults(vantlink);
    EXPECT_EQ(vantlink.LocalJsonPort, 0u);
    EXPECT_EQ(vantlink.LocalRtpPort, 0u);
    EXPECT_TRUE(vantlink.Channels.empty());

    const AudioDeviceInitSettingsEmulation emulation;
    ExpectBaseDefaults(emulation);
    EXPECT_EQ(emulation.SinGenInfo.Frequency, 1000u);
    EXPECT_EQ(emulation.SinGenInfo.LevelDb, 0.0);

    const AudioChannelRange range;
    EXPECT_EQ(range.First, 0u);
    EXPECT_EQ(range.Last, 0u);
}

// Which tag answers for each form, through a base reference, const or not.
TEST(AudioDeviceInitSettings, EachTagAnswersOnlyForItsOwnForm)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<AudioDeviceInitSettings> settings;
        bool asio, vantlink, emulation;
    };
    Case cases[] = {
        {"base", std::make_unique<AudioDeviceInitSettings>(), false, false, false},
        {"ASIO", std::make_unique<AudioDeviceInitSettingsASIO>(), true, false, false},
        {"Vantlink", std::make_unique<AudioDeviceInitSettingsVantlink>(), false, true, false},
        {"Emulation", std::make_unique<AudioDeviceInitSettingsEmulation>(), false, false, true},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDeviceInitSettings& s = *c.settings;
        const AudioDeviceInitSettings& cs = s;
        const void* self = c.settings.get();
        EXPECT_EQ(s.AsASIO(), c.asio ? self : nullptr);
        EXPECT_EQ(cs.AsASIO(), c.asio ? self : nullptr);
        EXPECT_EQ(s.AsVantlink(), c.vantlink ? self : nullptr);
        EXPECT_EQ(cs.AsVantlink(), c.vantlink ? self : nullptr);
        EXPECT_EQ(s.AsEmulation(), c.emulation ? self : nullptr);
        EXPECT_EQ(cs.AsEmulation(), c.emulation ? self : nullptr);
    }
}

// A device reaches the driver-specific fields through the tag of a base
// reference, and an owner's copy of the subclass carries them all.
TEST(AudioDeviceInitSettings, DriverFieldsReachableThroughTheBaseAndCopied)
{
    AudioDeviceInitSettingsVantlink original;
    original.Name = L"VX-0042";
    original.Format = media::AudioFormat(media::CodecType::PCM32Float, 48000, 2);
    original.BufferSizeSamples = 1920;
    original.PeriodReqSizeSamples = 192;
    original.Reserved = true;
    original.RealtimePriority = false;
    original.LocalJsonPort = 30000;
    original.LocalRtpPort = 65535;
    original.Channels = {{0, 1}, {6, 6}};

    const std::unique_ptr<AudioDeviceInitSettings> owned = std::make_unique<AudioDeviceInitSettingsVantlink>(original);
    const AudioDeviceInitSettings& given = *owned;
    const AudioDeviceInitSettingsVantlink* v = given.AsVantlink();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Name, L"VX-0042");
    EXPECT_EQ(v->Format, original.Format);
    EXPECT_EQ(v->BufferSizeSamples, 1920u);
    EXPECT_EQ(v->PeriodReqSizeSamples, 192u);
    EXPECT_TRUE(v->Reserved);
    EXPECT_FALSE(v->RealtimePriority);
    EXPECT_EQ(v->LocalJsonPort, 30000u);
    EXPECT_EQ(v->LocalRtpPort, 65535u);
    EXPECT_EQ(v->Channels, (std::vector<AudioChannelRange>{{0, 1}, {6, 6}}));

    // The base part alone, as a device keeps it when the form is not its own.
    AudioDeviceInitSettings base;
    base = given;
    EXPECT_EQ(base.AsVantlink(), nullptr);
    EXPECT_EQ(base.Name, L"VX-0042");
    EXPECT_EQ(base.Format, original.Format);

    // Copies own their format.
    original.Format.SetSampleFreq(44100);
    EXPECT_EQ(v->Format.GetSampleFreq(), 48000u);
}

// Owners destroy settings through the base pointer; the subclass's own
// destructor must run (its fields are released).
TEST(AudioDeviceInitSettings, DestroyedAsTheObjectTheyAre)
{
    struct Counted : AudioDeviceInitSettingsEmulation
    {
        explicit Counted(int& destroyed) : m_destroyed(destroyed) {}
        ~Counted() override { ++m_destroyed; }
        int& m_destroyed;
    };
    int destroyed = 0;
    {
        std::unique_ptr<AudioDeviceInitSettings> owned = std::make_unique<Counted>(destroyed);
        ASSERT_NE(owned->AsEmulation(), nullptr);
    }
    EXPECT_EQ(destroyed, 1);
}
} // namespace
