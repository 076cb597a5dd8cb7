// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::io {

// Writes text to a temporary file in the same folder, flushes it to disk and renames it over
// path, so a reader sees either the old file whole or the new one whole. The folder must exist.
// False, with a reason in error, on any failure; the temporary file is then removed.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// Reads a whole file as bytes. False, with a reason in error, when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

}  // namespace platform::io
