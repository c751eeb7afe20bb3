# The checks the fuzz targets run, shared by the replay test of the ordinary build and by the
# clang build of the fuzz targets (targets/CMakeLists.txt); paths relative to tests/fuzz.
set(LDFO_FUZZ_CHECK_SOURCES
  CalculateCheck.cpp
  FuzzInput.cpp
  NumberFromTextCheck.cpp
  NumberTextLayout.cpp
  ReportText.cpp
)
# The parts of the MPFR reference they use; paths relative to tests/mpfr.
set(LDFO_FUZZ_REFERENCE_SOURCES
  MpfrValue.cpp
  TextReading.cpp
)
# The checks of the batch's targets, which need the batch's own sources besides the core's.
set(LDFO_FUZZ_BATCH_CHECK_SOURCES
  BatchRunCheck.cpp
  CsvReaderCheck.cpp
  XmlCheck.cpp
)
