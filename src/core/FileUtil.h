#pragma once
// Small file helpers shared by the settings, the client log and the set-up.

#include <optional>
#include <string>
#include <sys/types.h>

namespace lumenta {

// Writes `content` to a new temporary file beside `path`, flushes it to disk and renames it
// over `path`, so that readers see either the old or the complete new file, never a part.
// Throws std::system_error on failure; the temporary file is removed then.
void writeFileAtomically(const std::string& path, const std::string& content, mode_t mode = 0644);

// Creates `path` with `content` only when nothing exists there yet (never overwrites).
// Returns false when the file already existed; throws std::system_error on other failures.
bool createFileIfMissing(const std::string& path, const std::string& content, mode_t mode = 0644);

// Renames `from` to `to` (file or folder) unless something exists at `to` already, in one
// step: false when `to` exists; throws std::system_error on other failures.
bool renameNoReplace(const std::string& from, const std::string& to);

// The whole file; nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);

// Flushes a directory entry change (rename, create) to disk; errors are ignored.
void syncDirectory(const std::string& directory);

// The folder part of a path ("." when it has none).
std::string parentFolder(const std::string& path);

// The current directory, "" when it cannot be read.
std::string currentDirectory();

// A hidden folder of its own in `directory` ("." + prefix + six letters), where work is put
// together before it is moved into place; removed with whatever is left in it.
class StagingFolder {
public:
    StagingFolder(const std::string& directory, const std::string& prefix);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace lumenta
