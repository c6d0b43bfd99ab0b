// The largest generated configuration (2,000 devices, 20,000 abonents,
// 60,000 member slot numbers, 5,000 connections) as the GUI side loads it,
// in three steps side by side in one run: parsing the JSON text, reading the
// REST records from the parsed value, and converting the records to UI
// records and entries and linking them (address registry included). The
// figure that matters is the ratio of the last to the first (target: at
// most 1). A fourth benchmark gives the heap bytes each entry kind holds
// (device, abonent, slot with its three nodes, member with its channel
// record, slot-in-connection), from the allocator's bytes in use before and
// after building each part.
//
// Run: admin_gui_bench --benchmark_filter=Entries --benchmark_repetitions=3
// (EntriesSideBySide gives the three steps and their ratio from one run).
//
// Figures, 8 cores under a load average of 35, the same program before and
// after the entries were made lighter (one run each): records 366 / 297 ms,
// conversion and linking 13.1 / 4.7 s, tear-down 1.9 / 0.45 s; instructions
// of the conversion of the tenth-size configuration (callgrind) 637 / 241
// million. The configuration gives 663,612 slots (each abonent gets its
// first page of channel slots, and a member on slot n grows a paged abonent
// to a whole page beyond n's), each four entries (the slot and its nodes):
// 2.7 million entries. Fresh memory costs about 20 us a page on this machine
// (600 MB of small blocks take 3 to 5 s to touch), which bounds the first
// build: built again into freed memory the conversion takes 1.0 s.
//
// Slots made smaller (no stored slot or node ids, which are built from the
// abonent's id when asked; nodes' place lists made on their first place;
// small members packed; the device's server type kept), the two programs
// one after the other at load average 5-6: parse 177 / 161-171 ms; first
// conversion 3.0 / 1.55 s (17x / 9x the parse), again into freed memory
// 770 / 390 ms; EntriesSideBySide's second round 265 ms against a parse of
// 176 ms (1.5x). Instructions of the tenth size 241 / 139 million. Heap
// bytes per slot with its three nodes 879 / 377, per member 2,029 / 1,489,
// per abonent 2,186 / 1,806; all entries 657 / 321 MB. What the first build
// still waits for is fresh memory (256 MB take 1.5-2.4 s to touch here by
// themselves under load); of the instructions the allocator takes about a
// fifth, the records' text conversion a seventh, the slot prefixes a
// seventh, the live-address registry a tenth.
//
// Wide text copied to QString unit by unit when it is all in the Basic
// Multilingual Plane (Qt's conversion built a decoder per call) and a slot
// page's nodes reserved at once: instructions of the tenth size 139 / 123
// million. A first touch of fresh memory measured by itself on this machine
// under load (256 MB, one write a page): 120-160 us a page, against 0.1-0.2
// us for the second touch; a first build therefore measures the machine's
// page supply, and EntriesSideBySide's later rounds measure the code.
//
// Counted with callgrind, the "14 allocations per slot" of the tenth size
// were mostly the process's one-time tables (enumeration maps and the like,
// built on the first conversion): a second conversion in the same process
// makes 3.0 allocations per slot (all kinds together). Slots made a page per
// block (`BlockList`) instead of a stable-vector node each, prefixes built
// once (titled pages) or shared (desktop keys), the registry reached without
// a call, wide text copied in one pass: 1.9 allocations per slot;
// instructions of the tenth size, first conversion 122.6 / 81.6 million,
// second 128.4 / 82.8 million. Old and new program in turn, pinned, medians
// of three, three rounds at load 21-27: conversion into reused memory
// 199-228 / 153-196 ms against a parse of 111-128 ms; tear-down 224-248 /
// 219-221 ms; the first build into fresh memory 2.6-2.7 / 2.6-3.4 s (at load
// 14: the machine's page supply). Heap per slot with its nodes 377 / 357
// bytes; all entries 315.1 / 304.0 MB.
//
// Profiled again (perf with the software clock, callgrind on the tenth
// size): glibc took a seventh of the conversion's time serving the 4-8 KiB
// blocks of slot pages amid small allocations (sorted bins, merging of small
// free chunks), a third of the slots built a "title/key" prefix each, and
// the live-address registry added a page every dozen slots. Slot blocks
// carved from 256 KiB chunks with a free list per size (`BlockPool`),
// titled prefixes shared per title, registry pages of 64 KiB with a count,
// a place's id built as one text: instructions of the tenth size (a later
// conversion) 82.8 / 71.3 million; allocations per tenth-size conversion
// 144k / 103k (per place 6.8 / 4.8, per slot 0.46 / 0.06, registry 8,100 /
// 600). Old and new program in turn, pinned at real-time priority, medians of
// three, two rounds, load 4-6: EntriesSideBySide parse 123-135 / 108-119 ms,
// read 166-173 / 175-183 ms, conversion into freed memory 144-150 / 130-132
// ms (1.10-1.16x / 1.13-1.14x the parse); EntriesConvertAndLink 137-155 /
// 136-137 ms (at load 10-13: 249-272 / 202-211 ms); tear-down at load 12-15
// 205-259 / 159-164 ms; a first conversion into fresh memory 1.12-1.17 /
// 1.10-1.32 s (the machine's page supply). Entries in all 304.8 / 296.7 MB.
//
// Profiled again (callgrind on the tenth size, perf with the software clock
// on the later rounds of EntriesSideBySide): the live-address registry took
// a seventh of the instructions (four calls per slot), the member's abonent
// look-up in the harness a ninth of the time (Qt's hash compares the text of
// every key it probes, a cache miss each), a place 2,350 instructions (the
// lazy list made a stable vector with its index on the first place), the
// slot prefixes a ninth of the time (their shared texts were counted copies:
// a locked instruction per slot amid its fresh stores). Page titles and
// prefixes kept as permanent raw texts (copied without a count), the prefix
// divided in 32 bits, the harness's abonents in a standard map that keeps
// each key's hash, a node's single place in one node of its own, a slot
// registering itself and its nodes in one update: instructions of the tenth
// size (first conversion) 71.1 / 71.2 / 68.0 / 65.1 million. Old and new
// program in turn, pinned at real-time priority, EntriesSideBySide medians
// of eleven, load 2.4-4: parse 99-102 / 117-120 ms, read 138-144 / 143-147
// ms, conversion into freed memory 117-123 / 125-130 ms (1.18-1.22x /
// 1.02-1.12x); medians of five at load 1.6-2.8: conversion 145-182 /
// 131-214 ms (1.07-1.70x / 1.12-1.47x); tear-down 163-211 / 137-150 ms. The
// ratio improved with a slower parse in the new program's runs, not with a
// faster conversion: in wall time the conversion is the same within this
// machine's noise, and the aim is not met. A first conversion into fresh
// memory still takes 1.0-1.8 s (the page supply). Heap per device 2,785 /
// 2,785 bytes, abonent 1,164 / 1,163, slot with its nodes 373 / 373, member
// 1,076 / 869 (a node's single place no longer holds a vector and its
// index), place 278 / 282 (counted on one node of 20,000 places); all
// entries 297.8 / 293.6 MB.
//
// Profiled again (callgrind on the tenth size): the live-address registry
// still took about 125 instructions a slot (its four addresses one by one),
// the allocator a fifth of the instructions, and the harness made a
// thousand problem texts through wide strings. A slot now hands the
// registry one pattern of its entries' words (the nodes' distances are
// constants of the class), written at the slot's word with two word updates
// (50 instructions a slot with the call); the harness keeps a member's slots
// and a connection's abonents in small inline vectors and reserves members
// and places once, a member record reads the REST slot in place, and a
// problem text is made in one piece; link cells and place nodes come from a
// pool of cells of one size (`CellPool`), a block list's index from its
// block pool. Instructions of the tenth size, first conversion, step by
// step: 65.1 / 60.4 / 58.3 / 56.4 / 54.3 / 53.4 million; over 14-15
// conversions in one run 65.2 / 53.1 million each, tear-down 45.4 / 43.2
// million; glibc's malloc 11.6 / 8.4 million of the first. Old and new
// program in turn, pinned at real-time priority, EntriesSideBySide medians
// of five (three rounds) and eleven (two rounds), load 3.5-4.3: parse
// 99-185 / 100-178 ms, read 134-232 / 140-247 ms, conversion into freed
// memory 163-219 / 118-185 ms (1.10-1.84x / 1.04-1.21x the parse);
// tear-down 130-183 / 123-159 ms. The same program's parse varied by 85 %
// between rounds here: the wall times are noise around the instruction
// counts. Heap per device 2,788 / 2,782 bytes, abonent 1,162 / 1,180, slot
// with its nodes 373 / 373, member 868 / 956, place 282 / 260 (pooled
// cells: a place measured alone on one node is 22 bytes lighter, the
// members' part of a whole build 50 heavier; the pooled index, in 64-byte
// granules, adds 18 bytes per abonent and 38 per member); all entries
// 293.6 / 295.0 MB.
//
// The slot's texts and layout: a page's slots given their prefixes from one
// lookup per page (the pages of a configuration are alike across its abonents:
// rows kept by panel type, page size, number and title; a titled page's row
// serves every number), a slot node finding its slot from its own address
// instead of a pointer, the slot's rarely made self link and its connections'
// name behind one pointer each, the nodes made inline, an id's pieces put
// together in a plain buffer instead of QVarLengthArray: instructions of the
// tenth size (first conversion) 65.1 / 59.3 / 58.9 / 57.6 / 56.5 / 56.8
// million, step by step (the names' boxes cost 0.3); with the cache simulated,
// data writes 13.2 / 11.3 million, first-level write misses 507k / 455k,
// last-level 495k / 444k. sizeof(SlotEntry) 336 / 288 bytes, a node 64 / 56.
// Heap per slot with its nodes 373 / 320 bytes; all entries 293.6 / 261.5 MB
// (per device 2,790 / 2,782, abonent 1,162 / 1,183, member 868 / 924, place
// 282 / 282: the names now made with the places count with the members, and
// the split follows the blocks' rounding). In wall time the gain is inside
// this machine's noise: old and new program in turn, pinned at real-time
// priority, EntriesSideBySide medians of five (two seconds each), three rounds
// at load 5.5-10: parse 149-198 / 100-162 ms (the same code), read 173-232 /
// 143-212 ms, conversion 166-222 / 147-188 ms, its multiple of the parse
// 1.14-1.25 / 1.05-1.51; tear-down 181-217 / 146-190 ms; six more pairs
// (medians of three, load 4.9-6.1): conversion 204-242 / 210-254 ms against a
// parse of 171-230 ms. The aim is not met. Tried and cut: a table of page rows
// asked by every slot (the lookup cost what it saved: 66.9 million), wide text
// copied eight units at a time (g++ 12 at -O2 vectorises neither the grouped
// loop nor a vector type's narrowing well: 59.4 and 62.6 million against
// 58.9).
//
// Both rounds together, and the harness's abonent look-up made one open
// table of (hash, id, link) slots instead of a node-based hash map (a tenth
// of the conversion's time went to that look-up's cache misses: bucket,
// node, key, cell): instructions of the tenth size, first conversion, 65.1
// million before both rounds, 45.1 after them, 44.8 with the table (the
// table saves misses, not instructions). Old (before both rounds) and new
// program in turn, pinned to one core at real-time priority,
// EntriesSideBySide medians of five, quiet machine (load 1.0 to 2.5): parse
// 96-214 / 96-102 ms, read 133-192 / 135-142 ms, conversion 122-219 /
// 99-124 ms, its multiple of the parse in the same run 1.21-1.46 (one run
// 0.79, its parse slowed) / 1.04-1.22. Perf (software clock, dwarf stacks)
// of the conversion after both rounds, before the table: page faults on
// memory the previous build gave back 12 %, the look-up 16 %, record texts to
// QString 10 %, the slot's constructor 11 %. The aim is not met: the
// conversion is at the parse, not below it.
// Heap per device 2,784 bytes, abonent 1,313 (the harness's table, at most
// half full, counts with the abonents), slot with its nodes 320, member
// 1,016, place 260; all entries 264.9 MB, peak resident 612 MB.
//
// The harness's abonent look-up made one cache line a slot (the link, a
// 32-bit hash and up to 21 UTF-16 units of the id inline; longer ids kept
// beside the table), then started ahead of the linking in a pipeline (a
// connection's members converted and their slots prefetched three
// connections ahead, the links' cells two ahead, the abonents one ahead; an
// abonent added to the index once the next one is built, its slot prefetched
// meanwhile); record texts to QString checked and copied eight units at a
// time (SSE2), the unit-by-unit loop taking over at the first unit Qt must
// convert. Instructions of the tenth size (first conversion), step by step:
// 45.2 / 45.3 / 47.3 / 46.3 million (the hints cost 2.0 million, each step
// probing again; the grouped copy saves 1.0, ToQString's own 2.6 / 1.6).
// Perf (software clock, dwarf stacks, the later rounds of EntriesSideBySide)
// of the conversion: the look-up (probes with their text compares, finds,
// inserts, and now the hints) 11 % / 6.6 %; ToQString with its allocation 9 %
// / 10 %: its time is the misses on the records' texts, which the grouped
// copy does not touch (prefetching a connection's member texts one step
// earlier still moved those misses instead of hiding them: cut). Old and new
// program in turn, pinned to one core at real-time priority,
// EntriesSideBySide, nine repetitions each (the first, into fresh memory,
// left out), three rounds at load 3.5-3.8: conversion fastest 98.4-101.0 /
// 97.0-98.0 ms, median 100.1-113.3 / 99.9-103.2 ms, against a parse of
// 98.6-100.5 / 99.6-100.1 ms (fastest); the conversion's multiple of the
// parse (median of each run's own ratios) 1.00-1.02 / 0.97-0.985. Earlier
// rounds at load 2-3 swung between a quiet state (parse 100-110 ms) and a
// slow one (parse 160-200 ms) from run to run, and so did every ratio
// (0.81-1.33 for the same program). The aim, clearly below the parse, is not
// met: what remains is the slots' construction (over a third of the time,
// the allocator a tenth) and the misses on the records' texts.
// Merged, the program of the stop before and after in turn (core 5,
// real-time priority, medians of 5, load 1.0-1.3): conversion's multiple of
// the parse 1.23 / 1.24 / 0.97 before, 1.05 / 1.01 / 1.01 after (convert
// 105-130 ms against a parse of 100-104 ms). Heap per device 2,787 bytes,
// abonent 1,366 (the one-line index slots), slot with its nodes 320, member
// 1,016, place 260; all entries 265.9 MB, peak resident 613 MB. Within one
// process the times hold; from process to process the conversion alone
// takes either about 103 ms or about 140 ms (the parse stays), also with
// address randomisation off, so single runs decide nothing. Tried and cut:
// adding devices and connections at their maps' end (a hint): the generated
// lists are not in id order, and the tenth size took 46.6M instructions
// instead of 46.3M.
// A member's abonent, found one connection ahead for the prefetch, is then
// handed to its linking instead of being looked up again: 46.3M -> 45.9M.
//
// A page's slots made live together (one registry call a page, the page's
// words written in a loop; about 57 instructions a slot before, 36 now), the
// harness's members looked up by their library ids unconverted, hashed once
// (FNV-1a over the units instead of Qt's hash of a view, which cost a call
// and over a hundred instructions an id, three times a member), the member
// record sharing its abonent's id text and an abonent its device's (a
// QString allocation each fewer: on a first conversion glibc's malloc costs
// about 200 instructions an allocation here): instructions of the tenth
// size, first conversion, step by step 45.8 / 45.2 (registry run, first
// form) / 44.0 (a page's words in one loop) / 41.5 million (page in the
// newest block checked once, ids shared and hashed once). Heap per abonent
// 1,366 / 1,317 bytes, member 1,016 / 968, device 2,783 / 2,786, slot with
// its nodes 320, place 260; all entries 265.9 / 264.0 MB, peak resident
// 613 / 611 MB. Old and new program in turn, pinned to core 5 at real-time
// priority, EntriesSideBySide, five repetitions (the first, into fresh
// memory, left out), three rounds at load 12.5-12.7: conversion 141-274 /
// 112-155, 125-151 / 160-254, 117-215 / 116-175 ms against parses of 114-589
// / 114-275 ms; every round's processes fell into this machine's fast or
// slow state independently (round 2's new process ran slow throughout,
// parse included), so the wall times show no difference beyond the noise;
// the instruction count is the figure. What remains: glibc's malloc (a
// fifth of the instructions, most of it the records' texts), the slot's
// constructor (about 57 instructions a slot without the registry, 21 more
// for its place in the list), the registry's loop (36 a slot).
// Merged (core 5, real-time priority, EntriesSideBySide, nine repetitions,
// the first left out, load 1.1-1.2, a slow phase of the machine): convert
// and link 153 / 154 ms against a parse of 179 / 177 ms (median multiples
// 0.89 / 0.89), reading the records 215 / 209 ms; the first repetition,
// into fresh memory, 1.25 / 1.33 s. Earlier the same day, in a fast phase:
// convert 103-110 ms against a parse of 107-110 ms (medians 0.97-1.07).

// The generator and the records come before any Qt header: they use names
// that Qt takes as keywords ("slots").
#include "GeneratedConfig.h"

#include <cstddef>

namespace
{
// The largest configuration's sizes divided by `divisor`. Before any Qt
// header: a member of the options is named "slots".
testserver::gen::GeneratorOptions DividedOptions(std::size_t divisor)
{
    testserver::gen::GeneratorOptions options = testserver::gen::LargestOptions(7);
    options.devices /= divisor;
    options.abonents /= divisor;
    options.slotCount /= divisor;
    options.connections /= divisor;
    return options;
}
} // namespace

#include "ConfigEntries.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace
{
using namespace entrytest;

// A generated configuration, its text made on first use, parsed and read
// when first asked for, and kept to the end (freeing it is nobody's
// measure): the largest one, or one with every size divided by `divisor`
// (a smaller one serves instruction counts under callgrind). Each step is
// made only when asked, so the parse runs in the memory the generator
// freed, as it always has.
struct Loaded
{
    std::string text;
    std::unique_ptr<JSON::Value> parsed;
    std::unique_ptr<ConfigRecords> records;
};

Loaded& Config(std::size_t divisor)
{
    static std::map<std::size_t, Loaded*> loaded;
    Loaded*& config = loaded[divisor];
    if (config == nullptr)
    {
        config = new Loaded;
        config->text = GeneratedConfigJson(DividedOptions(divisor)).dump();
    }
    return *config;
}

const std::string& Text(std::size_t divisor = 1) { return Config(divisor).text; }

const JSON::Value& Parsed(std::size_t divisor = 1)
{
    Loaded& config = Config(divisor);
    if (!config.parsed)
    {
        config.parsed = std::make_unique<JSON::Value>();
        (void)ParseConfigText(config.text, *config.parsed);
    }
    return *config.parsed;
}

const ConfigRecords& Records(std::size_t divisor = 1)
{
    Loaded& config = Config(divisor);
    if (!config.records)
        config.records = std::make_unique<ConfigRecords>(ReadConfigRecords(Parsed(divisor)));
    return *config.records;
}

void SetTextCounters(benchmark::State& state)
{
    state.counters["json_mb"] = static_cast<double>(Text().size()) / (1024.0 * 1024.0);
}

void EntriesParseJsonText(benchmark::State& state)
{
    (void)Text();
    for (auto _ : state)
    {
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(ParseConfigText(Text(), *value));
        state.PauseTiming();
        value.reset(); // freeing is not the parse's
        state.ResumeTiming();
    }
    SetTextCounters(state);
}
BENCHMARK(EntriesParseJsonText)->Unit(benchmark::kMillisecond)->UseRealTime();

void EntriesReadRestRecords(benchmark::State& state)
{
    (void)Parsed();
    for (auto _ : state)
    {
        auto records = std::make_unique<ConfigRecords>(ReadConfigRecords(Parsed()));
        benchmark::DoNotOptimize(records->devices.data());
        state.PauseTiming();
        records.reset();
        state.ResumeTiming();
    }
    state.counters["devices"] = static_cast<double>(Records().devices.size());
    state.counters["connections"] = static_cast<double>(Records().connections.size());
}
BENCHMARK(EntriesReadRestRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

struct EntryCounts
{
    std::size_t abonents = 0;
    std::size_t slotCount = 0;
    std::size_t members = 0;
    std::size_t places = 0;
};

EntryCounts Count(const ConfigEntries& entries)
{
    EntryCounts counts;
    for (const auto& [id, device] : entries.devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            ++counts.abonents;
            counts.slotCount += abonent.GetSlotsCount();
            abonent.EnumerateSlotsInConnections([&counts](const SlotInConnectionEntry&) { ++counts.places; });
        }
    for (const auto& [id, connection] : entries.connections)
        counts.members += connection.members.size();
    return counts;
}

void ConvertAndLink(benchmark::State& state, const ConfigRecords& records)
{
    EntryCounts counts;
    for (auto _ : state)
    {
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(records, *entries);
        state.PauseTiming();
        counts = Count(*entries);
        entries.reset(); // tearing down is measured on its own below
        state.ResumeTiming();
    }
    state.counters["abonents"] = static_cast<double>(counts.abonents);
    state.counters["slots"] = static_cast<double>(counts.slotCount);
    state.counters["members"] = static_cast<double>(counts.members);
    state.counters["places"] = static_cast<double>(counts.places);
}

void EntriesConvertAndLink(benchmark::State& state) { ConvertAndLink(state, Records()); }
BENCHMARK(EntriesConvertAndLink)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tenth of the largest configuration, for instruction counts under
// callgrind (--toggle-collect='entrytest::BuildConfigEntries*'
// --benchmark_filter=EntriesConvertAndLinkTenth).
void EntriesConvertAndLinkTenth(benchmark::State& state) { ConvertAndLink(state, Records(10)); }
BENCHMARK(EntriesConvertAndLinkTenth)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three steps one after another in each round, so that the ratio
// compares times taken under the same load (the machine is shared): the
// counters give each step's mean time and the conversion's multiple of the
// parse; the reported time is the three together. Freeing is outside the
// measure.
void EntriesSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    (void)Text();
    double parse = 0;
    double read = 0;
    double convert = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(ParseConfigText(Text(), *value));
        const Clock::time_point parsed = Clock::now();
        auto records = std::make_unique<ConfigRecords>(ReadConfigRecords(*value));
        const Clock::time_point readDone = Clock::now();
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(*records, *entries);
        const Clock::time_point built = Clock::now();
        parse += seconds(start, parsed);
        read += seconds(parsed, readDone);
        convert += seconds(readDone, built);
        state.SetIterationTime(seconds(start, built));
        entries.reset();
        records.reset();
        value.reset();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse * 1000.0 / rounds;
    state.counters["read_ms"] = read * 1000.0 / rounds;
    state.counters["convert_ms"] = convert * 1000.0 / rounds;
    state.counters["convert_per_parse"] = parse > 0 ? convert / parse : 0.0;
}
BENCHMARK(EntriesSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// Destroying the entries of the largest configuration, every container as
// the data manager clears them.
void EntriesTearDown(benchmark::State& state)
{
    (void)Records();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(Records(), *entries);
        state.ResumeTiming();
        entries.reset();
    }
}
BENCHMARK(EntriesTearDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap bytes in use (small blocks and mapped large ones); the build runs on
// this thread alone.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// One device with one abonent, the ground of the two counts below.
struct OneAbonent
{
    OneAbonent() : device(DeviceData{}, DeviceStateData{}, 0)
    {
        AbonentData data;
        data.abonentId = "A";
        abonent = &device.abonents.emplace_back(device, data, 0);
    }
    DeviceEntry device;
    AbonentEntry* abonent = nullptr;
};

constexpr std::size_t kCounted = 20000;

// Bytes per slot with its three nodes: free slots added to one abonent.
double BytesPerSlot()
{
    OneAbonent ground;
    const double before = HeapInUse();
    for (std::size_t i = 0; i < kCounted; ++i)
        ground.abonent->freeSlots.emplace_back(*ground.abonent, SlotType::Free, i);
    return (HeapInUse() - before) / kCounted;
}

// Bytes per slot-in-connection with the member's link back to it: places of
// one member on one node.
double BytesPerPlace()
{
    OneAbonent ground;
    SlotEntry& slot = ground.abonent->freeSlots.emplace_back(*ground.abonent, SlotType::Free, 0);
    IcomConnectionEntry connection(IcomConnectionData{});
    IcomAbonentData memberData;
    memberData.abonentId = "A";
    IcomAbonentEntry& member = connection.members.emplace_back(connection, memberData, 0);
    const double before = HeapInUse();
    for (std::size_t i = 0; i < kCounted; ++i)
    {
        SlotInConnectionEntry& place = slot.ioNode.slotsInConnection.emplace_back(slot.ioNode, i, member);
        member.slotsInConnection.push_back(place.GetSelfRef());
    }
    const double bytes = (HeapInUse() - before) / kCounted;
    slot.ioNode.slotsInConnection.clear();
    return bytes;
}

// The whole configuration built part by part; what a part adds beyond its
// slots and places is its own kind's.
void EntriesMemoryPerKind(benchmark::State& state)
{
    const ConfigRecords& records = Records();
    ConfigRecords devicesAlone;
    devicesAlone.devices = records.devices;
    for (RestApi::Device& device : devicesAlone.devices)
        device.abonents.clear();
    for (auto _ : state)
    {
        const double perSlot = BytesPerSlot();
        const double perPlace = BytesPerPlace();

        double start = HeapInUse();
        auto bare = std::make_unique<ConfigEntries>();
        BuildDevices(devicesAlone, *bare);
        const double perDevice = (HeapInUse() - start) / static_cast<double>(bare->devices.size());
        bare.reset();

        auto entries = std::make_unique<ConfigEntries>();
        start = HeapInUse();
        BuildDevices(records, *entries);
        const double devicesAndAbonents = HeapInUse() - start;
        const EntryCounts afterDevices = Count(*entries);
        start = HeapInUse();
        BuildConnections(records, *entries);
        const double connections = HeapInUse() - start;
        const EntryCounts afterConnections = Count(*entries);

        const double abonentBytes = devicesAndAbonents - perDevice * static_cast<double>(entries->devices.size()) -
                                    perSlot * static_cast<double>(afterDevices.slotCount);
        const double memberBytes =
            connections - perSlot * static_cast<double>(afterConnections.slotCount - afterDevices.slotCount) -
            perPlace * static_cast<double>(afterConnections.places);
        state.counters["bytes_per_device"] = perDevice;
        state.counters["bytes_per_abonent"] = abonentBytes / static_cast<double>(afterDevices.abonents);
        state.counters["bytes_per_slot"] = perSlot;
        state.counters["bytes_per_member"] = memberBytes / static_cast<double>(afterConnections.members);
        state.counters["bytes_per_place"] = perPlace;
        state.counters["slots"] = static_cast<double>(afterConnections.slotCount);
        state.counters["entries_mb"] = (devicesAndAbonents + connections) / (1024.0 * 1024.0);
        // The process's peak resident size so far (the text, the parsed
        // value and the records are held too).
        struct rusage usage
        {
        };
        if (getrusage(RUSAGE_SELF, &usage) == 0)
            state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.PauseTiming();
        entries.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(EntriesMemoryPerKind)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
