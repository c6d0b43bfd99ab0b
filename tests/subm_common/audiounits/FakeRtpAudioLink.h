#pragma once
// A stand-in for the units' RTP link: it records what the device object
// asks of it and lets the test deliver the ticks.

#include "audiounits/IRtpAudioLink.h"
#include "net/ISyncTarget.h"

#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace unittest
{
struct FakeLinkRecord
{
    Vantlink::RtpAudioLinkInfo info;
    bool initialised = false;
    bool started = false;
    bool stopped = false;
    size_t recvCalls = 0;
    size_t sendCalls = 0;
    std::vector<float*> lastRecvBuffers;
    std::vector<float*> lastSendBuffers;
    // Fills the receive buffers of each period (left alone when empty).
    std::function<void(const std::vector<float*>& buffers, std::uint32_t samples)> fillRecv;
    // What each send buffer held, per period (empty for a null buffer).
    std::vector<std::vector<std::vector<float>>> sent;
};

class FakeRtpAudioLink : public Vantlink::IRtpAudioLink
{
public:
    explicit FakeRtpAudioLink(FakeLinkRecord& record) : m_record(record) {}

    void AddTarget(Network::ISyncTarget* target) override { m_targets.insert(target); }
    ErrInfo DelTarget(Network::ISyncTarget* target) override
    {
        m_targets.erase(target);
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Init(const Vantlink::RtpAudioLinkInfo& info) override
    {
        m_record.info = info;
        m_record.initialised = true;
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Start() override
    {
        m_record.started = true;
        return ErrInfo(ERR_HERE);
    }
    void Stop() override { m_record.stopped = true; }
    void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) override
    {
        ++m_record.recvCalls;
        m_record.lastRecvBuffers = buffers;
        if (m_record.fillRecv)
            m_record.fillRecv(buffers, samples);
    }
    void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) override
    {
        ++m_record.sendCalls;
        m_record.lastSendBuffers = buffers;
        std::vector<std::vector<float>> period;
        for (float* buffer : buffers)
            period.push_back(buffer != nullptr ? std::vector<float>(buffer, buffer + samples) : std::vector<float>());
        m_record.sent.push_back(std::move(period));
    }

    void Tick(std::int64_t position)
    {
        for (Network::ISyncTarget* target : m_targets)
            target->OnSync(this, position, 48000);
    }

private:
    FakeLinkRecord& m_record;
    std::set<Network::ISyncTarget*> m_targets;
};

// Registers a factory that makes fake links for the span of a test; the
// last link made is reachable through Link().
class ScopedFakeLinks
{
public:
    ScopedFakeLinks()
    {
        Vantlink::SetRtpAudioLinkFactory([this](const std::wstring&, Network::INetManager&) {
            auto link = std::make_unique<FakeRtpAudioLink>(m_record);
            m_link = link.get();
            return std::unique_ptr<Vantlink::IRtpAudioLink>(std::move(link));
        });
    }
    ~ScopedFakeLinks() { Vantlink::SetRtpAudioLinkFactory({}); }

    FakeLinkRecord& Record() { return m_record; }
    FakeRtpAudioLink* Link() { return m_link; }

private:
    FakeLinkRecord m_record;
    FakeRtpAudioLink* m_link = nullptr;
};
} // namespace unittest
