#include "platform/async/task.h"

#include "platform/async/async_log.h"
#include "platform/async/timed_wait.h"

namespace platform {

void task_detail::reportUnobserved(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
  } catch (const DelayRejected&) {  // logged where the delay was asked for
  } catch (...) {
    async_detail::reportError("A task ended by an error: " + async_detail::describe(error));
  }
}

Task<> Task<>::completed() { co_return; }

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
