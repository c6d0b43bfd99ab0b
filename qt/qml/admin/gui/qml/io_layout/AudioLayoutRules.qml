// The rules of the audio layout editor that depend on nothing but their
// arguments: a device's row as the editor holds it, the modes a channel
// still offers, and the candidate a click on a free plug makes of the one
// before. Every channel has one input and one output plug, a plug belongs
// to at most one row, and a stereo row starts on an even channel and also
// takes the next one.
import QtQml
import orvanel_common.gui as OrvCommonUi

QtObject {
    id: rules

    // A row of the device's layout as the editor holds it; a default mode
    // is the mono input and output it stands for.
    function layoutRow(item: var): var {
        const Mode = OrvCommonUi.Enums.AudioIoMode
        const mode = Number(item.ioMode)
        return {
            ioNum: Number(item.ioNum),
            ioMode: mode === Mode.Default ? Mode.MonoIo : mode,
            id: String(item.id ?? ""),
            title: String(item.title ?? ""),
            hasConnections: !!item.hasConnections,
            boardType: Number(item.boardType ?? OrvCommonUi.Enums.Vx604BoardType.None)
        }
    }

    // The modes a new row could take at `channel` of `count`, in the order
    // offered; `dict` maps a channel to the modes of the rows starting there.
    function freeModes(dict: var, channel: int, count: int): var {
        const Mode = OrvCommonUi.Enums.AudioIoMode
        const takesIn = mode => mode === Mode.MonoIo || mode === Mode.MonoIn
        const takesOut = mode => mode === Mode.MonoIo || mode === Mode.MonoOut
        const pairIn = mode => mode === Mode.StereoIo || mode === Mode.StereoIn
        const pairOut = mode => mode === Mode.StereoIo || mode === Mode.StereoOut
        const at = dict[channel] ?? []
        let inJ = false, outJ = false
        const modes = []
        if (channel % 2 === 1) {
            for (const mode of at) {
                inJ = inJ || takesIn(mode)
                outJ = outJ || takesOut(mode)
            }
            for (const mode of dict[channel - 1] ?? []) {
                inJ = inJ || pairIn(mode)
                outJ = outJ || pairOut(mode)
            }
        } else {
            // The next channel's plugs: a last channel has none to pair.
            let inNext = channel >= count - 1, outNext = channel >= count - 1
            for (const mode of at) {
                inJ = inJ || takesIn(mode) || pairIn(mode)
                outJ = outJ || takesOut(mode) || pairOut(mode)
                inNext = inNext || pairIn(mode)
                outNext = outNext || pairOut(mode)
            }
            if (channel < count - 1) {
                for (const mode of dict[channel + 1] ?? []) {
                    inNext = inNext || takesIn(mode)
                    outNext = outNext || takesOut(mode)
                }
            }
            if (!inJ && !inNext)
                modes.push(Mode.StereoIn)
            if (!outJ && !outNext)
                modes.push(Mode.StereoOut)
            if (!inJ && !outJ && !inNext && !outNext)
                modes.push(Mode.StereoIo)
        }
        const mono = []
        if (!inJ)
            mono.push(Mode.MonoIn)
        if (!outJ)
            mono.push(Mode.MonoOut)
        if (!inJ && !outJ)
            mono.push(Mode.MonoIo)
        return mono.concat(modes)
    }

    // The candidate ({channel, mode}; -1 for none) that a click on the free
    // input (`is_input`) or output plug of `ch` makes of the candidate
    // `channel`, `mode` (-1 for none): the plug alone, or grown with the
    // candidate into a mono input-and-output, a stereo pair or a stereo
    // input-and-output; the plug clicked again is no candidate.
    function clickedCandidate(channel: int, mode: int, ch: int, is_input: bool): var {
        const Mode = OrvCommonUi.Enums.AudioIoMode
        const clickedMode = is_input ? Mode.MonoIn : Mode.MonoOut
        const alone = { channel: ch, mode: clickedMode }
        if (channel < 0 || mode < 0)
            return alone
        if (ch === channel && clickedMode === mode)
            return { channel: -1, mode: -1 }
        const offset = ch - channel
        if (offset > 1 || offset < -1 || mode === Mode.StereoIo)
            return alone
        const stereo = mode === Mode.StereoIn || mode === Mode.StereoOut
        const input = mode === Mode.StereoIn || mode === Mode.MonoIn
        const output = mode === Mode.StereoOut || mode === Mode.MonoOut
        const monoIo = mode === Mode.MonoIo
        const ownRow = (input && is_input) || (output && !is_input)
        if ((stereo && (offset < 0 || ownRow)) || (monoIo && offset === 0))
            return alone
        const both = monoIo || !ownRow
        const pair = stereo || offset !== 0
        // The pair starts at the candidate when the click is right of it.
        const start = offset === 1 ? channel : ch
        if (pair && start % 2 === 1)
            return alone
        if (!pair)
            return { channel: start, mode: Mode.MonoIo }
        return { channel: start, mode: both ? Mode.StereoIo : is_input ? Mode.StereoIn : Mode.StereoOut }
    }
}
