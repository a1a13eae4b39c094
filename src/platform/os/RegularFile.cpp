/*
 * Opens the path without blocking, checks the type through the open descriptor and only then
 * reads, so the file tested is the file read. Once the open has worked, each outcome passes
 * through the one close at the end.
 */
#include "platform/os/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vs {

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    using State = RegularFileRead::State;
    RegularFileRead out;
    // Not waiting at the open: a FIFO without a writer would block it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.state = errno == ENOENT ? State::missing : State::failed;
        out.error = std::strerror(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Here and after a failed read, state keeps its default, failed.
        out.error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.state = State::notAFile;
        out.error = "it is not a file";
    } else {
        // One spare byte tells a full file from one that is too long: with maxBytes 4, a 4-byte
        // file ends at got 4, while a longer one fills the buffer at 5.
        std::string text(maxBytes + 1, '\0');
        std::size_t got = 0;
        ssize_t n = 0;
        while (got < text.size()) {
            n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (n < 0) {
            out.error = std::strerror(errno);
        } else if (got > maxBytes) {
            out.state = State::tooLarge;
            out.error = "it is too large";
        } else {
            text.resize(got);
            out.text = std::move(text);
            out.state = State::read;
        }
    }
    ::close(fd);
    return out;
}

}  // namespace vs
