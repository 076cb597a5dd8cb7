/*
 * Turns stored exceptions and unusable wait lengths into error log lines. reportFailure rethrows
 * the exception to sort it by type, then has describe rethrow it once more to read its text.
 */
#include "platform/async/async_log.h"

#include <cmath>
#include <exception>

#include "platform/async/cancellation.h"
#include "platform/async/timed_wait.h"
#include "platform/core/log.h"

namespace platform {

namespace async_detail {

void reportError(const std::string& text) { log::error(text); }

void reportFailure(std::exception_ptr error, const std::string& who) {
  try {
    // The pointer must not be null here, as rethrowing a null exception_ptr is undefined; describe
    // tests for that itself.
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
  } catch (const DelayRejected&) {
  } catch (...) {
    reportError(who + " ended by an error: " + describe(error));
  }
}

std::string describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

}  // namespace async_detail

bool acceptWaitLength(double seconds, const char* what) {
  if (seconds >= 0.0) return true;  // also false for not-a-number
  async_detail::reportError(std::string("A ") + what + " of " + std::to_string(seconds) +
                            " s was rejected: a wait cannot be negative");
  return false;
}

}  // namespace platform
