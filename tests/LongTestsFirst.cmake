# Read by CTest after the discovered tests: the tests that take ten seconds
# or more get their usual length in seconds as their cost, so a parallel run
# starts them first and none of them is left running alone at the end on a
# machine of few cores (CTest keeps such figures only after a first run in a
# build folder, and a fresh checkout has none).
set(orv_long_tests
  50 DevAboLargestExportTest.EverySheetThatFitsReadsBackAsWrittenAndOneThatDoesNotAnswersFalse
  40 Sizes/DataManagerConnectionServerTest.EachAnnouncedFieldReachesItsSignalAndRowsAndKeepsTheOtherEdits/40Devices200Abonents
  26 SpinBoxesTest.TypedTextReachesTheSliderAfterThePauseWithoutEnterAndANonNumberNothing
  26 Sizes/DataManagerQmlServerTest.EachOperationOfTheViewsIsSentAppliedAndAnnouncedBack/40Devices200Abonents
  21 LoginScreenTest.AtAFirstStartAPersonCreatesTheFirstProfileBeforeLoginAndLogsInWithIt
  14 Sizes/DataManagerServerTest.AfterEachBatchTheManagerEqualsOneThatLoadedTheServersConfigurationAfresh/40Devices200Abonents
  14 Sizes/DataManagerConnectionServerTest.AfterEachConnectionBatchTheManagerEqualsAFreshLoad/40Devices200Abonents
  13 Sizes/DataManagerMatrixServerTest.AfterEachGroupAndLayoutBatchTheManagerEqualsAFreshLoad/40Devices200Abonents
  13 Sizes/DataManagerStateMachineServerTest.AfterEachStateMachineBatchTheModelAndTheManagerEqualAFreshLoad/40Devices200Abonents
  12 SlotsTest.ChannelSlotsGrowAPageAtATimeUpToTheLimit
  11 Paths/RtpLoopbackTest.SineArrivesWholeAndTheBufferHoldsItsTarget/OpusSoxrPullPtpOffPlaybackFaster
  11 Sizes/DataManagerConnectionServerTest.EachAnnouncedFieldReachesItsSignalAndRowsAndKeepsTheOtherEdits/6Devices24Abonents
  11 Paths/RtpLoopbackTest.SineArrivesWholeAndTheBufferHoldsItsTarget/OpusSoxrPushPtpOnPlaybackFaster
  11 SpinBoxesTest.TheAudioBoxShowsTheSlidersGainAndWritesTheSameGainBack
  10 SoxrStretchBufferTest.SettlesNearTheTargetUnderClockDrift)
while(orv_long_tests)
  list(POP_FRONT orv_long_tests orv_cost orv_test)
  set_tests_properties(${orv_test} PROPERTIES COST ${orv_cost})
endwhile()
