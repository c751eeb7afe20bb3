#pragma once
// What the reports can say about an error that escaped: the error box, the last-resort report
// and the standard error line of a click handler without a reporter all start from this.

#include <exception>
#include <string>

namespace ldfo {

struct ErrorDescription {
  // Where the error's kind comes from, for a report that words them differently.
  enum class Origin {
    Program,   // one of the program's own kinds (Errors.h)
    Standard,  // another std::exception
    Unknown,   // anything else, which carries no text
  };

  std::string className;        // the error's kind: "EConvertError", "std::bad_alloc"
  std::string message;          // the text the user is shown, UTF-8
  bool silent = false;          // EAbort: reported to nobody
  bool processorFault = false;  // made from a floating-point fault (EExternal and below)
  Origin origin = Origin::Program;
};

// The program's own kinds give their class name and message. Another std::exception gives its
// type's name and what(); anything else, which carries no text, gives its type's name for both.
ErrorDescription DescribeError(const std::exception_ptr& error);

}  // namespace ldfo
