// TCatalog: extraction of a downloaded price version. The archive comes from outside: every
// entry is checked before anything is written, names may not leave the target folder, links
// are refused, and files are written beside their place first and renamed in at the end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalog/PrCatalog.h"

namespace lumenta {

namespace {

// Cap on the sum of the entries' declared uncompressed sizes, 4 GiB.
constexpr zip_uint64_t kMaxTotalBytes = 4ull << 30;  // a price version is far smaller

// One checked archive entry: its index, its name split by splitSafe, whether the name ends in a
// slash, and its declared size.
struct Entry {
    zip_uint64_t index;
    std::vector<std::string> parts;  // path components
    bool isDir;
    zip_uint64_t size;
};

// Rejects absolute names, backslashes, colons and any ".." component, and drops empty and "."
// components, so "a//./b" gives {"a", "b"}. A name with nothing left, such as "./", also fails.
// Components are appended to parts, which the caller passes in empty.
bool splitSafe(const std::string& name, std::vector<std::string>& parts) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Using <= lets the text after the last slash, which may be empty, be handled as the final
    // component.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return !parts.empty();
}

// Opens (creating when missing) each directory below `root` without following links.
int openDirChain(int rootFd, const std::vector<std::string>& dirs) {
    // Works on a dup so the caller's rootFd stays open. Each step closes the previous descriptor,
    // an empty list returns the dup of the root, and the caller owns the returned descriptor.
    int fd = dup(rootFd);
    for (const std::string& d : dirs) {
        if (fd < 0) return -1;
        // An existing name is accepted here; the O_NOFOLLOW and O_DIRECTORY open below then fails
        // if that name is a link or not a directory.
        if (mkdirat(fd, d.c_str(), 0755) != 0 && errno != EEXIST) {
            close(fd);
            return -1;
        }
        const int next = openat(fd, d.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

// A temporary file and its directory descriptor, which is kept open for the rename in step 3 and
// closed by cleanup.
struct Written {
    int dirFd;
    std::string tempName;
    std::string finalName;
};

}  // namespace

// Returns false on any failure, and no file appears under its final name until every entry has
// been written and synced.
bool TCatalog::fUnZipFile(const std::string& zipPath, const std::string& directory) {
    int err = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return false;
    // zip_discard closes the read-only archive on every return path.
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(za, [](zip_t* z) { zip_discard(z); });

    // 1. Check every entry; one bad entry refuses the whole archive.
    std::vector<Entry> entries;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0) return false;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t zs;
        if (zip_stat_index(za, i, 0, &zs) != 0 || !(zs.valid & ZIP_STAT_NAME) || !(zs.valid & ZIP_STAT_SIZE))
            return false;
        const std::string name(zs.name);
        if (std::strlen(zs.name) != name.size()) return false;
        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(za, i, 0, &opsys, &attr) != 0) return false;
        const bool isDir = !name.empty() && name.back() == '/';
        if (opsys == ZIP_OPSYS_UNIX) {
            // In Unix archives the file mode sits in the high 16 bits. A zero type is allowed, and
            // entries from other systems skip this check.
            const mode_t mode = static_cast<mode_t>(attr >> 16);
            const mode_t type = mode & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) return false;  // links, devices, pipes
        }
        Entry e{i, {}, isDir, zs.size};
        if (!splitSafe(name, e.parts)) return false;
        // Declared sizes are summed here; the read loop later refuses data that differs from them.
        total += zs.size;
        if (total > kMaxTotalBytes) return false;
        entries.push_back(std::move(e));
    }

    const int rootFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return false;
    std::vector<Written> written;
    // On failure, removes every temporary file recorded so far. Both paths close each directory
    // descriptor and the root, and the flag is returned so call sites can end with return
    // cleanup(...).
    auto cleanup = [&](bool ok) {
        for (const Written& w : written) {
            if (!ok) unlinkat(w.dirFd, w.tempName.c_str(), 0);
            close(w.dirFd);
        }
        close(rootFd);
        return ok;
    };

    // 2. Write every file under a temporary name beside its place.
    for (const Entry& e : entries) {
        // A directory entry creates all of its components; a file creates all but its last.
        std::vector<std::string> dirs(e.parts.begin(), e.parts.end() - (e.isDir ? 0 : 1));
        const int dirFd = openDirChain(rootFd, dirs);
        if (dirFd < 0) return cleanup(false);
        if (e.isDir) {
            close(dirFd);
            continue;
        }
        const std::string finalName = e.parts.back();
        // A hidden name beside the target that carries the process id, e.g.
        // ".prices.dat.unzip-1234". With O_EXCL the open fails if that name already exists instead
        // of reusing it.
        const std::string tempName = "." + finalName + ".unzip-" + std::to_string(getpid());
        const int fd = openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            close(dirFd);
            return cleanup(false);
        }
        // Recorded before any data is read so that a failed copy still has its temporary unlinked;
        // from here dirFd belongs to written.
        written.push_back({dirFd, tempName, finalName});
        zip_file_t* zf = zip_fopen_index(za, e.index, 0);
        bool ok = zf != nullptr;
        zip_uint64_t got = 0;
        char buf[65536];
        while (ok) {
            const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
            if (n < 0) ok = false;
            if (n <= 0) break;
            got += static_cast<zip_uint64_t>(n);
            // More data than declared fails, which keeps the total-size cap meaningful.
            if (got > e.size) ok = false;
            // Loops until the whole chunk is out, since write may write fewer bytes than asked.
            for (zip_int64_t off = 0; ok && off < n;) {
                const ssize_t w = write(fd, buf + off, static_cast<std::size_t>(n - off));
                if (w <= 0) ok = false;
                else off += w;
            }
        }
        if (zf) zip_fclose(zf);
        // Fewer bytes than declared also fails.
        if (ok && got != e.size) ok = false;
        // Synced before the rename so the renamed file has its contents on disk.
        if (fsync(fd) != 0) ok = false;
        if (close(fd) != 0) ok = false;
        if (!ok) return cleanup(false);
    }

    // 3. Move them into place (a rename replaces, never follows, what is there).
    for (const Written& w : written) {
        if (renameat(w.dirFd, w.tempName.c_str(), w.dirFd, w.finalName.c_str()) != 0) return cleanup(false);
    }
    return cleanup(true);
}

}  // namespace lumenta
