// The GUI controller tests' main view, loaded in place of the program's: the
// window of the probe module that each test writes to disk and puts on
// QML_IMPORT_PATH (a missing or broken module is the view that fails).
import GuiRunProbe

ProbeWindow {}
