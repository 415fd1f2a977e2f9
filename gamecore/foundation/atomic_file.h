// Whole-file reads and crash-safe whole-file replacement for the game's stored files.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gamecore {

// A file that could not be read, created or written; the message names the file and the cause.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes; throws FileError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes content to a temporary file in the same folder, flushes it to the disk and renames it
// over path, so readers and a crash see either the old or the new content, never a torn file.
// Throws FileError and leaves the old file as it was when any step fails.
// A path that is a symbolic link replaces the file the link points to and keeps the link.
// Each write also removes the temporary files of path that a writer killed before its rename
// left behind (those of processes no longer running).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace gamecore
