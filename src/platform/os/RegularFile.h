#pragma once
// Reading a small file of the game's own without ever waiting on it: only a
// plain file is read. A FIFO, a device or a folder at the name would hold the
// game for ever (a FIFO until someone writes to it) or feed it endless bytes;
// such a name is told apart, so the caller can keep it aside and go on.

#include <cstddef>
#include <string>

namespace vs {

struct RegularFileRead {
    enum class State { read, missing, notAFile, tooLarge, failed };
    State state = State::failed;
    std::string text;   // when read
    std::string error;  // why, when neither read nor missing
};

// The whole file at path (followed through a link), when it is a plain file
// of at most maxBytes.
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace vs
