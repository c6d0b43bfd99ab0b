# Read by CTest after the discovered tests: the tests that start the built
# program on a virtual screen and use it from outside carry the label "e2e"
# (`ctest -L e2e` runs just them, `-LE e2e` all others).
set_tests_properties(
  ProgramEntryTest.OnAScreenTheWindowShowsTheLightThemesWindowColour
  PROPERTIES LABELS e2e)
