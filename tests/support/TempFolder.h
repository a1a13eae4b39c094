#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test is done; and a file's permission bits
// and bytes.

#include <sys/stat.h>

#include <string>

namespace vs::test {

class TempFolder {
public:
    // The folder is named prefix followed by a unique suffix.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The permission bits of path (0 when it cannot be read).
mode_t fileMode(const std::string& path);
// The bytes of the file at path (empty when it cannot be read).
std::string fileBytes(const std::string& path);

}  // namespace vs::test
