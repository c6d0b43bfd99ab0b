/*
 * Implements the setters of the mixer settings. Each one passes its own field, the new value and
 * its own change signal to the shared SetAndNotify helper.
 */
#include "objects/MixerConfig.h"

#include "objects/PropertySetter.h"

namespace OrvAdmin::Ui
{
// No field is set here: all start from the header's initialisers, zero or false, until a setter is
// called.
MixerConfig::MixerConfig(QObject* parent) : QObject(parent) {}

void MixerConfig::setSine1Freq(qint64 value)
{
    detail::SetAndNotify(*this, m_sine1Freq, value, &MixerConfig::sine1FreqChanged);
}

void MixerConfig::setSine2Freq(qint64 value)
{
    detail::SetAndNotify(*this, m_sine2Freq, value, &MixerConfig::sine2FreqChanged);
}

void MixerConfig::setSine1dBFS(int value)
{
    detail::SetAndNotify(*this, m_sine1dBFS, value, &MixerConfig::sine1dBFSChanged);
}

void MixerConfig::setSine2dBFS(int value)
{
    detail::SetAndNotify(*this, m_sine2dBFS, value, &MixerConfig::sine2dBFSChanged);
}

void MixerConfig::setChannelsCycleStatisticsEnabled(bool value)
{
    detail::SetAndNotify(*this, m_channelsCycleStatisticsEnabled, value,
                         &MixerConfig::channelsCycleStatisticsEnabledChanged);
}
} // namespace OrvAdmin::Ui
