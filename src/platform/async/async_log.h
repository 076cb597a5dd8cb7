// Where the asynchronous services report failures (routines and tasks ended by an error,
// rejected waits).
#pragma once

#include <exception>
#include <string>

namespace platform::async_detail {

void reportError(const std::string& text);

// Logs "<who> ended by an error: ..." unless the error is a cancellation (not an error) or a
// rejected wait (logged where it was asked for).
void reportFailure(std::exception_ptr error, const std::string& who);

// The text of an exception for a report, "unknown error" when it is not a std::exception.
std::string describe(std::exception_ptr error);

}  // namespace platform::async_detail
