// The last-resort report's text.

#include <gtest/gtest.h>

#include "ui/win32/shell/errors/FatalErrorReport.h"

using namespace ldfo;
using namespace ldfo::win32;

namespace {

// className and message fill an ErrorDescription, and text is the whole report expected from it.
// Module name and address are the same in every case, so each text spells them out.
struct FatalCase {
  const char* name;
  std::string className;
  std::string message;
  std::string text;
};

// An empty message gets no full stop: that report ends with the line break after the address.
const FatalCase kCases[] = {
    {"MessageGetsAFullStop", "EOverflow", "Floating point overflow",
     "Exception EOverflow in module ldfo.exe at 00000001400012AB.\nFloating point overflow."},
    {"FullStopNotDoubled", "Exception", "Stopped.",
     "Exception Exception in module ldfo.exe at 00000001400012AB.\nStopped."},
    // Unlike the error box's rule, any last character but "." takes one.
    {"AfterABracket", "std::bad_alloc", "(memory)",
     "Exception std::bad_alloc in module ldfo.exe at 00000001400012AB.\n(memory)."},
    {"EmptyMessage", "EAbort", "", "Exception EAbort in module ldfo.exe at 00000001400012AB.\n"},
    // A "%s" in a message is text, never a pattern.
    {"PatternInMessage", "EConvertError", "'%s%p' is not a valid floating point value",
     "Exception EConvertError in module ldfo.exe at 00000001400012AB.\n'%s%p' is not a valid "
     "floating point value."},
};

class FatalErrorTexts : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalErrorTexts, NameTheKindTheModuleTheAddressAndTheMessage) {
  const FatalCase& c = GetParam();
  ErrorDescription error;
  error.className = c.className;
  error.message = c.message;
  // The module name is passed in, so the texts do not depend on which program runs the test. The
  // address 0x1400012AB must come out as sixteen upper-case digits, filled up with zeros on the
  // left: 00000001400012AB.
  EXPECT_EQ(FatalErrorText(error, "ldfo.exe", reinterpret_cast<const void*>(0x1400012ABull)),
            c.text);
}

INSTANTIATE_TEST_SUITE_P(Errors, FatalErrorTexts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FatalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ProgramFileName, IsTheFileWithoutItsFolder) {
  // The expected name is that of the test program itself, so renaming its executable means
  // changing it here.
  const std::string name = ProgramFileName();
  EXPECT_EQ(name, "win32_rules_tests.exe");
}

}  // namespace
