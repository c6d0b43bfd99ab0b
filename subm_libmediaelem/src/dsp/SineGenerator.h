#pragma once
// Table-driven sine tone for emulated capture devices.
//
// A quarter wave is computed once per sample rate; each sample is read from
// that table at a phase counter that advances by the tone frequency, so a
// rate divisible by 4 gives exactly `frequency` hertz and the tone continues
// without a jump from one Generate call to the next (and across an Init that
// keeps the rate). Not thread-safe: one generator per user.

#include <cstdint>
#include <memory>

class AUDIO_SIN_GEN
{
public:
    AUDIO_SIN_GEN() = default;
    virtual ~AUDIO_SIN_GEN();

    AUDIO_SIN_GEN(const AUDIO_SIN_GEN&) = delete;
    AUDIO_SIN_GEN& operator=(const AUDIO_SIN_GEN&) = delete;

    // Sets the frequency (Hz) and builds the table for the rate. At the rate
    // of the current table only the frequency changes and the phase is kept;
    // a new rate restarts the phase at 0. When the table cannot be allocated
    // the generator produces silence.
    void Init(std::uint32_t sampleRate, std::uint32_t frequency);

    // Sets the linear gain of a level in dB relative to full scale and
    // returns it (0 dB is 1.0).
    double SetLevelDb(double levelDb);

    // The next sample in [-level, level]; 0.0 without a table (the phase
    // then does not move).
    double NextSample();

    // Writes `frames` interleaved frames of `channels` samples of the type
    // (bits, isFloat) at `data`: every channel whose bit is set in
    // `channelMask` gets the frame's tone sample, the others (and channels
    // 32 and above) silence (128 for the 8-bit type). One sample is drawn per
    // frame. An unsupported type writes nothing and draws nothing. The block
    // must hold frames x channels x bits / 8 bytes; its size is not checked.
    void Generate(void* data, std::uint32_t frames, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                  std::uint32_t channelMask);

private:
    std::unique_ptr<double[]> m_table; // m_quarter + 1 entries: sin over a quarter period
    std::uint32_t m_quarter = 0;       // table steps per quarter period
    std::uint32_t m_half = 0;          // phase count of half a period
    std::uint32_t m_full = 0;          // phase count of a whole period
    std::uint32_t m_phase = 0;         // 0 <= m_phase < m_full
    std::uint32_t m_step = 0;          // phase advance per sample (the frequency)
    double m_level = 1.0;
};
