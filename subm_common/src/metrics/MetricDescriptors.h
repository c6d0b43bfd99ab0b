#pragma once
// The label vocabulary of the media graph's metrics: the labels that name a
// component (the "comp_id" label of a family's constant labels), the measured
// parameter (the "param_id" label of a metric) and the refinements of a
// metric (network number, whole-lifetime counters).
//
// The texts travel unchanged through the registry into the collected
// snapshots, so monitoring tools match them exactly; never change a text.
// Some labels name components or parameters that no component of this
// program registers (the RTP mixer among them); they are kept so the
// vocabulary stays the same as the other programs of the system.
//
// Every constant is built before main and never written afterwards, so any
// thread may read or copy them without a lock. Users copy them by value into
// a label set.

#include <array>
#include <string>
#include <utility>

#include "metrics/Labels.h"

namespace metrics
{
// A label: name and value.
using Label = std::pair<std::string, std::string>;

// ParamDescription, the label of the description metric, lives with the
// label keys in Labels.h.

inline const Label CompStretchBuffer{comp_id, "stretch_buffer"};
inline const Label CompBypassStretchBuffer{comp_id, "bypass_stretch_buffer"};
inline const Label CompAsyncChannelsStretchBuffer{comp_id, "async_channels_stretch_buffer"};
inline const Label CompSyncChannelsStretchBuffer{comp_id, "sync_channels_stretch_buffer"};
inline const Label CompSoxrStretchBuffer{comp_id, "soxr_stretch_buffer"};
inline const Label CompSoxrStretchBufferOnPush{comp_id, "soxr_stretch_buffer_on_push"};
inline const Label CompSoxrStretchBufferOnPull{comp_id, "soxr_stretch_buffer_on_pull"};

// Marks counters that run over the whole lifetime of the program, as opposed
// to those restarted every observation period.
inline const Label PeriodLifecycle{"observation_period", "lifecycle"};

// One label per network of a dual-network receiver, indexed by network
// number.
inline const std::array<Label, 2> NetLabels{{{"net", "0"}, {"net", "1"}}};

inline const Label ParamPullErrors{param_id, "pull_errors"};
inline const Label ParamPushErrors{param_id, "push_errors"};
inline const Label ParamDroppedPackets{param_id, "dropped_packets"};
inline const Label ParamBufferSize{param_id, "buffer_size"};
inline const Label ParamBufferPushTime{param_id, "buffer_push_time"};
inline const Label ParamBufferPullTime{param_id, "buffer_pull_time"};
inline const Label ParamLastPullErrTime{param_id, "last_pull_err_time"};
inline const Label ParamLastPushErrTime{param_id, "last_push_err_time"};
inline const Label ParamLastDropPacketTime{param_id, "last_drop_packet_time"};
inline const Label ParamIoRatio{param_id, "io_ratio"};
inline const Label ParamResamplingTime{param_id, "resampling_time"};
inline const Label ParamConversionTime{param_id, "conversion_time"};

inline const Label CompReceiver{comp_id, "receiver"};
inline const Label ParamProcessingTotalTime{param_id, "processing_total_time"};
inline const Label ParamProcessingIdleTime{param_id, "processing_idle_time"};
inline const Label ParamPacketsCount{param_id, "packets_count"};
inline const Label ParamTotalDataProcessed{param_id, "total_data_processed"};
inline const Label ParamDecodingTime{param_id, "decoding_time"};
inline const Label ParamTotalAudioProcessedMks{param_id, "total_audio_processed_mks"};
inline const Label ParamTotalStreamErrors{param_id, "total_stream_errors"};
// Named "param", not "param_id": the other programs of the system report it
// under this name, so the text stays as it is.
inline const Label ParamTotalPacketsDropped{"param", "total_packets_dropped"};

inline const Label CompRtpSender{comp_id, "rtp_sender"};
inline const Label ParamEncodingTimeStatistics{param_id, "encoding_time_statistics"};
inline const Label ParamSendPacketsTimeStatistics{param_id, "send_packets_time_statistics"};

inline const Label CompSoxr{comp_id, "soxr"};
inline const Label ParamTxStreamRateRatioPpm{param_id, "tx_stream_rate_ratio_ppm"};
inline const Label ParamRxStreamRateRatioPpm{param_id, "rx_stream_rate_ratio_ppm"};

inline const Label CompRtpMixer{comp_id, "rtp_mixer"};
inline const Label ParamMixerCycleTotalTime{param_id, "mixer_cycle_total_time"};
inline const Label ParamMixerCycleIdleTime{param_id, "mixer_cycle_idle_time"};
inline const Label ParamMixerCycleRtpExchangeTime{param_id, "mixer_cycle_rtp_exchange_time"};
inline const Label ParamMixerCycleMixingTime{param_id, "mixer_cycle_mixing_time"};
inline const Label ParamCycleInBufClearTime{param_id, "cycle_in_buf_clear_time"};
inline const Label ParamCycleOutBufClearTime{param_id, "cycle_out_buf_clear_time"};
inline const Label ParamNumberOfMixerThreads{param_id, "number_of_mixer_threads"};
inline const Label ParamNumberOfMixerChannels{param_id, "number_of_mixer_channels"};
inline const Label ParamNumberOfMixerConnections{param_id, "number_of_mixer_connections"};
inline const Label ParamMixerCycleBurstCount{param_id, "mixer_cycle_burst_count"};
inline const Label ParamMixerNumBurstThreads{param_id, "mixer_num_burst_threads"};
inline const Label ParamMixerSyncErrors{param_id, "mixer_sync_errors"};
inline const Label ParamMixerInterEcErrors{param_id, "mixer_inter_ec_errors"};
inline const Label ParamMixerUpdateConnectionsTime{param_id, "mixer_update_connections_time"};

// The constant labels of the mixer's families.
inline const Labels MixerConstantLabels{CompRtpMixer};
} // namespace metrics
