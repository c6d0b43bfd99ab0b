# Read by CTest after the discovered tests: the tests that start the built
# program on a virtual screen and use it from outside, and the tests that
# read the workbook exports back through LibreOffice (a run of soffice each:
# about 5 s for the small tree, about 20 s for a sixth of the largest
# configuration), carry the label "e2e" (`ctest -L e2e` runs just them,
# `-LE e2e` all others).
set_tests_properties(
  ProgramEntryTest.OnAScreenTheWindowShowsTheLightThemesWindowColour
  ScreenSessionTest.SessionsGetScreensOfTheirOwnAndAProgramThatEndsEndsTheWaits
  LoginScreenTest.APersonPicksTheSavedServerTypesLoginAndPasswordAndTheFormMakesWayForTheWork
  LoginScreenTest.AtAFirstStartAPersonCreatesTheFirstProfileBeforeLoginAndLogsInWithIt
  DemoScreenTest.TheDemoCommandShowsTheStandInsDevicesAndTheirChangesAndEndsTheStandInWithTheProgram
  SelectorGroupsScreenTest.APersonOpensTheGroupsAndTheSelectorGroupsPagesAndReadsTheGroupAndItsMember
  DevicesTabScreenTest.APersonOpensTheDevicesTabAddsADeviceAndReadsItsTitleInTheTable
  DevicePanelScreenTest.APersonSelectsAPanelOpensItsGroupsAndReadsItsTitleAndInputGain
  DeviceAbonentsScreenTest.APersonSelectsTheDeviceWithTheMostAbonentsAndReadsTheirTitlesInItsTable
  PropertiesPaneScreenTest.APersonOpensAGroupMembersSlotWithAltReturnAndReadsItsConnectionAndName
  BottomStackScreenTest.APersonOpensTheControlCellsAndTheRemotePanelAndReadsTheirTitles
  DevAboXlsxExportTest.EachSheetReadsBackAsWritten
  DevAboLargestExportTest.EverySheetThatFitsReadsBackAsWrittenAndOneThatDoesNotAnswersFalse
  PROPERTIES LABELS e2e)
