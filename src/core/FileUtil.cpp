/*
 * File helpers built on POSIX calls. writeFileAtomically writes a temporary file beside the
 * target, flushes it and renames it over the target, and renameNoReplace moves a file or folder
 * only where nothing exists yet. createFileIfMissing never overwrites. After a rename or link, the
 * parent folder is synced with parentFolder and syncDirectory so the new entry itself reaches the
 * disk. Failures throw std::system_error carrying errno, and partly written files are removed.
 */
#include "core/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace lumenta {

namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void writeAll(int fd, const std::string& content, const std::string& path) {
    const char* p = content.data();
    std::size_t left = content.size();
    // write may take only part of the buffer, so the loop goes on from where the last call
    // stopped, and it retries calls cut short by a signal.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("Cannot write " + path);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string parentFolder(const std::string& path) {
    // For example, "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped silently, so syncing is only a best effort.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void writeFileAtomically(const std::string& path, const std::string& content, mode_t mode) {
    // The temporary file sits in the same folder as the target, so the rename stays on one file
    // system and replaces the target in one step.
    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throwErrno("Cannot create a temporary file beside " + path);
    std::string tmp(name.data());
    try {
        writeAll(fd, content, tmp);
        // mkstemp creates the file for its owner only, so the requested mode is set before the
        // file takes the target's name.
        if (::fchmod(fd, mode) != 0) throwErrno("Cannot set the mode of " + tmp);
        if (::fsync(fd) != 0) throwErrno("Cannot flush " + tmp);
        if (::close(fd) != 0) {
            // The descriptor counts as closed even when close fails, so the catch below does not
            // close it a second time.
            fd = -1;
            throwErrno("Cannot close " + tmp);
        }
        fd = -1;
        if (::rename(tmp.c_str(), path.c_str()) != 0) throwErrno("Cannot replace " + path);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    syncDirectory(parentFolder(path));
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE fails with EEXIST when the target exists. A non-empty folder in the way may
    // give ENOTEMPTY, and both cases return false.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        syncDirectory(parentFolder(to));
        return true;
    }
    if (errno == EEXIST || errno == ENOTEMPTY) return false;
    if (errno != EINVAL && errno != ENOSYS) throwErrno("Cannot move " + from + " to " + to);
    // A file system without the flag: a file goes by a hard link, which never replaces.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        syncDirectory(parentFolder(to));
        return true;
    }
    if (errno == EEXIST) return false;
    throwErrno("Cannot move " + from + " to " + to);
}

bool createFileIfMissing(const std::string& path, const std::string& content, mode_t mode) {
    // O_EXCL makes creation and the existence check one step, so an existing file is never touched
    // and false is returned.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throwErrno("Cannot create " + path);
    }
    try {
        writeAll(fd, content, path);
        if (::fsync(fd) != 0) throwErrno("Cannot flush " + path);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    ::close(fd);
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string currentDirectory() {
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return {};
        // The buffer doubles until the path fits: 4096, then 8192 and so on. Any error other than
        // a short buffer gives an empty string.
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

StagingFolder::StagingFolder(const std::string& directory, const std::string& prefix) {
    // The leading dot hides the folder, so it reads as "<directory>/.<prefix>" followed by six
    // characters from mkdtemp.
    std::string tmpl = directory + "/." + prefix + "XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::system_error(errno, std::generic_category(), "Cannot create " + tmpl);
    path_ = buf.data();
}

StagingFolder::~StagingFolder() {
    std::error_code ec;
    // The folder and everything in it are removed when the object goes away, and errors are
    // ignored so the destructor never throws.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lumenta
