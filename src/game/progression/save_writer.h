// The save worker. A save is turned into text on the frame that asks for it (a fraction of a
// millisecond) and written to disk on a worker thread, so that no frame waits for the disk to
// take the file. Saves are written one after another in the order asked for, so an older save
// never lands over a newer one; every save asked for is written before the process ends.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class BackgroundWorker;
}

namespace DefaultNamespace::save_writer {

// Queues the text as the save file of the folder, written by save_file::writeText (its refused
// files and fallback included) after every save queued before; a failure is logged there.
void post(std::string folder, std::string text);
// The same, waited for: true when the file was written.
bool writeNow(std::string folder, std::string text);
// Blocks until every save queued so far is written (or has failed and been logged).
void finishPending();

// The worker itself, for tests that hold it up.
platform::BackgroundWorker& worker();

}  // namespace DefaultNamespace::save_writer
