/*
 * Reads whole files, and writes them by filling a temporary file beside the destination and then
 * giving it the final name, so that the name does not show half-written bytes. WriteFileAtomic
 * replaces what is there, following links first; CreatePrivateFile gives up when the name exists.
 * Both build temporary names from the same mark and letter count, by which RemoveStaleTemporaries
 * recognises those an interrupted save left behind. Failures are worded from errno, so the wording
 * must come before any other system call.
 */
#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <utility>

namespace platform {

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // mkstemp's XXXXXX

std::string Reason() { return std::strerror(errno); }

// Returns false so that callers can return it directly or chain it with ||. A null error drops the
// text.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + Reason();
    return false;
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    // "/a/b" gives "/a" and "b"; "/a" gives "/" and "a", as an empty folder name could not be
    // opened.
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Leaves -1 behind, so the destructor does not close a number that may by then belong to
    // another file.
    int release() { return std::exchange(fd, -1); }
};

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so p and left advance by what was taken; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The new file takes the old one's owner, group and mode; a first file keeps mkstemp's 0600:
// the lists (the user database among them) are private unless the user opens them up.
void TakeOwnerAndMode(int fd, const struct stat* old) {
    if (!old) return;
    // Ownership comes before the mode because a change of owner can clear the set-ID bits. If the
    // first fchown fails, the second passes -1 to keep the owner and change only the group.
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
        // Only a privileged process may give a file away; any user may keep a group it is in.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
            // Neither: the file is the process's own, as any new file of it would be.
        }
    }
    ::fchmod(fd, old->st_mode & 07777);
}

bool IsOurTemporary(const std::string& entry, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    // The exact length matters: for the base "users", "users.tmp-a1B2c3" fits, while
    // "users.tmp-a1B2c3.bak" does not.
    if (entry.size() != prefix.size() + kTemporaryLetters || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        char c = entry[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

}  // namespace

FileRead ReadFile(const std::string& path) {
    FileRead r;
    // Non-blocking, so a named pipe in the file's place cannot hang the program.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        // A missing file returns r as constructed, which sets it apart from a file that exists but
        // cannot be read.
        if (errno == ENOENT) return r;
        r.outcome = FileRead::Outcome::Unreadable;
        r.reason = Reason();
        return r;
    }
    // Set ahead so that each early return below reports a failure; only a read that reaches the
    // end changes it.
    r.outcome = FileRead::Outcome::Unreadable;
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) {
        r.reason = Reason();
        return r;
    }
    // Opening a folder for reading succeeds, so it has to be caught here. errno is not set by this
    // test, hence the explicit EISDIR.
    if (S_ISDIR(st.st_mode)) {
        r.reason = std::strerror(EISDIR);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.reason = "not a regular file";
        return r;
    }
    std::string bytes;
    // The size is only a hint for the allocation; the loop reads to the end even if the file has
    // grown since.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.reason = Reason();
            return r;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    r.outcome = FileRead::Outcome::Read;
    r.bytes = std::move(bytes);
    return r;
}

std::string LinkTarget(const std::string& path) {
    std::string current = path;
    // The limit ends a cycle of links; the path reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A missing name also stops the walk, so a dangling link yields the place where its file
        // would be made.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return current;
        std::string next(buf, static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/x pointing to b/y leads to
        // /a/b/y.
        current = next.front() == '/' ? next : JoinPath(SplitPath(current).first, next);
    }
    return current;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    // A rename onto a link would replace the link itself, so the file it leads to is the one
    // replaced.
    const std::string target = LinkTarget(path);
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;

    // It sits beside the target because rename cannot cross file systems. mkostemp writes the
    // chosen letters over the X's in place.
    std::string temporary = target + kTemporaryMark + std::string(kTemporaryLetters, 'X');
    Descriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (out.fd < 0) return Fail(error, "cannot create a temporary file");
    TakeOwnerAndMode(out.fd, hadOld ? &old : nullptr);
    auto failed = [&](const char* what) {
        // The reason is taken before the unlink, which could change errno.
        bool r = Fail(error, what);
        ::unlink(temporary.c_str());
        return r;
    };
    if (!WriteAll(out.fd, bytes)) return failed("cannot write");
    // Flushed before the rename, so that after a crash the name does not lead to contents that
    // never reached the disk.
    if (::fsync(out.fd) != 0) return failed("cannot flush");
    if (::close(out.release()) != 0) return failed("cannot close");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failed("cannot replace");
    // Make the rename itself durable.
    Descriptor dir{::open(SplitPath(target).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // A failure here is ignored: the new file is already in place.
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

bool CreatePrivateFile(const std::string& path, const std::string& bytes, std::string* error) {
    std::string temporary = path + kTemporaryMark + std::string(kTemporaryLetters, 'X');
    Descriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};  // mode 0600
    if (out.fd < 0) return Fail(error, "cannot create a temporary file");
    bool ok = WriteAll(out.fd, bytes) || Fail(error, "cannot write");
    ok = ok && (::fsync(out.fd) == 0 || Fail(error, "cannot flush"));
    // The close stands before ok so that it runs even after a failed write; the link below needs
    // every step to have succeeded.
    ok = (::close(out.release()) == 0 || Fail(error, "cannot close")) && ok;
    // A hard link fails when the name exists, so a file made meanwhile is never replaced.
    ok = ok && (::link(temporary.c_str(), path.c_str()) == 0 || Fail(error, "cannot create"));
    ::unlink(temporary.c_str());
    // After a successful link the bytes live on under path; the unlink took away only their second
    // name.
    return ok;
}

std::vector<std::string> RemoveStaleTemporaries(const std::vector<std::string>& paths) {
    // Beside each file and beside its link target: saves before links were followed put their
    // temporaries beside the link.
    std::set<std::pair<std::string, std::string>> places;
    for (const std::string& p : paths) {
        // For a path that is no link both inserts give the same pair, and the set has that place
        // scanned once.
        places.insert(SplitPath(p));
        places.insert(SplitPath(LinkTarget(p)));
    }
    std::vector<std::string> removed;
    for (const auto& [dir, base] : places) {
        DIR* d = ::opendir(dir.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (!IsOurTemporary(name, base)) continue;
            const std::string full = JoinPath(dir, name);
            struct stat st {};
            // lstat keeps a link with a fitting name from being followed or removed. A running
            // save's temporary fits too, so no save may be under way.
            if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0)
                removed.push_back(full);
        }
        ::closedir(d);
    }
    return removed;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    // The clock is read before the stat, so a change made in between carries a time not below now
    // and leaves the stamp unsettled.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    auto ns = [](const struct timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    FileStamp s{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim), false};
    // A file changed in the current clock tick could change again without its times moving. With
    // modified 1000, changed 2000 and now 2000 it is not settled; with now 2001 it is.
    s.settled = std::max(s.modifiedNs, s.changedNs) < ns(now);
    return s;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    // Keeps the root folder from giving a double slash: "/" and "a" make "/a".
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string ExecutableDirectory() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // Without a readable /proc link the current folder stands in. readlink adds no terminating
    // zero, so the string is built from n.
    if (n <= 0) return ".";
    std::string p(buf, static_cast<std::size_t>(n));
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace platform
