// The texts the two error reports show.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <stdexcept>

#include "calc/ErrorDescription.h"
#include "calc/Errors.h"
#include "ui/qt/shell/errors/CodeAddress.h"
#include "ui/qt/shell/errors/ErrorReport.h"
#include "ui/qt/shell/errors/FatalErrorReport.h"

namespace {

// Checks the strings that end up in the error box and in the fatal error report, and the values
// that feed them: the description of a caught exception, a code address and the program's file
// name. The first three groups are tables: each row holds an input with its expected result, and
// one parameterised test compares the two. The report test fills its description by hand, so a
// change in how exceptions are described does not disturb it. The plain tests at the end cover
// memory use and results that depend on the running executable.
struct FullStopCase {
  const char16_t* message;
  const char16_t* shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<FullStopCase> {};

// The rule compares only the last UTF-16 unit with U+002E: a greater unit gets a full stop, while
// an equal or smaller one leaves the message unchanged.
TEST_P(ErrorBoxTextTest, AddsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ldfo::ErrorBoxText(QString::fromUtf16(GetParam().message)),
            QString::fromUtf16(GetParam().shown));
}

// "why?" ends in U+003F, above U+002E, and becomes "why?."; "stop!" ends in U+0021 and stays. A
// character outside the Basic Multilingual Plane ends in a low surrogate, here U+DFD8, so it gets
// its full stop too. An empty message has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    LastCharacters, ErrorBoxTextTest,
    testing::Values(FullStopCase{u"'abc' is not a valid floating point value",
                                 u"'abc' is not a valid floating point value."},
                    FullStopCase{u"Floating point division by zero",
                                 u"Floating point division by zero."},
                    FullStopCase{u"ends in 5", u"ends in 5."}, FullStopCase{u"why?", u"why?."},
                    FullStopCase{u"slash/", u"slash/."},  // "/" is the character after "."
                    FullStopCase{u"<b>tag</b>", u"<b>tag</b>."},
                    FullStopCase{u"Ошибка", u"Ошибка."},
                    FullStopCase{u"\U0001D7D8", u"\U0001D7D8."}, FullStopCase{u"done.", u"done."},
                    FullStopCase{u"stop!", u"stop!"}, FullStopCase{u"(note)", u"(note)"},
                    FullStopCase{u"'quoted'", u"'quoted'"},
                    FullStopCase{u"trailing ", u"trailing "}, FullStopCase{u"comma,", u"comma,"},
                    FullStopCase{u"dash-", u"dash-"}, FullStopCase{u"", u""}));

struct DescriptionCase {
  const char* name;
  // Owns the exception object, so a row can be built long before its test runs, and copies of the
  // row share that object.
  std::exception_ptr error;
  const char* className;
  const char* message;
  // Expected only for EAbort, which still keeps its class name and message.
  bool silent;
  // Expected for the four floating point errors and EExternal, but not for a failed conversion.
  bool processorFault;
};

class DescribeErrorTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescribeErrorTest, NamesKindAndMessage) {
  const DescriptionCase& c = GetParam();
  const ldfo::ErrorDescription d = ldfo::DescribeError(c.error);
  EXPECT_EQ(d.className, c.className);
  EXPECT_EQ(d.message, c.message);
  EXPECT_EQ(d.silent, c.silent);
  EXPECT_EQ(d.processorFault, c.processorFault);
}

// The template argument fixes the type that is later described: the object is stored as exactly E,
// so naming a base class here would lose the derived one. E must be copyable and constructible
// from a C string.
template <class E>
std::exception_ptr Make(const char* message) {
  return std::make_exception_ptr(E(message));
}

// Has neither a base class nor a message, so its type name must serve as both. The expected name
// includes the unnamed namespace, so moving or renaming this type changes the row.
struct NotAStandardError {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, DescribeErrorTest,
    testing::Values(
        DescriptionCase{"Convert", Make<ldfo::EConvertError>("'x' is not"), "EConvertError",
                        "'x' is not", false, false},
        DescriptionCase{"ZeroDivide", Make<ldfo::EZeroDivide>("z"), "EZeroDivide", "z", false,
                        true},
        DescriptionCase{"InvalidOp", Make<ldfo::EInvalidOp>("i"), "EInvalidOp", "i", false, true},
        DescriptionCase{"Overflow", Make<ldfo::EOverflow>("o"), "EOverflow", "o", false, true},
        DescriptionCase{"Underflow", Make<ldfo::EUnderflow>("u"), "EUnderflow", "u", false, true},
        DescriptionCase{"External", Make<ldfo::EExternal>("e"), "EExternal", "e", false, true},
        DescriptionCase{"Abort", Make<ldfo::EAbort>("Operation aborted"), "EAbort",
                        "Operation aborted", true, false},
        DescriptionCase{"Root", Make<ldfo::Exception>("r"), "Exception", "r", false, false},
        DescriptionCase{"Standard", Make<std::runtime_error>("disk full"), "std::runtime_error",
                        "disk full", false, false},
        DescriptionCase{"NotStandard", std::make_exception_ptr(NotAStandardError{}),
                        "(anonymous namespace)::NotAStandardError",
                        "(anonymous namespace)::NotAStandardError", false, false},
        DescriptionCase{"Int", std::make_exception_ptr(42), "int", "int", false, false}),
    [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

struct FatalCase {
  const char* className;
  const char* message;
  const char16_t* expected;
};

class FatalErrorTextTest : public testing::TestWithParam<FatalCase> {};

// Module name and address are passed in as fixed strings, which keeps the expected text
// independent of where this program is built or loaded.
TEST_P(FatalErrorTextTest, FillsTheReportText) {
  ldfo::ErrorDescription d;
  d.className = GetParam().className;
  d.message = GetParam().message;
  EXPECT_EQ(ldfo::FatalErrorText(d, QStringLiteral("ldfo"), "0001A2B3"),
            QString::fromUtf16(GetParam().expected));
}

// An empty message gets no full stop, so that report ends right after the line break. A message
// that already ends in a full stop does not get a second one.
INSTANTIATE_TEST_SUITE_P(
    Messages, FatalErrorTextTest,
    testing::Values(
        FatalCase{"EConvertError", "'x' is not a valid floating point value",
                  u"Exception EConvertError in module ldfo at 0001A2B3.\n"
                  u"'x' is not a valid floating point value."},
        FatalCase{"std::runtime_error", "Cannot open the display.",
                  u"Exception std::runtime_error in module ldfo at 0001A2B3.\n"
                  u"Cannot open the display."},
        // Unlike the error box, the report adds a full stop after anything but a full stop.
        FatalCase{"Exception", "really!",
                  u"Exception Exception in module ldfo at 0001A2B3.\nreally!."},
        FatalCase{"Exception", "", u"Exception Exception in module ldfo at 0001A2B3.\n"},
        // Patterns inside the message stay as they are.
        FatalCase{"EConvertError", "'%s%p' is not",
                  u"Exception EConvertError in module ldfo at 0001A2B3.\n'%s%p' is not."},
        FatalCase{"EConvertError", "'Ж' is not",
                  u"Exception EConvertError in module ldfo at 0001A2B3.\n'Ж' is not."}));

// The box keeps its text while it is open: a message of megabytes with its full stop holds no
// room to grow beyond it.
TEST(ErrorBoxText, ALongMessageIsMadeToMeasure) {
  // The message has 1,000,017 characters, so the text has 1,000,018 and its capacity may be at
  // most 1,000,026.
  const QString message = QStringLiteral("'") + QString(1000 * 1000, u'x') + "' is not a value";
  const QString text = ldfo::ErrorBoxText(message);
  EXPECT_EQ(text, message + u'.');
  // The allowance of 8 leaves room for rounding in the allocation, but not for the proportional
  // reserve a growing string may take.
  EXPECT_LE(text.capacity(), text.size() + 8);
}

TEST(CodeAddress, IsAnOffsetIntoTheProgramFile) {
  // An offset into the program file lies inside the file; the address the file was loaded at
  // (position-independent programs load high) does not.
  const void* here = ldfo::CallerAddress();
  const QString text = QString::fromStdString(ldfo::CodeAddressText(here));
  // Upper-case hexadecimal without a prefix, at least eight digits and at most the sixteen of a
  // 64-bit address.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8,16}$")).match(text).hasMatch())
      << text.toStdString();
  bool ok = false;
  const unsigned long long offset = text.toULongLong(&ok, 16);
  ASSERT_TRUE(ok);
  EXPECT_GT(offset, 0u);
  // On Linux this path leads to the running executable, so the bound holds only while the address
  // taken above lies in the test program itself and not in a shared library.
  EXPECT_LT(offset, std::filesystem::file_size("/proc/self/exe"));
}

TEST(CodeAddress, OutsideEveryFileIsWrittenAsItIs) {
  // No loaded file contains this address, so no load base is subtracted: 0x10 is only padded to
  // eight digits.
  EXPECT_EQ(ldfo::CodeAddressText(reinterpret_cast<const void*>(0x10)), "00000010");
}

TEST(ProgramFileName, IsThisProgramsFileWithoutItsDirectory) {
  // The expected name is that of the test executable, so renaming the build target means changing
  // it here.
  EXPECT_EQ(ldfo::ProgramFileName(), QStringLiteral("shell_text_tests"));
}

}  // namespace
