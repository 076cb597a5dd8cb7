#include "game/progression/save_writer.h"

#include <memory>
#include <utility>

#include "game/progression/save_file.h"
#include "platform/async/background_worker.h"

namespace DefaultNamespace::save_writer {

platform::BackgroundWorker& worker() {
  // The save files' own state is made first, so that it outlives the worker, whose destruction at
  // exit still writes what is queued.
  save_file::isRefused(std::string());
  static platform::BackgroundWorker saves("save writer");
  return saves;
}

void post(std::string folder, std::string text) {
  worker().post([folder = std::move(folder), text = std::move(text)] { save_file::writeText(folder, text); });
}

bool writeNow(std::string folder, std::string text) {
  auto written = std::make_shared<bool>(false);
  platform::BackgroundWorker& saves = worker();
  const uint64_t ticket = saves.post([written, folder = std::move(folder), text = std::move(text)] {
    *written = save_file::writeText(folder, text);
  });
  saves.waitFor(ticket);
  return *written;
}

void finishPending() { worker().finishAll(); }

}  // namespace DefaultNamespace::save_writer
