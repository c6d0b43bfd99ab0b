// The GUI controller tests' main view, loaded under the program's name for
// it: the window of the probe module that each test writes to disk and puts
// on QML_IMPORT_PATH (a missing or broken module is the view that fails).
import GuiRunProbe

ProbeWindow {}
