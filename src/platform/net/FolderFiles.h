#pragma once
// Which file of a served folder a request's path names, and the type it is
// sent with. A path never leads out of the folder: not by "..", not by an
// encoded one, and not through a symbolic link that points elsewhere.

#include <filesystem>
#include <optional>
#include <string>

namespace vs {

// The request path with %XX decoded; none when an escape is malformed or
// decodes to a NUL.
std::optional<std::string> percentDecoded(const std::string& path);

// The regular file under root that urlPath (already without the query and
// the prefix the folder is served under, starting with "/") names: a path
// ending in "/" names the index.html inside. None when the path is malformed,
// has a "." or ".." segment or a backslash, or leads (through a link too) to
// anything but a regular file inside root.
std::optional<std::filesystem::path> fileInFolder(const std::filesystem::path& root, const std::string& urlPath);

// The Content-Type for a file's name, by its extension; application/octet-stream
// for what is not known.
std::string contentTypeFor(const std::filesystem::path& file);

}  // namespace vs
