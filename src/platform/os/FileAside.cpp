#include "platform/os/FileAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace vs {

namespace {

// A rename that fails with EEXIST instead of replacing the target.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __GLIBC__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without that rename: a new link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    return ::unlink(from.c_str());
#else
    // The browser's file system in memory, which one thread alone writes:
    // nothing can take the name between the look and the rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
#endif
}

}  // namespace

std::string fileTimeStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool nameTaken(const std::string& path) {
    struct stat st {};
    // An error other than "no such file" counts as taken, so a name that cannot be examined is not
    // treated as free.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string keepAside(const std::string& path, const std::string& label, std::string& error,
                      const std::string& stamp) {
    const std::string base = path + "." + label + "-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        // The names tried are base, base-1, and so on up to base-999.
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        if (renameNoReplace(path, target) == 0) return target;
        if (errno != EEXIST) {
            error = "could not move " + path + " aside: " + std::strerror(errno);
            return {};
        }
    }
    error = "could not move " + path + " aside: every name is taken";
    return {};
}

}  // namespace vs
