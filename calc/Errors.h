#pragma once
// The error kinds of the calculation. Every error carries the message the user is shown;
// what() returns it in UTF-8.
//
//   Exception
//   ├── EExternal           errors made from processor faults
//   │   └── EMathError
//   │       ├── EInvalidOp     invalid operation (0/0, square root of a negative number)
//   │       ├── EZeroDivide    a non-zero number divided by zero
//   │       ├── EOverflow      a result beyond the range of its format
//   │       └── EUnderflow     exists for completeness; the startup control word masks it
//   ├── EConvertError       a text that is not a number
//   └── EAbort              the silent kind: reported to nobody

#include <exception>
#include <string>

namespace ldfo {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  // The kind's own name, for the last-resort report.
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

#define LDFO_ERROR_KIND(Kind, Base)                                   \
  class Kind : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Kind; } \
  }

LDFO_ERROR_KIND(EExternal, Exception);
LDFO_ERROR_KIND(EMathError, EExternal);
LDFO_ERROR_KIND(EInvalidOp, EMathError);
LDFO_ERROR_KIND(EZeroDivide, EMathError);
LDFO_ERROR_KIND(EOverflow, EMathError);
LDFO_ERROR_KIND(EUnderflow, EMathError);
LDFO_ERROR_KIND(EConvertError, Exception);
LDFO_ERROR_KIND(EAbort, Exception);

#undef LDFO_ERROR_KIND

}  // namespace ldfo
