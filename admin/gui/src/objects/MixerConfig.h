#pragma once
// The server mixer's settings as the settings view shows and edits them: the
// two test sine generators and the switch of the channels' cycle statistics.
// Only holds values; the bridge fills it from the server's record and reads
// it back when it sends one.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class MixerConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The frequencies are unsigned on the wire; QML's number is held whole
    // (an unsigned property would wrap -5 into 4294967291 before any check),
    // and the bridge refuses what does not fit before it sends.
    Q_PROPERTY(qint64 sine1Freq READ sine1Freq WRITE setSine1Freq NOTIFY sine1FreqChanged)
    Q_PROPERTY(qint64 sine2Freq READ sine2Freq WRITE setSine2Freq NOTIFY sine2FreqChanged)
    Q_PROPERTY(int sine1dBFS READ sine1dBFS WRITE setSine1dBFS NOTIFY sine1dBFSChanged)
    Q_PROPERTY(int sine2dBFS READ sine2dBFS WRITE setSine2dBFS NOTIFY sine2dBFSChanged)
    Q_PROPERTY(bool channelsCycleStatisticsEnabled READ channelsCycleStatisticsEnabled WRITE
                   setChannelsCycleStatisticsEnabled NOTIFY channelsCycleStatisticsEnabledChanged)

public:
    explicit MixerConfig(QObject* parent = nullptr);

    qint64 sine1Freq() const { return m_sine1Freq; }
    qint64 sine2Freq() const { return m_sine2Freq; }
    int sine1dBFS() const { return m_sine1dBFS; }
    int sine2dBFS() const { return m_sine2dBFS; }
    bool channelsCycleStatisticsEnabled() const { return m_channelsCycleStatisticsEnabled; }

    // Each stores a different value and signals it; an equal value does
    // nothing. No range is checked here: the bridge checks what it sends,
    // the server judges the rest.
    void setSine1Freq(qint64 value);
    void setSine2Freq(qint64 value);
    void setSine1dBFS(int value);
    void setSine2dBFS(int value);
    void setChannelsCycleStatisticsEnabled(bool value);

Q_SIGNALS:
    void sine1FreqChanged();
    void sine2FreqChanged();
    void sine1dBFSChanged();
    void sine2dBFSChanged();
    void channelsCycleStatisticsEnabledChanged();

private:
    qint64 m_sine1Freq = 0;
    qint64 m_sine2Freq = 0;
    int m_sine1dBFS = 0;
    int m_sine2dBFS = 0;
    bool m_channelsCycleStatisticsEnabled = false;
};
} // namespace OrvAdmin::Ui
