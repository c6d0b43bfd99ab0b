// Reading and writing the largest device list (2,000 devices, each with its
// settings, description, state and kind section, every kind present, and
// 20,000 abonents in all) beside the JSON library's own work on the same
// document: reading the devices from the parsed document against parsing
// its text, and writing them into a document against generating the text of
// that document; and writing them as UTF-8 text straight from the records
// against generating the UTF-8 text of the parsed document.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "RecordTextBench.h"
#include "formats/CodecParameters.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/Device.h"
#include "rest_api/RestJson.h"

namespace
{
using RestApi::Device;

// Times the same kinds of JSON work as the abonent list benchmark, but on nested records, where
// each device carries its own abonents. MakeDevices fills the list from indexes alone and calls
// FillSection for the part that depends on the kind, which in turn uses EmplaceSection to turn a
// run-time index into a compile-time one. Document then wraps the devices under the key "List",
// which the read benchmark must use as well. Every benchmark builds its input before the timed
// loop.
constexpr std::size_t kDevices = 2000;
constexpr std::size_t kAbonentsPerDevice = 10;

// Expands to one comparison per index in the sequence, and only the matching one constructs its
// alternative. With index 2, the tests for 0 and 1 do nothing and emplace<2> runs. An index beyond
// the sequence matches nothing and leaves the section as it was.
template <std::size_t... I>
void EmplaceSection(RestApi::DeviceSpecific& section, std::size_t index, std::index_sequence<I...>)
{
    ((index == I ? (void)section.template emplace<I>() : (void)0), ...);
}

void FillSection(RestApi::DeviceSpecific& section, std::size_t i)
{
    // The modulo keeps the index within the sequence, so one alternative is always built, and
    // consecutive devices step through all of them. This has to come before the pointers below are
    // taken, because emplacing destroys the previous alternative.
    EmplaceSection(section, i % RestApi::kDeviceSpecificCount,
                   std::make_index_sequence<RestApi::kDeviceSpecificCount>{});
    // The pointer is null for sections without this part, so only the kinds that have it are
    // filled. The panel test below is independent of this one.
    if (RestApi::DeviceVx6xxSpecific* board = RestApi::GetBoardSpecificData(section))
    {
        board->currentPage = static_cast<std::uint32_t>(i % 4);
        board->micAutoMute = true;
        board->deviceClass = OrvanelCommon::DeviceClass::Hardware;
        board->pagesInfo.emplace(3);
    }
    if (RestApi::DeviceVx6xxPanelSpecific* panel = RestApi::GetPanelSpecificData(section))
    {
        panel->useHeadset = i % 2 == 0;
        panel->headsetMicGain = -3.5f;
        panel->deviceSpeakerGain = 1.5f;
        panel->channelSpeakerGainRange.emplace();
        panel->allowResetStates = true;
        // Names the device's own first abonent, by the numbering MakeDevices uses: device 12 gets
        // abonent-120.
        panel->freeChannelAbonent = L"abonent-" + std::to_wstring(i * kAbonentsPerDevice);
    }
}

std::vector<Device> MakeDevices()
{
    std::vector<Device> devices(kDevices);
    for (std::size_t i = 0; i < kDevices; ++i)
    {
        Device& d = devices[i];
        const std::wstring id = L"device-" + std::to_wstring(i);
        d.id = id;
        d.title = L"Studio " + std::to_wstring(i);
        d.comment = L"floor " + std::to_wstring(i % 7);
        d.enabled = true;
        d.orderNum = static_cast<std::uint32_t>(i);
        // Cycles through 1 to 27 and never gives 0: device 26 gets 27 and device 27 starts again
        // at 1.
        d.type = static_cast<OrvanelCommon::DeviceType>(1 + i % 27);
        d.stretchBufferType = OrvanelCommon::StretchBufferType::Soxr;
        FillSection(d.specific, i);
        if (i % 3 == 0)
            d.rtpQueueParams.emplace().recvDelay = 20;
        d.rtpAudioDataLength = 5;
        d.samplingRate = 48000;
        d.rtpAudioCodec = i % 5 == 0 ? media::CodecType::OPUS : media::CodecType::PCM16Fixed;
        // Uses the same condition as the codec choice above; change both together, or the
        // parameters no longer belong to the chosen codec.
        if (i % 5 == 0)
            d.rtpAudioCodecParams = media::CodecParameters::Create(media::CodecType::OPUS);
        d.syncEnabled = true;
        d.syncResamplerType = dsp::ResamplerType::Bez6;
        d.streamingProtocol = OrvanelCommon::StreamingProtocol::RtpOverUdp;
        d.customAttributeValues = {{L"room", std::to_wstring(i % 11)}};
        d.buildVersion = L"4.2.1";
        d.buildDate = L"2026-03-01";
        d.hardwareFirmware = L"hw-1a2b";
        d.frontPanelFirmware = L"fp-3c4d";
        d.audioIoCount = kAbonentsPerDevice;
        d.gpo.resize(4);
        d.capabilities.rtpOverTcp = i % 2 == 1;

        d.deviceId = id;
        d.state = OrvanelCommon::DeviceConnectionState::Connected;
        d.ipAddr = L"127.0.0." + std::to_wstring(i % 250 + 1);
        // Copies the address set just above, so the two lines must keep their order.
        d.clientRtpAddr = d.ipAddr;
        d.serverRtpPort = static_cast<std::uint32_t>(20000 + 2 * i);
        d.macAddr = L"02:00:00:00:00:01";
        d.gpi.emplace(4);
        d.rtpStreamStateClientSide = 1;
        d.rtpStreamStateServerSide = 1;

        d.abonents.resize(kAbonentsPerDevice);
        for (std::size_t k = 0; k < kAbonentsPerDevice; ++k)
        {
            RestApi::Abonent& a = d.abonents[k];
            // Numbers abonents across the whole list, so ids stay unique: device 12 with k = 3
            // gives abonent-123, and the last one is abonent-19999.
            a.id = L"abonent-" + std::to_wstring(i * kAbonentsPerDevice + k);
            a.deviceId = id;
            a.audioIoNum = static_cast<std::uint32_t>(k);
            a.inGain = 0.5f;
            a.title = L"Channel " + std::to_wstring(k);
            a.available = true;
            a.orderNum = static_cast<std::uint32_t>(k);
            // Takes the device's index, not k, so all abonents of a device carry the same room as
            // the device itself.
            a.customAttributeValues = {{L"room", std::to_wstring(i % 11)}};
        }
    }
    return devices;
}

JSON::Value Document(const std::vector<Device>& devices)
{
    JSON::Value document;
    RestApi::WriteRecordList(document, L"List", devices);
    return document;
}

void BM_ReadDeviceList(benchmark::State& state)
{
    const JSON::Value document = Document(MakeDevices());
    for (auto _ : state)
    {
        // A fresh vector per pass; freeing the devices and their nested abonents counts towards
        // the time.
        std::vector<Device> read;
        benchmark::DoNotOptimize(RestApi::ReadRecordList(document, L"List", read));
        benchmark::DoNotOptimize(read.data());
    }
}

void BM_ParseDeviceListText(benchmark::State& state)
{
    // Only the text is kept; the devices and the document behind it are gone before the loop.
    const std::wstring text = Document(MakeDevices()).ToString();
    for (auto _ : state)
    {
        JSON::Value parsed;
        benchmark::DoNotOptimize(JSON::ParseText(text, parsed));
    }
}

void BM_WriteDeviceList(benchmark::State& state)
{
    const std::vector<Device> devices = MakeDevices();
    for (auto _ : state)
    {
        // Starts empty each time, so a pass covers building the whole document and releasing it.
        JSON::Value document;
        RestApi::WriteRecordList(document, L"List", devices);
        benchmark::DoNotOptimize(document);
    }
}

void BM_GenerateDeviceListText(benchmark::State& state)
{
    const JSON::Value document = Document(MakeDevices());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ToString());
}
void BM_WriteDeviceListUtf8Text(benchmark::State& state)
{
    const std::vector<Device> devices = MakeDevices();
    // The parsed copy is a temporary that lives until the call returns, so its release stays out
    // of the helper's loop. The lambda refers to devices, which outlives the call.
    benchsupport::WriteUtf8Text(state, benchsupport::ParsedCopy(Document(devices)),
                                [&devices] { return benchsupport::RecordListUtf8Text(L"List", devices); });
}

void BM_GenerateDeviceListUtf8Text(benchmark::State& state)
{
    // The devices and the first document are temporaries of this same statement, so they too stay
    // in memory until the helper returns.
    benchsupport::GenerateParsedUtf8Text(state, benchsupport::ParsedCopy(Document(MakeDevices())));
}
} // namespace

BENCHMARK(BM_ReadDeviceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeviceListText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDeviceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDeviceListText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDeviceListUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDeviceListUtf8Text)->Unit(benchmark::kMillisecond);
