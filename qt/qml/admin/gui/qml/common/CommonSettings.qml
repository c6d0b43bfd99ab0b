// The framework's `Settings` (Qt.labs.settings) with what the file holds
// kept. Qt 6.4's `Settings` reads its keys one by one; on the first key the
// file lacks it takes a copy of every property to write back, the keys not
// yet read included, at their defaults. That copy is written half a second
// later (or when the object goes), so one missing key overwrites every
// stored key after it once: the stored values are shown, then lost. Once
// all keys are read, a key that was missing gives the copy again from the
// values now held, so that what is written back is what was read, plus the
// defaults of the missing keys.
//
// Only the properties of the file that places this type are keys of the
// category; this type adds none, so that it adds no key to anyone's
// category.
import QtQml
import Qt.labs.settings

Settings {
    id: root

    // The names of the keys: the properties declared where this type is
    // used (functions and signals are none).
    function keyNames(): list<string> {
        const own = ["objectName", "category", "fileName"]
        return Object.keys(root).filter(name => typeof root[name] !== "function" && !own.includes(name))
    }

    // Whether the file holds at least one of the keys; false before anything
    // has ever been written to the category.
    function hasStoredValues(): bool {
        return root.keyNames().some(name => root.value(name) !== undefined)
    }

    Component.onCompleted: {
        const names = root.keyNames()
        if (!names.some(name => root.value(name) === undefined))
            return
        // Any key's change signal makes the framework copy every property
        // again; the values stay as they are.
        const signalName = names.map(name => name + "Changed").find(name => typeof root[name] === "function")
        if (signalName !== undefined)
            root[signalName]()
    }
}
