/*
 * Deals with the exception a task stored: one function passes it to the shared failure report, the
 * other rethrows it locally to test its type.
 */
#include "platform/async/task.h"

#include "platform/async/async_log.h"

namespace platform {

void task_detail::reportUnobserved(std::exception_ptr error) { async_detail::reportFailure(error, "A task"); }

bool task_detail::isCancellation(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace platform
