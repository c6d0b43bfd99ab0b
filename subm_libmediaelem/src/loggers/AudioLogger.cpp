/*
 * Cuts incoming audio into blocks of fixed size and stores them as a series of raw, WAVE or MP3
 * files, with a new file for each run, day or day segment. Init picks the file kind, block size
 * and file factory; Start queues the folder creation; Log fills the block, and a full block queues
 * an open job if a new file is due, then a write job. Stop pushes out the remainder and queues the
 * close. The jobs share the open file, day folder and encoder through copied shared pointers, so
 * they can outlive the logger, and they rely on running in the order queued.
 */
#include "loggers/AudioLogger.h"

#include "events/BackgroundWorker.h"
#include "core/PathUtils.h"
#include "codecs/Mpeg1Encoder.h"
#include "files/WaveFileWriter2.h"
#include "formats/Mpeg1AudioCodecParameters.h"
#include "fs/FileList.h"
#include "fs/FileSystem.h"
#include "loggers/FileWriter.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

namespace media
{

namespace
{
// Stands in when AccumulatorMs is 0, for WAVE and MP3 only; a raw log refuses 0.
constexpr uint64_t kDefaultAccumulatorMs = 100;
constexpr uint32_t kMaxWaveChannels = 8;
constexpr uint32_t kMaxMp3Channels = 2;
constexpr int32_t kMp3BitRateWithoutParameters = 64;
constexpr int32_t kMp3Quality = 5;
// Smallest output area given to the encoder; larger blocks and DrainEncoder may ask for more.
constexpr size_t kMp3OutputBytes = 16384;
// Rounds of "hand out what the encoder keeps" in one job; one or two are
// the rule, the limit only ends a job whose encoder misbehaves.
constexpr int kMaxEncoderRounds = 64;
// Name suffixes tried before a file would replace an existing one.
constexpr int kMaxNameSuffix = 1000;

// The day folder gets its name here, and DeleteOldDayFolders parses that name back with the same
// separator, so the two must change together.
std::wstring DateText(const UnpackedValue& v)
{
    wchar_t text[16] = {};
    v.WriteDateDigitsW(text, L'-');
    return text;
}

// hh-mm-ss: the milliseconds part of the time text is cut off.
std::wstring TimeText(const UnpackedValue& v)
{
    wchar_t text[24] = {};
    v.FormatTime(text, L'-');
    return std::wstring(text, 8);
}

// RawFileExtension is appended to the path as it stands, so it has to bring its own dot.
std::wstring FileExtension(const AudioLoggerSettings& settings)
{
    const CodecType codec = settings.Format.GetCodecType();
    if (codec == CodecType::MP3)
        return L".mp3";
    if (IsPcmCodecType(codec))
        return L".wav";
    if (codec == CodecType::Undefined)
        return settings.RawFileExtension.empty() ? L".raw" : settings.RawFileExtension;
    return {};
}

// A job never ends the process: the worker does not catch what leaves it.
template <class Body> void RunGuarded(Body&& body)
{
    try
    {
        body();
    }
    catch (...)
    {
    }
}

// Hands the encoder's output to the destination, starting from the result
// of a first encoder call, until the encoder has nothing more. Output that
// does not fit the area stays in the encoder; the area then grows so that
// no encoded byte is lost.
void DrainEncoder(MPEG::Encoder& encoder, uint32_t status, uint32_t written, std::vector<uint8_t>& area,
                  cmn::IFileDestination* destination)
{
    for (int round = 0; round < kMaxEncoderRounds; ++round)
    {
        // With a 16384-byte area the next try has 32768 bytes, or more if the encoder asks for it.
        // This round writes nothing; the call at the loop's end fetches the output again.
        if (status == MPEG::kEncOutputTooSmall)
        {
            area.resize(std::max<size_t>(area.size() * 2, encoder.GetMaxOutputBytes(0)));
        }
        else
        {
            if (status != MPEG::kEncOk || written == 0)
                return;
            // Without an open file the output is still fetched and dropped, so it does not stay in
            // the encoder and turn up in a later file.
            if (destination != nullptr)
                destination->Write(area.data(), written);
        }
        // No input and a count of 0 ask just for output the encoder still holds.
        status = encoder.EncodeInterleavedFloat(nullptr, 0, area.data(), static_cast<uint32_t>(area.size()), written);
    }
}
} // namespace

// The worker may be null: the queueing methods then return without a job, and logged audio is
// accepted but dropped. m_worker takes a copy because the body still needs the pointer for the
// writer context.
AudioLogger::AudioLogger(std::shared_ptr<os::BackgroundWorker> worker, Clock clock)
    : m_worker(worker), m_clock(clock ? std::move(clock) : Clock(&AudioLogger::SystemClock))
{
    m_writer.worker = std::move(worker);
}

// Jobs may run after this because they capture values and shared pointers, with the addresses of
// the logger and its context serving just as keys. A partly filled block makes Stop read the
// clock, so an injected clock must still work here.
AudioLogger::~AudioLogger()
{
    (void)Stop(false);
    m_kind = AudioLogFileKind::None;
}

UnpackedValue AudioLogger::SystemClock(bool useLocalTime)
{
    UnpackedValue now;
    if (useLocalTime)
        now.SetLocalNow();
    else
        now.SetSystemNow();
    return now;
}

// The checks work on local values, which are stored once they have passed; a refused format
// therefore leaves the earlier settings readable. m_kind is set last, since it is what allows
// Start and Log.
ErrInfo AudioLogger::Init(const AudioLoggerSettings& settings)
{
    ErrInfo err(ERR_HERE);
    if (m_started)
        return err.SetError(L"Cannot init: already started");
    // A failed Init leaves the logger uninitialised, so that Start refuses
    // rather than running on with earlier settings.
    m_kind = AudioLogFileKind::None;
    if (settings.Folder.empty())
        return err.SetError(L"Cannot init: parent folder is empty");

    const AudioFormat& format = settings.Format;
    const CodecType codec = format.GetCodecType();
    AudioLogFileKind kind = AudioLogFileKind::None;
    uint64_t blockSize = 0;
    std::shared_ptr<AudioFormat> writerFormat;
    if (!IsValidCodecType(codec))
    {
        // A raw log has no sample rate to turn time into bytes, so AccumulatorMs is taken as the
        // block size in bytes: 4096 gives blocks of 4096 bytes.
        kind = AudioLogFileKind::Raw;
        blockSize = settings.AccumulatorMs;
    }
    else
    {
        if (!format.IsValid())
            return err.SetError(L"Cannot init: invalid file format");
        if (IsPcmCodecType(codec))
        {
            const PcmSampleInfo& info = GetPcmSampleInfo(codec);
            // WAVE data is interleaved and little-endian, so planar or most-significant-byte-first
            // samples cannot be stored as they are.
            if (info.IsPlanar || info.IsMsbFirst)
                return err.SetError(L"Cannot init: not possible PCM format for RIFF/WAVE");
            kind = AudioLogFileKind::RiffWave;
            writerFormat = MakeSharedAudioFormat(format);
            // A source with 10 channels gets a writer format with 8; its buffers then differ from
            // that format and pass through the conversion in Log.
            writerFormat->SetNumChans(std::min(format.GetNumChans(), kMaxWaveChannels));
        }
        else if (codec == CodecType::MP3)
        {
            // The file is MP3, but blocks hold the encoder's input: interleaved 32-bit float with
            // at most two channels.
            kind = AudioLogFileKind::Mp3;
            writerFormat = std::make_shared<AudioFormat>(CodecType::PCM32Float, format.GetSampleFreq(),
                                                         std::min(format.GetNumChans(), kMaxMp3Channels));
        }
        else
        {
            return err.SetError(L"Cannot init: unimplemented file format");
        }
        const uint64_t ms = settings.AccumulatorMs != 0 ? settings.AccumulatorMs : kDefaultAccumulatorMs;
        // At 11025 Hz with 4-byte frames, 100 ms are 4410 bytes, or 1102.5 frames. The remainder
        // of 2 is taken off below, leaving 4408 bytes, or 1102 whole frames.
        blockSize = writerFormat->GetBytesForDuration(ms);
        // Blocks hold whole frames: the WAVE writer drops a trailing part of
        // a frame and the encoder counts whole frames, so a split frame
        // would be lost and shift every later sample to another channel.
        blockSize -= blockSize % writerFormat->GetBytesPerFrame();
    }
    // Reached with 0 by a raw log without AccumulatorMs or by a duration shorter than one frame. A
    // block of size 0 would keep the copy loop in implWriteLog from advancing.
    if (blockSize == 0)
        return err.SetError(L"Cannot init: zero length buffer-accumulator");

    m_settings = settings;
    // Shared and constant, so that queued jobs keep this folder even if a later Init sets another.
    m_logFolder = std::make_shared<const std::wstring>(settings.Folder);
    m_blockSize = blockSize;
    m_writerFormat = std::move(writerFormat);
    m_conversionBuffer.Reset();
    // The blank date makes the first block of a run count as a new day, which opens the first
    // file.
    m_fileDate = UnpackedValue{};
    m_fileSegment = 0;
    m_block = std::vector<uint8_t>(static_cast<size_t>(blockSize));
    m_fillLevel = 0;

    // SetupWriter reads m_settings and m_writerFormat, so both must be stored before this call.
    if (!SetupWriter(kind))
        return err.SetError(L"Cannot init: Writer/codec creation error");
    m_kind = kind;
    return err;
}

// Prepares what later jobs copy: the file factory and, for MP3, the encoder. Resetting the encoder
// drops just the logger's reference; jobs queued in an earlier run keep theirs alive until they
// finish.
bool AudioLogger::SetupWriter(AudioLogFileKind kind)
{
    m_writer.settings = m_settings;
    m_writer.encoder.reset();
    m_writer.encoderFrameBytes = 0;
    switch (kind)
    {
    case AudioLogFileKind::Raw:
        m_writer.destinationFactory = [](const std::wstring& path) -> std::unique_ptr<cmn::IFileDestination>
        { return std::make_unique<FileWriter>(path); };
        return true;
    case AudioLogFileKind::RiffWave:
    {
        const PcmSampleInfo info = GetPcmSampleInfo(m_writerFormat->GetCodecType());
        const uint32_t rate = m_writerFormat->GetSampleFreq();
        const uint32_t chans = m_writerFormat->GetNumChans();
        // The format values are captured by copy, so the factory can run on the worker without
        // touching the logger.
        m_writer.destinationFactory = [info, rate, chans](const std::wstring& path)
            -> std::unique_ptr<cmn::IFileDestination>
        {
            std::unique_ptr<RIFF::WaveFileWriter2> writer = RIFF::CreateWaveFileWriter(path);
            // A file that cannot be made leaves a writer that refuses every
            // write; failures inside the file jobs are silent.
            writer->Open(rate, chans, info.Bits, info.IsFloat);
            return writer;
        };
        return true;
    }
    case AudioLogFileKind::Mp3:
    {
        const AudioFormat& format = m_settings.Format;
        MPEG::EncoderSettings params;
        params.SetDefaults(3);
        params.sampleRateIn = static_cast<int32_t>(format.GetSampleFreq());
        // Without codec parameters the fixed bit rate applies, with MP3 parameters theirs does,
        // and parameters of another kind leave the rate set by SetDefaults.
        const std::shared_ptr<CodecParameters> codecPars = format.GetCodecParameters();
        if (!codecPars)
            params.bitrate = kMp3BitRateWithoutParameters;
        else if (auto mp3 = CastToMp3AudioCodecParameters(std::shared_ptr<CodecParameters>(codecPars)))
            params.bitrate = static_cast<int32_t>(mp3->BitRate);
        params.quality = kMp3Quality;
        // Must agree with the channel count of m_writerFormat: one source channel stays mono,
        // while two or more are fed as two.
        params.mode = format.GetNumChans() == 1 ? MPEG::kModeMono : MPEG::kModeJointStereo;
        if (!params.Validate())
            return false;
        std::unique_ptr<MPEG::Encoder> encoder = MPEG::Encoder::Create(params);
        if (!encoder)
            return false;
        m_writer.encoder = std::move(encoder);
        // Four bytes per channel, so 8 for stereo; WriteBlock divides by this to count frames.
        m_writer.encoderFrameBytes = static_cast<uint32_t>(m_writerFormat->GetBytesPerFrame());
        m_writer.destinationFactory = [](const std::wstring& path) -> std::unique_ptr<cmn::IFileDestination>
        { return std::make_unique<FileWriter>(path); };
        return true;
    }
    case AudioLogFileKind::None:
        break;
    }
    return false;
}

// Starting a started logger succeeds and changes nothing. The folder job is queued here, ahead of
// the run's file jobs, and its result is not reported.
ErrInfo AudioLogger::Start()
{
    ErrInfo err(ERR_HERE);
    if (m_started)
        return err;
    if (m_kind == AudioLogFileKind::None)
        return err.SetError(L"Cannot start: not initialized");
    if (m_writer.worker)
    {
        m_writer.worker->AddJob(&m_writer,
                                [folder = m_logFolder]
                                {
                                    RunGuarded(
                                        [&]
                                        {
                                            fs::FileSystemRef ref;
                                            (void)fs::GetFileSystem()->CreateDir(*folder); // may exist
                                        });
                                });
    }
    m_started = true;
    return err;
}

// On a stopped logger this returns at once even with wait set, so Stop(false) followed by
// Stop(true) does not wait for the close.
ErrInfo AudioLogger::Stop(bool wait)
{
    ErrInfo err(ERR_HERE);
    if (!m_started)
        return err;
    // The audio of a partly filled block goes to the file now: kept for a
    // later run it would be lost when the logger is deleted, or land in a
    // file named for a later time.
    if (m_fillLevel > 0 && m_fillLevel <= m_blockSize)
        OnBlockFull();
    m_started = false;
    QueueClose();
    // Forgetting the date makes the next run open its own file, even within the same segment.
    m_fileDate = UnpackedValue{};
    m_fileSegment = 0;
    // Waits under the key of the file jobs; the deletion of old folders is queued under another
    // key.
    if (wait && m_writer.worker)
        m_writer.worker->Wait(&m_writer);
    return err;
}

ErrInfo AudioLogger::Log(const void* data, size_t size)
{
    ErrInfo err(ERR_HERE);
    if (m_kind != AudioLogFileKind::Raw)
        return err.SetError(L"Cannot log: method must be used for raw data");
    return implWriteLog(data, size);
}

ErrInfo AudioLogger::Log(AudioBufferHandle buffer)
{
    ErrInfo err(ERR_HERE);
    if (!buffer)
        return err.SetError(L"Cannot log: empty audiobuffer ptr");
    if (m_kind != AudioLogFileKind::RiffWave && m_kind != AudioLogFileKind::Mp3)
        return err.SetError(
            L"Cannot log: method with audiobuffer cannot be used for raw data or Init() wasn't invoked");
    if (!buffer->IsPcm())
        return err.SetError(L"Cannot log: audiobuffer with invalid format");
    // A buffer already in the writer format is copied straight into the block; others are
    // converted first.
    const std::shared_ptr<AudioFormat>& format = buffer->GetFormat();
    if (format && *format == *m_writerFormat)
        return implWriteLog(buffer->GetData(), static_cast<size_t>(buffer->GetSizeBytes()));

    // Made on first need and kept for later calls; Init drops it because the writer format may
    // change.
    if (!m_conversionBuffer)
        m_conversionBuffer = AudioBufferHandle::Allocate(m_writerFormat, 0);
    if (!m_conversionBuffer)
        return err.SetError(L"Cannot log: audiobuffer with invalid format");
    // The result counts frames: 480 stereo float frames give 480 * 8 = 3840 bytes. A negative
    // count becomes 0, which implWriteLog refuses as empty data.
    const SampleCounter converted = m_conversionBuffer->CopySamplesFrom(*buffer, 0, 0, 0);
    const uint64_t bytes = static_cast<uint64_t>(std::max<int64_t>(converted.Get(), 0)) *
                           m_writerFormat->GetBytesPerFrame();
    return implWriteLog(m_conversionBuffer->GetData(), static_cast<size_t>(bytes));
}

// Spreads the input over as many blocks as it needs. With a block size of 1000 and 900 bytes
// filled, 1300 new bytes are copied as 100, 1000 and 200: two blocks are queued and 200 bytes wait
// for the next call or Stop.
ErrInfo AudioLogger::implWriteLog(const void* data, size_t size)
{
    ErrInfo err(ERR_HERE);
    if (!m_started)
        return err.SetError(L"Cannot log: logger is not started");
    if (size == 0)
        return err.SetError(L"Cannot log: data size is 0");
    if (data == nullptr)
        return err.SetError(L"Cannot log: data pointer is null");

    const uint8_t* source = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0)
    {
        if (m_fillLevel > m_blockSize || m_block.size() != m_blockSize)
        {
            // Only overlapping calls get here. The block is emptied so that
            // the restarted logger accepts audio again.
            m_block = std::vector<uint8_t>(static_cast<size_t>(m_blockSize));
            // Must be 0 before Stop, which would otherwise queue the block when the level still
            // lies within the block size. The rest of this call's data is not logged.
            m_fillLevel = 0;
            (void)Stop(false);
            (void)Start();
            return err.SetError(
                L"Cannot log: something went wrong: free space in block is less than 0; Logger was restarted");
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(m_blockSize - m_fillLevel, left));
        std::memcpy(m_block.data() + m_fillLevel, source, n);
        source += n;
        left -= n;
        m_fillLevel += n;
        if (m_fillLevel == m_blockSize)
            OnBlockFull();
    }
    return err;
}

// Chooses the file before queueing the block, so a block completed just after a change goes whole
// into the new file, including audio from before it. Stop also calls this for a partly filled
// block.
void AudioLogger::OnBlockFull()
{
    const UnpackedValue now = m_clock(m_settings.UseLocalTime);
    // With 15-minute segments, 14:37 is minute 877; 877 % 15 is 7, so the segment is 870, which is
    // 14:30.
    const uint64_t minute = uint64_t{now.hour} * 60 + now.minute;
    // Without a segment length the day is one segment.
    const uint64_t segment =
        m_settings.SegmentMinutes != 0 ? minute - minute % m_settings.SegmentMinutes : 0;
    const bool newDay =
        now.year > m_fileDate.year || now.month > m_fileDate.month || now.day > m_fileDate.day;
    // If the clock steps back to an earlier segment of the same day, the current file goes on.
    if (newDay || segment > m_fileSegment)
    {
        m_fileDate = now;
        m_fileSegment = segment;
        // The file is named for the current time, not the segment start: at 14:37 the name says
        // 14-37, not 14-30.
        QueueOpenFile(now);
    }
    // The job takes over the block's memory, so a new block is allocated rather than reusing one
    // the worker may still read.
    QueueWriteBlock(std::move(m_block), m_fillLevel);
    m_block = std::vector<uint8_t>(static_cast<size_t>(m_blockSize));
    m_fillLevel = 0;
    // Also true for the first block of a run, so each run that logs audio cleans up once at its
    // start.
    if (newDay)
        DeleteOldLogFolders();
}

void AudioLogger::QueueOpenFile(const UnpackedValue& now)
{
    if (!m_writer.worker)
        return;
    // The request copies its values on the caller's thread, so a later Init cannot alter an open
    // that is already queued.
    OpenFileRequest request;
    request.folder = m_logFolder;
    request.now = now;
    request.usePrefix = m_settings.UseFileNamePrefix;
    request.prefix = m_settings.FileNamePrefix;
    request.extension = FileExtension(m_writer.settings);
    m_writer.worker->AddJob(&m_writer,
                            [request = std::move(request), factory = m_writer.destinationFactory,
                             holder = m_writer.destinationHolder, dayFolder = m_writer.dayFolder]
                            { RunGuarded([&] { OpenFile(request, factory, *holder, *dayFolder); }); });
}

void AudioLogger::QueueWriteBlock(std::vector<uint8_t>&& block, uint64_t fillLevel)
{
    if (!m_writer.worker)
        return;
    // The fill level travels along because the block keeps its full size even when Stop sends it
    // partly filled.
    m_writer.worker->AddJob(&m_writer,
                            [block = std::move(block), fillLevel, encoder = m_writer.encoder,
                             frameBytes = m_writer.encoderFrameBytes, holder = m_writer.destinationHolder]
                            { RunGuarded([&] { WriteBlock(block, fillLevel, encoder.get(), frameBytes, *holder); }); });
}

void AudioLogger::QueueClose()
{
    if (!m_writer.worker)
        return;
    m_writer.worker->AddJob(&m_writer,
                            [encoder = m_writer.encoder, holder = m_writer.destinationHolder]
                            {
                                RunGuarded([&] { CloseFile(encoder.get(), *holder); });
                                // Whatever happened, the file is closed.
                                RunGuarded([&] { holder->destination.reset(); });
                            });
}

// Runs on the worker. The encoder is not flushed at a file change, so MP3 audio it still holds
// goes out with the next blocks, into the new file.
void AudioLogger::OpenFile(const OpenFileRequest& request, const DestinationFactory& factory,
                           DestinationHolder& holder, std::wstring& dayFolder)
{
    fs::FileSystemRef ref;
    // Prefixed files lie directly in the log folder, so the deletion of old day folders does not
    // reach them.
    const std::wstring stem = request.usePrefix && !request.prefix.empty() ? OpenPrefixedFile(request)
                                                                            : OpenDatedFile(request, dayFolder);
    if (stem.empty())
    {
        // No folder to write into: the blocks of this file are dropped
        // rather than written to a path at the file-system root.
        holder.destination.reset();
        return;
    }
    // Two files may start within the same second (a stop and a start, a
    // clock set back); the later one gets a suffix instead of emptying the
    // earlier one.
    std::wstring path = stem + request.extension;
    // If a.wav and a_1.wav exist, the third round finds a_2.wav free and stops. After 1000 rounds
    // the name ending in _1000 is used without a test.
    for (int suffix = 1; suffix <= kMaxNameSuffix; ++suffix)
    {
        if (fs::GetFileSystem()->GetAttributes(path) == fs::kInvalidAttributes)
            break;
        path = stem + L"_" + std::to_wstring(suffix) + request.extension;
    }
    // The new file is opened before the old one is closed.
    std::unique_ptr<cmn::IFileDestination> next = factory ? factory(path) : nullptr;
    // Replacing the pointer destroys the previous file object. If the factory throws, this line is
    // not reached and later blocks continue in the old file.
    holder.destination = std::move(next);
}

std::wstring AudioLogger::OpenDatedFile(const OpenFileRequest& request, std::wstring& dayFolder)
{
    const std::wstring day = JoinPath(*request.folder, DateText(request.now));
    // dayFolder remembers the last folder found or made, so later files of the same day need no
    // file-system check.
    if (day != dayFolder)
    {
        fs::IFS* fileSystem = fs::GetFileSystem();
        const uint32_t attributes = fileSystem->GetAttributes(day);
        if (attributes == fs::kInvalidAttributes)
        {
            if (fileSystem->CreateDir(day))
                dayFolder = day;
        }
        else if ((attributes & fs::kAttrDirectory) != 0)
        {
            dayFolder = day;
        }
    }
    // If today's folder cannot be made or its name belongs to a file, an earlier folder is still
    // remembered and used; the result is empty just when there is none.
    if (dayFolder.empty())
        return {};
    return JoinPath(dayFolder, TimeText(request.now));
}

std::wstring AudioLogger::OpenPrefixedFile(const OpenFileRequest& request)
{
    return JoinPath(*request.folder,
                    request.prefix + L"_" + DateText(request.now) + L"_" + TimeText(request.now));
}

void AudioLogger::WriteBlock(const std::vector<uint8_t>& block, uint64_t fillLevel, MPEG::Encoder* encoder,
                             uint32_t encoderFrameBytes, DestinationHolder& holder)
{
    // Raw and WAVE blocks already hold the bytes to store, so they go to the file unencoded.
    if (encoder == nullptr)
    {
        if (holder.destination)
            holder.destination->Write(block.data(), static_cast<size_t>(fillLevel));
        return;
    }
    if (encoderFrameBytes == 0)
        return;
    // For stereo, 38400 bytes / 8 give 4800 frames.
    const uint64_t frames = fillLevel / encoderFrameBytes;
    if (frames > std::numeric_limits<uint32_t>::max())
        return;
    const uint32_t count = static_cast<uint32_t>(frames);
    // The fixed area, or more when one block encodes to more bytes.
    std::vector<uint8_t> area(std::max<size_t>(kMp3OutputBytes, encoder->GetMaxOutputBytes(count)));
    uint32_t written = 0;
    const uint32_t status = encoder->EncodeInterleavedFloat(reinterpret_cast<const float*>(block.data()), count,
                                                            area.data(), static_cast<uint32_t>(area.size()), written);
    DrainEncoder(*encoder, status, written, area, holder.destination.get());
}

void AudioLogger::CloseFile(MPEG::Encoder* encoder, DestinationHolder& holder)
{
    if (encoder != nullptr)
    {
        // The audio the encoder still holds belongs to this file; the flushed
        // encoder then starts afresh for the next run.
        std::vector<uint8_t> area(std::max<size_t>(kMp3OutputBytes, encoder->GetMaxOutputBytes(0)));
        uint32_t written = 0;
        const uint32_t status = encoder->Flush(area.data(), static_cast<uint32_t>(area.size()), written);
        // Draining comes before Init, so that output which did not fit the area reaches the file
        // before the encoder restarts.
        DrainEncoder(*encoder, status, written, area, holder.destination.get());
        encoder->Init();
    }
    holder.destination.reset();
}

// Runs on the caller's thread up to the threshold and leaves the deletion to the worker. KeepDays
// 0 turns deletion off.
void AudioLogger::DeleteOldLogFolders()
{
    if (m_settings.KeepDays == 0 || !m_worker || !m_logFolder)
        return;
    const UnpackedValue now = m_clock(m_settings.UseLocalTime);
    int64_t today = 0;
    try
    {
        // A clock value that cannot be turned into a day number deletes nothing.
        today = now.GetDateAsInteger();
    }
    catch (const std::exception&)
    {
        return;
    }
    // More kept days than days since 1970 delete nothing.
    if (m_settings.KeepDays > static_cast<uint64_t>(today))
        return;
    // With today as day 20000 and 7 kept days the threshold is 19993: the folder of day 19993
    // stays and that of 19992 goes.
    const int64_t threshold = today - static_cast<int64_t>(m_settings.KeepDays);
    m_worker->AddJob(this, [folder = m_logFolder, threshold]
                     { RunGuarded([&] { DeleteOldDayFolders(*folder, threshold); }); });
}

void AudioLogger::DeleteOldDayFolders(const std::wstring& folder, int64_t threshold)
{
    fs::FileSystemRef ref;
    fs::IFS* fileSystem = fs::GetFileSystem();
    const fs::FileList folders(folder, L"*", fs::kListDirectories);
    for (const std::wstring& path : *folders.GetEntries())
    {
        const std::wstring name = GetLastPathComponent(path);
        UnpackedValue date;
        // The first ten characters must parse as a date; text after them is allowed, and folders
        // with other names are left alone.
        if (name.size() < 10 || !date.ParseDate(std::wstring_view(name).substr(0, 10), L'-'))
            continue;
        int64_t day = 0;
        try
        {
            day = date.GetDateAsInteger();
        }
        catch (const std::exception&)
        {
            continue;
        }
        if (day >= threshold)
            continue;
        // Takes the files directly inside, whatever their extension; subfolders are not entered.
        const fs::FileList files(path, L"*", fs::kListFiles);
        for (const std::wstring& file : *files.GetEntries())
            (void)fileSystem->Delete(file); // what stays is tried again on the next pass
        (void)fileSystem->RemoveDir(path);
    }
}

// Passes no clock, so the logger reads the system clock.
std::unique_ptr<IAudioLogger> CreateAudioLogger(std::shared_ptr<os::BackgroundWorker> worker)
{
    return std::make_unique<AudioLogger>(std::move(worker));
}

} // namespace media
