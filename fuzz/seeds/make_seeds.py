#!/usr/bin/env python3
"""Writes the small seed inputs of the fuzz targets that start from valid
files or streams (the fuzzer reaches the readers' deeper states from these in
seconds instead of hours): fuzz/seeds/<Target>/<name>. Run again after
changing it; the seeds are kept in the repository. The seeds made of the test
server's answers come from the ServerAnswerSeeds program of the fuzzing
build (fuzz/seeds/ServerAnswerSeeds.cpp)."""

import os
import shutil
import struct

ROOT = os.path.dirname(os.path.abspath(__file__))


def write_all(target, seeds):
    folder = os.path.join(ROOT, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


# ------------------------------------------------------------ MPEG frames
# A frame whose side information / bit allocation is all zero decodes to
# silence, so a header followed by zero bytes is a valid frame of its layer.

MPEG1_RATES = {44100: 0, 48000: 1, 32000: 2}
MPEG2_RATES = {22050: 0, 24000: 1, 16000: 2}
L2_KBPS = [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384]
L3_KBPS_V1 = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
LSF_KBPS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]


def mpeg_frame(layer, rate, channels, kbps):
    mpeg1 = rate in MPEG1_RATES
    version_bits = 0b11 if mpeg1 else 0b10
    layer_bits = {1: 0b11, 2: 0b10, 3: 0b01}[layer]
    table = (L2_KBPS if layer == 2 else L3_KBPS_V1) if mpeg1 else LSF_KBPS
    bitrate_index = table.index(kbps)
    rate_index = (MPEG1_RATES if mpeg1 else MPEG2_RATES)[rate]
    mode = 0b11 if channels == 1 else 0b00
    header = (0x7FF << 21) | (version_bits << 19) | (layer_bits << 17) | (1 << 16)  # no CRC
    header |= (bitrate_index << 12) | (rate_index << 10) | (mode << 6)
    samples = 1152 if (layer == 2 or mpeg1) else 576
    length = samples // 8 * kbps * 1000 // rate
    return struct.pack(">I", header) + bytes(length - 4)


# ------------------------------------------------------------- WAVE files

def chunk(cid, payload):
    data = cid + struct.pack("<I", len(payload)) + payload
    return data + (b"\0" if len(payload) & 1 else b"")


def riff(chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt_pcm(tag, channels, rate, bits):
    align = channels * ((bits + 7) // 8)
    return struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)


def fmt_extensible(channels, rate, bits, float_samples):
    base = fmt_pcm(0xFFFE, channels, rate, bits) + struct.pack("<H", 22)
    guid = struct.pack("<I", 3 if float_samples else 1) + bytes(
        [0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71])
    return base + struct.pack("<HI", bits, (1 << channels) - 1) + guid


def fmt_mpeg(layer, channels, rate, kbps, frame_len):
    # WAVE_FORMAT_MPEG: layer field 1/2/4 for Layer I/II/III.
    base = struct.pack("<HHIIHHH", 0x50, channels, rate, kbps * 125, frame_len, 0, 22)
    mode = 8 if channels == 1 else 1
    return base + struct.pack("<HIHHHHII", {1: 1, 2: 2, 3: 4}[layer], kbps * 1000, mode, 0, 1, 0x10, 0, 0)


def fmt_mp3(channels, rate, kbps, frame_len):
    base = struct.pack("<HHIIHHH", 0x55, channels, rate, kbps * 125, 1, 0, 12)
    return base + struct.pack("<HIHHH", 1, 2, frame_len, 1, 1393)


def pcm_samples(channels, bits, frames, float_samples=False):
    out = bytearray()
    for i in range(frames):
        for c in range(channels):
            v = ((i * 37 + c * 11) % 64 - 32) / 32.0
            if float_samples:
                out += struct.pack("<f" if bits == 32 else "<d", v)
            elif bits == 8:
                out.append(int(128 + v * 100) & 0xFF)
            else:
                n = int(v * (1 << (bits - 2)))
                out += n.to_bytes(bits // 8, "little", signed=True)
    return bytes(out)


def wave_seeds():
    seeds = {}
    for bits, channels, rate in [(8, 1, 8000), (16, 1, 8000), (16, 2, 44100), (24, 2, 48000), (32, 1, 22050)]:
        seeds[f"pcm{bits}_{channels}ch_{rate}.wav"] = riff(
            [chunk(b"fmt ", fmt_pcm(1, channels, rate, bits)),
             chunk(b"data", pcm_samples(channels, bits, 40))]) + bytes([rate % 251])
    for bits in (32, 64):
        seeds[f"float{bits}_2ch.wav"] = riff(
            [chunk(b"fmt ", fmt_pcm(3, 2, 48000, bits)),
             chunk(b"data", pcm_samples(2, bits, 24, True))]) + b"\x07"
    seeds["extensible_pcm24_3ch.wav"] = riff(
        [chunk(b"fmt ", fmt_extensible(3, 16000, 24, False)), chunk(b"data", pcm_samples(3, 24, 20))])
    seeds["extensible_float_1ch.wav"] = riff(
        [chunk(b"fmt ", fmt_extensible(1, 44100, 32, True)), chunk(b"data", pcm_samples(1, 32, 20, True))])
    # Chunks before the data: a fact chunk, an odd-sized list chunk and its pad.
    seeds["pcm16_chunks.wav"] = riff(
        [chunk(b"fmt ", fmt_pcm(1, 1, 16000, 16)), chunk(b"fact", struct.pack("<I", 30)),
         chunk(b"LIST", b"INFOISFT\x05\0\0\0fuzz\0"), chunk(b"data", pcm_samples(1, 16, 30))])
    # A data chunk that claims more than the file holds.
    cut = riff([chunk(b"fmt ", fmt_pcm(1, 2, 8000, 16)), chunk(b"data", pcm_samples(2, 16, 16))])
    seeds["pcm16_cut.wav"] = cut[:-8]
    for layer, channels, rate, kbps in [(2, 2, 48000, 64), (2, 1, 44100, 32), (2, 1, 16000, 8)]:
        frame = mpeg_frame(layer, rate, channels, kbps)
        seeds[f"mpeg_l{layer}_{channels}ch_{rate}.wav"] = riff(
            [chunk(b"fmt ", fmt_mpeg(layer, channels, rate, kbps, len(frame))),
             chunk(b"fact", struct.pack("<I", 3 * 1152)), chunk(b"data", frame * 3)])
    for channels, rate, kbps in [(1, 44100, 32), (2, 48000, 64), (1, 22050, 8)]:
        frame = mpeg_frame(3, rate, channels, kbps)
        seeds[f"mp3_{channels}ch_{rate}.wav"] = riff(
            [chunk(b"fmt ", fmt_mp3(channels, rate, kbps, len(frame))), chunk(b"data", frame * 3)])
        seeds[f"mpeg_l3_{channels}ch_{rate}.wav"] = riff(
            [chunk(b"fmt ", fmt_mpeg(3, channels, rate, kbps, len(frame))), chunk(b"data", frame * 3)])
    return seeds


# ------------------------------------------------- coded audio packets

def packets(parts):
    return b"".join(struct.pack("<H", len(p)) + p for p in parts)


def decoder_seeds():
    seeds = {}
    rates = [44100, 48000, 22050, 16000]
    # The media-file path: low nibble all set; bit 4 MP2, bits 5-6 the rate,
    # bit 7 stereo; the second byte picks the conversion target.
    for mp2 in (True, False):
        for rate_index, rate in enumerate(rates):
            for channels in (1, 2):
                choice = 0x0F | (0x10 if mp2 else 0) | (rate_index << 5) | (0x80 if channels == 2 else 0)
                kbps = 8 if rate < 32000 else (64 if channels == 2 else 32)
                frame = mpeg_frame(2 if mp2 else 3, rate, channels, kbps)
                target = (rate_index + channels) % 5
                name = f"{'mp2' if mp2 else 'mp3'}_{rate}_{channels}ch_t{target}"
                seeds[name] = bytes([choice, target]) + packets([frame, frame, frame[: len(frame) // 2]])
    # The RTP decoders: Opus (choices 0-2), compressed PCM (3-5), G.726 (6, 7 and their rates).
    opus_silence = bytes([0xF8, 0xFF, 0xFE])
    for choice in (0, 1, 2, 0x40, 0x81):
        seeds[f"opus_{choice:02x}"] = bytes([choice]) + packets([opus_silence, b"", bytes([0x08]) + bytes(40)])
    # Six channels (four streams, two of them coupled) into 24-bit samples
    # and a long lost run: every stream of a packet but the last is
    # self-delimited (its length after the table of contents). Each empty
    # packet conceals one frame.
    six = opus_silence[:1] + bytes([len(opus_silence) - 1]) + opus_silence[1:]
    six_channels = six * 3 + opus_silence
    seeds["opus6_lost_run"] = bytes([0x82]) + packets([six_channels] + [b""] * 1000 + [six_channels])
    for choice in (3, 4, 5, 0xC4):
        seeds[f"cpcm_{choice:02x}"] = bytes([choice]) + packets([bytes(range(64)), bytes(160)])
    for choice in (6, 7, 0x0E, 0x16, 0x1E, 0x27, 0x4E):
        seeds[f"g726_{choice:02x}"] = bytes([choice]) + packets([bytes((i * 29) & 0xFF for i in range(80))])
    return seeds


# ------------------------------------------------------ framed JSON

def json_frame_seeds():
    messages = {
        "ping": b'{"msg":"ping","msg_id":1,"req":1}\0',
        "ack": b'{"msg":"ack","msg_id":2,"ack_msg_id":1}\0',
        "error": b'{"msg":"error","msg_id":3,"ack_msg_id":2,"code":7,"txt":"no \\u00e9"}\0',
        "attach": b'{"msg":"attach","msg_id":4,"leader_id":3,"seg_count":2,"seg_number":1,"att":4}\0\x01\x00\x02\x03',
        "custom": b'{"msg":"custom","msg_id":5,"att":3}\0abc',
        "idle_ok": b'{"msg":"idle","msg_id":6}\0{"msg":"ok","msg_id":7,"ack_msg_id":6}\0',
        "bad": b'{"msg":1}\0[1,2.5e3,true,null,"x"]\0{"msg":"ping","att":-1}\0',
    }
    seeds = {name: bytes([len(name) * 17 & 0xFF]) + text for name, text in messages.items()}
    seeds["stream"] = b"\x2a" + b"".join(messages.values())
    return seeds


# ---------------------------------------------------- panel screen regions

def screen_region(mode, x, y, w, h, count, data):
    # Mode bit 0: the position and size as 32-bit numbers, else as bytes.
    if mode & 1:
        head = struct.pack("<iiii", x, y, w, h)
    else:
        head = struct.pack("<bbBB", x, y, w, h)
    return bytes([mode]) + head + struct.pack("<i", count) + data


def screen_region_seeds():
    def pattern(n):
        return bytes((i * 37 + 11) & 0xFF for i in range(n))
    full = 128 * 64 // 8
    return {
        # A whole 128 x 64 screen, as a panel's first update.
        "whole_screen": screen_region(1, 0, 0, 128, 64, full, pattern(full)),
        # A band of eight rows and a region reaching past the right edge.
        "band": screen_region(0, 0, 8, 128, 8, 128, pattern(128)),
        "past_the_edge": screen_region(0, 120, 60, 16, 12, 32, pattern(32)),
        # A region above and left of the screen, partly on it.
        "negative_origin": screen_region(0, -4, -9, 20, 17, 60, pattern(60)),
        # The test server's "att-overrun" fault: an 8 x 8 region counting
        # 4096 bytes and carrying 16.
        "att_overrun": screen_region(1, 0, 0, 8, 8, 4096, pattern(16)),
        # A region whose size is the largest a message may give.
        "huge_size": screen_region(1, 2147483647, -2147483648, 2147483647, 2147483647, 64, pattern(64)),
        # Elements of another kind (a view's own region): doubles.
        "double_elements": screen_region(2 | (1 << 4), 3, 1, 4, 8,
                                         32, struct.pack("<dddd", 255.0, -128.5, 1e300, float("nan"))),
    }


if __name__ == "__main__":
    write_all("MediaWaveFileFuzz", wave_seeds())
    write_all("MediaDecoderFuzz", decoder_seeds())
    write_all("JsonFrameFuzz", json_frame_seeds())
    write_all("ScreenRegionFuzz", screen_region_seeds())
