#include "GenTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;

// What the layout editor refuses in a device's abonents, as its own rule
// counts plugs: every channel has one input and one output plug, a plug
// belongs to at most one abonent, a stereo abonent starts on an even
// channel and takes the next one as well, and no abonent lies beyond the
// device's channel count. A mode left out or "Default" is a mono input and
// output. Empty when the layout keeps to the rule.
std::string AudioLayoutFault(const json& device, const std::vector<const json*>& abonents)
{
    const int64_t count = device.at("AudioIoCount").get<int64_t>();
    std::set<std::pair<int64_t, bool>> taken; // (channel, input plug)
    for (const json* abonent : abonents)
    {
        const std::string where = abonent->at("Id").get<std::string>() + ": ";
        if (!abonent->contains("AudioIoNum") || !abonent->at("AudioIoNum").is_number_unsigned())
            return where + "no channel";
        const int64_t channel = abonent->at("AudioIoNum").get<int64_t>();
        std::string mode = abonent->value("AudioIoMode", "Default");
        if (mode == "Default")
            mode = "MonoIo";
        const bool stereo = mode.rfind("Stereo", 0) == 0;
        const bool input = mode.ends_with("In") || mode.ends_with("Io");
        const bool output = mode.ends_with("Out") || mode.ends_with("Io");
        if (stereo && channel % 2 != 0)
            return where + mode + " on the odd channel " + std::to_string(channel);
        for (int64_t ch = channel; ch <= channel + (stereo ? 1 : 0); ++ch)
        {
            if (ch >= count)
                return where + mode + " at " + std::to_string(channel) + " beyond the count " + std::to_string(count);
            for (const bool plug : {true, false})
                if (((plug && input) || (!plug && output)) && !taken.insert({ch, plug}).second)
                    return where + mode + " at " + std::to_string(channel) + " takes the " +
                           (plug ? "input" : "output") + " of channel " + std::to_string(ch) + " a second time";
        }
    }
    return {};
}

// Stereo abonents seen, so that a configuration without any shows.
size_t ExpectAudioLayoutsKeepToTheRule(const Configuration& config)
{
    std::map<std::string, std::vector<const json*>> abonentsOf;
    size_t stereo = 0;
    for (const json& abonent : Records(config, names::kAbonents))
    {
        abonentsOf[abonent.at("DeviceId").get<std::string>()].push_back(&abonent);
        stereo += abonent.value("AudioIoMode", "").rfind("Stereo", 0) == 0 ? 1 : 0;
    }
    for (const json& device : Records(config, names::kDevices))
    {
        const std::string fault = AudioLayoutFault(device, abonentsOf[device.at("Id").get<std::string>()]);
        EXPECT_EQ(fault, "") << device.at("Id") << " " << device.at("Type");
    }
    return stereo;
}

TEST(GeneratedAudioLayouts, EveryDeviceLayoutIsOneTheLayoutEditorAllowsAtEverySizeInBothForms)
{
    struct Case
    {
        uint64_t seed;
        size_t devices, abonents, slots, connections;
        bool installationToo = true;
    };
    // The server's default sizes, the program tests' and the generator
    // tests' small configurations, the demo's, and the sizes the
    // generator's tests ask for; the largest follows. The installation form
    // refuses two of them: its panels hold one abonent each, whose slots are
    // too few for that many numbers.
    const Case cases[] = {{1, 4, 16, 32, 8},       {7, 6, 24, 32, 10},     {7, 30, 90, 100, 14},
                          {1, 60, 600, 1200, 150}, {99, 1, 2, 0, 1},       {99, 3, 7, 5, 2, false},
                          {99, 27, 27, 0, 6},      {99, 40, 413, 977, 61}, {99, 27, 54, 20000, 1, false}};
    for (const bool installation : {false, true})
    {
        for (const Case& c : cases)
        {
            if (installation && !c.installationToo)
                continue;
            GeneratorOptions options;
            options.seed = c.seed;
            options.devices = c.devices;
            options.abonents = c.abonents;
            options.slotCount = c.slots;
            options.connections = c.connections;
            options.installationLike = installation;
            SCOPED_TRACE(std::to_string(c.devices) + "/" + std::to_string(c.abonents) +
                         (installation ? " installation" : " tests"));
            const size_t stereo = ExpectAudioLayoutsKeepToTheRule(Generate(options));
            if (c.abonents >= 16)
            {
                EXPECT_GT(stereo, 0u) << "no stereo abonent to check";
            }
        }
        SCOPED_TRACE(installation ? "largest installation" : "largest tests");
        if (installation)
        {
            GeneratorOptions options = LargestOptions(20260101);
            options.installationLike = true;
            EXPECT_GT(ExpectAudioLayoutsKeepToTheRule(Generate(options)), 0u);
        }
        else
        {
            EXPECT_GT(ExpectAudioLayoutsKeepToTheRule(LargestConfig()), 0u);
        }
    }
}
} // namespace
} // namespace testserver::gen::testing
