#pragma once
// Root of every media element interface. An element is reached through one
// interface and asked for the others with the Get<Interface> queries: each
// answers the object seen as that interface, or null when the object does
// not implement it. The root answers null to every query; each interface
// answers its own query, so a class answers exactly the interfaces it
// derives from. Interfaces derive from the root virtually, so an element
// implementing several of them contains one root.
//
// Elements are held by std::shared_ptr; a query's pointer lives as long as
// the object and is not an owning reference.

namespace media
{
class IMediaSource;
class IMediaConnPoint;
class IPositionable;
class IPositionableMediaSource;
class IMediaFile;
class IMediaProcessor;
class IAudioStreamDecoder;
class IAudioStreamEncoder;
class IVideoPrerollProcessor;
class IAudioStreamResampler;
class IAudioStreamChannelMixer;

class IMediaIfaceBase
{
public:
    virtual ~IMediaIfaceBase() = default;

    // Sources: processors, media file channels, positionable sources, files.
    virtual IMediaSource* GetIMediaSource() { return nullptr; }
    // Connection points: the processors.
    virtual IMediaConnPoint* GetIMediaConnPoint() { return nullptr; }
    // Positionable sources, media files and the file classes.
    virtual IPositionable* GetIPositionable() { return nullptr; }
    virtual IPositionableMediaSource* GetIPositionableMediaSource() { return nullptr; }
    // Media files and the file classes.
    virtual IMediaFile* GetIMediaFile() { return nullptr; }
    // Every processor (the PCM preroller has no query of its own and is
    // reached as a processor).
    virtual IMediaProcessor* GetIMediaProcessor() { return nullptr; }
    virtual IAudioStreamDecoder* GetIAudioStreamDecoder() { return nullptr; }
    virtual IAudioStreamEncoder* GetIAudioStreamEncoder() { return nullptr; }
    virtual IVideoPrerollProcessor* GetIVideoPrerollProcessor() { return nullptr; }
    virtual IAudioStreamResampler* GetIAudioStreamResampler() { return nullptr; }
    virtual IAudioStreamChannelMixer* GetIAudioStreamChannelMixer() { return nullptr; }
};
} // namespace media
