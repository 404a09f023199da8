// pairnet::Status: the outcome of a call that can fail for reasons outside
// the program (a missing file, a damaged network file, a full disk).
//
// Expected failures are values, never exceptions.  A Status is cheap to copy
// and to test; message() names the file and says what went wrong, ready to be
// shown to a user.
#pragma once

#include <string>
#include <utility>

namespace pairnet {

class Status {
 public:
  enum class Code {
    kOk,
    kCannotOpen,   // a file could not be opened (missing, no permission, a directory)
    kCannotWrite,  // a file was opened, but not everything written reached it
    kDamaged,      // a network file breaks the format; message() gives the line
  };

  Status() = default;  // ok
  static Status ok() { return Status(); }
  static Status error(Code code, std::string message) { return Status(code, std::move(message)); }

  bool isOk() const { return code_ == Code::kOk; }
  explicit operator bool() const { return isOk(); }
  Code code() const { return code_; }
  // Empty when ok.
  const std::string& message() const { return message_; }

 private:
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  Code code_ = Code::kOk;
  std::string message_;
};

}  // namespace pairnet
