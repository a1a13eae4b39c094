/*
 * Turns one request head into the complete HTTP answer as a single string; reading and sending on
 * the socket is left to the caller. answer() cuts up the request line and chooses by path: the
 * time, a redirect, a file or a 404. The time and every refusal go through plainAnswer(), while
 * fileAnswer() puts together its own 200 and 304. Nothing is kept between calls and the settings
 * are only read, which matters because main.cpp calls answer() from several client threads at
 * once.
 */
#include "Answers.h"

#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/net/FolderFiles.h"

namespace vs::timeserver {

namespace fs = std::filesystem;

namespace {

// Every answer may be read by a page of any origin, and the folder's pages
// are cross-origin isolated, so a build with threads runs as well as one without.
constexpr const char* kCommonHeaders =
    "Access-Control-Allow-Origin: *\r\n"
    "Cross-Origin-Opener-Policy: same-origin\r\n"
    "Cross-Origin-Embedder-Policy: require-corp\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Connection: close\r\n";

std::string statusLine(int status, const char* reason) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

// The value of a header of the head, by its name in any case; empty when absent.
std::string headerValue(const std::string& head, const std::string& name) {
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);  // the request line
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        // The name must end exactly at the colon: "If-None-Match" needs it at index 13. A line
        // without a colon gives npos, which equals no name's length, so it is skipped too.
        if (colon != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < colon && same; ++i)
            same = std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (!same) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // For a value of blanks only, the line above has already emptied it; npos + 1 then wraps
        // to 0 and the erase does nothing.
        value.erase(value.find_last_not_of(" \t") + 1);
        return value;
    }
    return {};
}

// Changes with the file's size and modification time: a new build gives new tags.
std::string entityTag(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    std::ostringstream tag;
    // The quotes belong to the tag, so it can be compared directly with what the browser sends
    // back. 4096 bytes changed at second 255 and 16 ns give "1000-ff-10".
    tag << '"' << std::hex << st.st_size << '-' << st.st_mtim.tv_sec << '-' << st.st_mtim.tv_nsec << '"';
    return tag.str();
}

std::string timeAnswer(const std::string& method, const Settings& settings) {
    if (method != "GET") return plainAnswer(405, "Method Not Allowed", "Method Not Allowed\n");
    const long long now = settings.fixedTime.value_or(static_cast<long long>(std::time(nullptr)));
    return plainAnswer(200, "OK", std::to_string(now) + "\n");
}

std::string fileAnswer(const std::string& method, const std::string& path, const std::string& head,
                       const fs::path& folder) {
    const bool headOnly = method == "HEAD";
    if (method != "GET" && !headOnly) {
        std::string a = plainAnswer(405, "Method Not Allowed", "Method Not Allowed\n");
        // plainAnswer() takes no extra headers, so this one is slipped in right after the status
        // line's line break.
        return a.insert(a.find("\r\n") + 2, "Allow: GET, HEAD\r\n");
    }
    // Keeps the prefix's last slash: "/play/a.js" becomes "/a.js". answer() has already matched
    // the prefix, so the path is long enough for substr.
    const std::string inFolder = path.substr(std::char_traits<char>::length(kPlayPrefix) - 1);
    const auto file = fileInFolder(folder, inFolder);
    if (!file) return plainAnswer(404, "Not Found", "Not Found\n");
    std::ifstream in(*file, std::ios::binary);
    if (!in) return plainAnswer(404, "Not Found", "Not Found\n");
    const std::string tag = entityTag(*file);
    // Revalidated on every load: the service worker and the browser keep a
    // copy, and a new build is seen at once.
    std::string headers = std::string("Cache-Control: no-cache\r\n") + "ETag: " + tag + "\r\n" + kCommonHeaders;
    // Without the empty check, a failed stat and a request lacking the header would compare equal
    // and give a 304.
    if (!tag.empty() && headerValue(head, "If-None-Match") == tag)
        return statusLine(304, "Not Modified") + headers + "\r\n";
    // Read for HEAD as well, since Content-Length is counted from these bytes.
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return statusLine(200, "OK") + "Content-Type: " + contentTypeFor(*file) + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + headers + "\r\n" + (headOnly ? std::string() : body);
}

}  // namespace

std::string plainAnswer(int status, const char* reason, const std::string& text) {
    return statusLine(status, reason) + "Content-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
           "\r\nCache-Control: no-store\r\n" + kCommonHeaders + "\r\n" + text;
}

std::string answer(const std::string& head, const Settings& settings) {
    const std::string line = head.substr(0, head.find_first_of("\r\n"));
    const auto sp1 = line.find(' ');
    // Two spaces are required: "GET / HTTP/1.1" has them at 3 and 5, while "GET /" gets a 400.
    const auto sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return plainAnswer(400, "Bad Request", "Bad Request\n");
    const std::string method = line.substr(0, sp1);
    const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/") return timeAnswer(method, settings);
    if (settings.folder) {
        const std::string prefix = kPlayPrefix;
        // Only "/play" matches: "/play?x=1" is sent to "/play/?x=1", so the page's relative links
        // resolve inside the folder.
        if (path + "/" == prefix) {  // the page's flags go along
            const auto query = target.find('?');
            const std::string location = prefix + (query == std::string::npos ? "" : target.substr(query));
            std::string a = plainAnswer(301, "Moved Permanently", "Moved Permanently\n");
            return a.insert(a.find("\r\n") + 2, "Location: " + location + "\r\n");
        }
        if (path.compare(0, prefix.size(), prefix) == 0) return fileAnswer(method, path, head, *settings.folder);
    }
    return plainAnswer(404, "Not Found", "Not Found\n");
}

}  // namespace vs::timeserver
