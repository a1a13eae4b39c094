#pragma once
// Keeping a file that did not read: it is renamed beside itself under a name
// with a label and a time stamp, and kept for whoever looks into it; nothing
// is deleted and no existing file is ever replaced.

#include <string>

namespace vs {

// The local time as it goes into such a name: "20240103-100000".
std::string fileTimeStamp();

// Whether a file (or anything else, a dangling link included) has this name.
bool nameTaken(const std::string& path);

// Renames path to path + "." + label + "-" + stamp, or with "-1", "-2", ...
// after it when that name is taken. Returns the new name; empty, with error
// set, when the file could not be moved.
std::string keepAside(const std::string& path, const std::string& label, std::string& error,
                      const std::string& stamp = fileTimeStamp());

}  // namespace vs
