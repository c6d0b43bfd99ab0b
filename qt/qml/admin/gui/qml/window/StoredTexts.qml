// The control modes and the column roles as the texts the settings store
// and the menus show; the main window's functions of the same names hand
// over to it. The translated mode names belong to the window.
import QtQml
import admin.gui

QtObject {
    id: texts

    // Names and numbers the column roles by.
    required property QmlBridge bridge

    function controlModeToStr(mode: int): string {
        if (mode === Main.ControlMode.Extended)
            return "Extended"
        if (mode === Main.ControlMode.Simplified)
            return "Simplified"
        return "Default"
    }
    function controlModeFromStr(text: string): int {
        if (text === "Extended")
            return Main.ControlMode.Extended
        if (text === "Simplified")
            return Main.ControlMode.Simplified
        return Main.ControlMode.Default
    }
    function controlModeToTranslatedStr(mode: int): string {
        if (mode === Main.ControlMode.Extended)
            return qsTranslate("Main", "Extended")
        if (mode === Main.ControlMode.Simplified)
            return qsTranslate("Main", "Simplified")
        return qsTranslate("Main", "Default", "Control mode")
    }
    function getAllControlModes(): var {
        const modes = []
        for (const mode of [Main.ControlMode.Default, Main.ControlMode.Extended, Main.ControlMode.Simplified])
            modes.push({ "string": texts.controlModeToTranslatedStr(mode), "number": mode })
        return modes
    }
    function columnRolesListToStringList(roles: var): var {
        return Array.from(roles ?? []).map(role => texts.bridge.roleToStr(role)).filter(name => name !== "")
    }
    function columnRolesMapToStringMap(map: var): var {
        const names = {}
        for (const role in map ?? {}) {
            const name = texts.bridge.roleToStr(Number(role))
            if (name !== "")
                names[name] = map[role]
        }
        return names
    }
    function stringListToColumnRolesList(names: var): var {
        return Array.from(names ?? []).map(name => texts.bridge.strToRole(String(name))).filter(role => role !== -1)
    }
    function stringMapToColumnRolesMap(map: var): var {
        const roles = {}
        for (const name in map ?? {}) {
            const role = texts.bridge.strToRole(name)
            if (role !== -1)
                roles[role] = map[name]
        }
        return roles
    }
}
