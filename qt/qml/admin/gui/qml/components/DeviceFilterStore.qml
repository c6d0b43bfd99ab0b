// The stored choices of a device table's Type and State filters, as the
// pages keep them in their settings: the types as their names, the states
// as the JSON text of an array of numbers. What a damaged settings file
// holds instead (another JSON value, a broken text, names of no type) is
// no choice, never an error: the page then shows every row.
import QtQuick

QtObject {
    id: store

    // The bridge (`strToDeviceType`, `deviceTypeToStr`).
    required property var bridge

    // The states of the stored text; anything but an array of numbers is
    // none.
    function states(text: var): var {
        if (typeof text !== "string" || text === "")
            return []
        let parsed
        try {
            parsed = JSON.parse(text)
        } catch (error) {
            return []
        }
        if (!Array.isArray(parsed) || !parsed.every(value => typeof value === "number" && isFinite(value)))
            return []
        return parsed
    }
    // The types of the stored names; one name may come back from the file
    // as a bare text.
    function types(names: var): var {
        const list = typeof names === "string" ? [names] : Array.from(names ?? [])
        return list.map(name => store.bridge.strToDeviceType(String(name)))
    }
    function typeNames(types: var): var {
        return Array.from(types ?? []).map(type => store.bridge.deviceTypeToStr(type))
    }
    function statesText(states: var): string {
        return JSON.stringify(Array.from(states ?? []))
    }

    // The stored choices become the model's includes and the boxes'
    // choices (`typeFilter` may be null); an empty one changes nothing.
    function restore(model: var, typeFilter: var, stateFilter: var, typeNames: var, statesText: var) {
        const types = store.types(typeNames)
        if (types.length > 0) {
            model.includedDeviceTypes = types
            if (typeFilter)
                typeFilter.selectedValues = types
        }
        const states = store.states(statesText)
        if (states.length > 0) {
            model.includedDeviceConnectionStates = states
            stateFilter.selectedValues = states
        }
    }
}
