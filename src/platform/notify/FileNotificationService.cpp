/*
 * Keeps a notification schedule and the firings not yet acknowledged in memory, and rewrites both
 * as one text file when they change. A timer moves due entries onto the firing record, saves, and
 * posts events to the handler through the loop. Construction loads the file, and start has to
 * follow before events can reach a handler. Firings found due at start are only recorded;
 * deliverNextMissed then raises them one per call. A separate list of what was posted in this run
 * keeps a recorded firing from being raised twice before it is acknowledged.
 */
#include "platform/notify/FileNotificationService.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/Services.h"
#include "platform/os/FileAside.h"
#include "platform/os/FileReplace.h"
#include "platform/os/RegularFile.h"

namespace vs {

namespace {

// Version 2 adds the firings not yet acknowledged; a version 1 file reads as
// a schedule without any.
const char* const kHeader = "varento-notifications 2";
const char* const kHeaderV1 = "varento-notifications 1";
// Stands in the first field, where a schedule line has its numeric id, so the two kinds of line
// cannot be confused.
const char* const kFiringTag = "fired";
// Far beyond any weekly schedule; keeps every sum below in range.
constexpr std::int64_t kMaxRepeatSeconds = 100LL * 366 * 86400;
constexpr std::int64_t kMaxDelaySeconds = 100LL * 366 * 86400;
// Bounds the times read from the file, so that adding a repeat interval, or subtracting the time
// from the clock, stays well inside 64 bits.
constexpr std::int64_t kMaxAbsFireMs = 1000000000000000LL;

// Hides the characters that separate lines, fields and payload pairs, and '%' itself so that
// unescape gives back the same bytes: "50%" and a tab become "50%25%09". The loop variable is
// unsigned so that bytes from 0x80 up, as in UTF-8, pass unchanged and the shift gives a valid
// index.
std::string escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c == '&' || c == '=' || c < 0x20) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escape. "%00" is accepted, since escape writes a NUL that way. On false, out holds only
// the part decoded so far.
bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return false;
        int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// The whole string must be one number in range for T: "12x", " 12", "+12" and the empty string all
// fail.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Empty parts are kept, so an empty title still holds its place and the field count stays fixed.
// Even an empty string gives one part, which lets callers look at the first without a check.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

bool parsePayload(const std::string& s, std::map<std::string, std::string>& out) {
    out.clear();
    // An empty field means no payload; split would give one empty part, which has no '=' and would
    // fail below.
    if (s.empty()) return true;
    // Splitting comes before unescaping, so an escaped '&' or '=' inside a key or value does not
    // separate anything.
    for (const std::string& pair : split(s, '&')) {
        auto eq = pair.find('=');
        if (eq == std::string::npos) return false;
        std::string k, v;
        if (!unescape(pair.substr(0, eq), k) || !unescape(pair.substr(eq + 1), v)) return false;
        out[k] = v;
    }
    return true;
}

std::string serializePayload(const std::map<std::string, std::string>& payload) {
    std::string out;
    for (const auto& [k, v] : payload) {
        // Each pair adds at least its '=', so out is empty only before the first one, even when a
        // key is empty.
        if (!out.empty()) out += '&';
        out += escape(k) + '=' + escape(v);
    }
    return out;
}

std::optional<FileNotificationService::Firing> parseFiring(const std::vector<std::string>& f) {
    // The fields are tag, id, firing time and payload.
    if (f.size() != 4 || f[0] != kFiringTag) return std::nullopt;
    FileNotificationService::Firing firing;
    if (!parseNumber(f[1], firing.id) || !parseNumber(f[2], firing.firedAtMs)) return std::nullopt;
    if (firing.firedAtMs > kMaxAbsFireMs || firing.firedAtMs < -kMaxAbsFireMs) return std::nullopt;
    if (!parsePayload(f[3], firing.payload)) return std::nullopt;
    return firing;
}

// Reads the nine fields in the order serialize writes them; a change to one has to be made in
// both. One bad field drops the whole line, so no half-filled entry gets into the schedule.
std::optional<FileNotificationService::Entry> parseLine(const std::string& line) {
    auto f = split(line, '\t');
    if (f.size() != 9) return std::nullopt;
    FileNotificationService::Entry e;
    LocalNotification& n = e.notification;
    if (!parseNumber(f[0], n.id) || !parseNumber(f[1], e.nextFireMs) || !parseNumber(f[2], n.repeatSeconds) ||
        !parseNumber(f[3], n.option))
        return std::nullopt;
    // Zero is allowed and means the notification fires once. The upper bound keeps the later
    // conversion to milliseconds in range.
    if (n.repeatSeconds < 0 || n.repeatSeconds > kMaxRepeatSeconds) return std::nullopt;
    if (e.nextFireMs > kMaxAbsFireMs || e.nextFireMs < -kMaxAbsFireMs) return std::nullopt;
    if (!unescape(f[4], n.title) || !unescape(f[5], n.text) || !unescape(f[6], n.action) ||
        !unescape(f[7], n.sound) || !parsePayload(f[8], n.payload))
        return std::nullopt;
    return e;
}


}  // namespace

std::string FileNotificationService::serialize(const Contents& contents) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const Entry& e : contents.entries) {
        // The first delay is not written, because nextFireMs already holds the moment it led to.
        const LocalNotification& n = e.notification;
        out << n.id << '\t' << e.nextFireMs << '\t' << n.repeatSeconds << '\t' << n.option << '\t' << escape(n.title)
            << '\t' << escape(n.text) << '\t' << escape(n.action) << '\t' << escape(n.sound) << '\t'
            << serializePayload(n.payload) << '\n';
    }
    for (const Firing& f : contents.firings)
        out << kFiringTag << '\t' << f.id << '\t' << f.firedAtMs << '\t' << serializePayload(f.payload) << '\n';
    return out.str();
}

// Without a known header nothing is taken from the text. After that each line stands alone: a bad
// one sets damaged and is skipped, and the rest is still read.
FileNotificationService::Contents FileNotificationService::read(const std::string& text, bool* damaged) {
    Contents contents;
    std::vector<Entry>& entries = contents.entries;
    if (damaged) *damaged = false;
    auto lines = split(text, '\n');
    if (lines.empty() || (lines[0] != kHeader && lines[0] != kHeaderV1)) {
        if (damaged) *damaged = true;
        return contents;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The newline after the last line leaves an empty part at the end, which is no damage.
        if (lines[i].empty()) continue;
        const auto fields = split(lines[i], '\t');
        if (fields[0] == kFiringTag) {
            auto f = parseFiring(fields);
            if (!f) {
                if (damaged) *damaged = true;
            } else if (std::find(contents.firings.begin(), contents.firings.end(), *f) == contents.firings.end()) {
                contents.firings.push_back(*f);
            }
            continue;
        }
        auto e = parseLine(lines[i]);
        if (!e) {
            if (damaged) *damaged = true;
            continue;
        }
        // One schedule per id: a later line replaces an earlier one.
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& x) { return x.notification.id == e->notification.id; });
        // The replacement keeps the earlier line's place in the list.
        if (same != entries.end())
            *same = *e;
        else
            entries.push_back(*e);
    }
    return contents;
}

FileNotificationService::FileNotificationService(EventLoop& loop, std::string path, LogSink* log,
                                                 FreshSchedule freshSchedule)
    : loop_(loop), path_(std::move(path)), log_(log) {
    if (!nameTaken(path_)) return;  // a first run: start-up makes the schedule
    // The file is ours and tiny; anything larger is not a schedule.
    constexpr std::size_t kMaxFileBytes = 1 << 20;
    const RegularFileRead file = readRegularFile(path_, kMaxFileBytes);
    std::string why;
    if (file.state == RegularFileRead::State::read) {
        bool damaged = false;
        Contents contents = read(file.text, &damaged);
        // What did read is taken over even from a damaged file, since replaceDamagedFile writes it
        // back when there is no fresh schedule.
        entries_ = std::move(contents.entries);
        firings_ = std::move(contents.firings);
        if (damaged) why = "it is not a schedule throughout";
    } else if (file.state == RegularFileRead::State::failed) {
        why = "it cannot be read: " + file.error;
    } else {
        // Not a file (a FIFO would hold the start for ever), too large, or a
        // link that leads nowhere.
        why = file.state == RegularFileRead::State::missing ? "it cannot be opened" : file.error;
    }
    if (!why.empty()) replaceDamagedFile(why, freshSchedule);
}

// Moves the unreadable file aside before anything is written to its path. It runs inside the
// constructor, so freshSchedule meets a service that has no handler and no timer yet, but can
// already schedule.
void FileNotificationService::replaceDamagedFile(const std::string& why, const FreshSchedule& freshSchedule) {
    std::string error;
    const std::string aside = keepAside(path_, "damaged", error);
    if (aside.empty()) {
        // Writing a schedule now would replace the only copy of the file.
        note(path_ + " did not read (" + why + "); " + error);
        return;
    }
    note(path_ + " did not read (" + why + "); kept as " + aside +
         (freshSchedule ? ", scheduled afresh" : ", what did read is kept"));
    if (freshSchedule) {
        // The fresh schedule starts from nothing, so entries that did read do not mix with the new
        // ones.
        entries_.clear();
        firings_.clear();
        freshSchedule(*this);
    } else {
        saveQuietly();
    }
}

// Without a log of its own the service writes to the installed developer log.
void FileNotificationService::note(const std::string& text) const {
    (log_ ? *log_ : devLog()).warning("Notifications", text);
}

FileNotificationService::~FileNotificationService() {
    // The timer's callback holds a plain this, so it must not outlive the service.
    if (checkTimer_ != kNoTimer) loop_.cancel(checkTimer_);
}

void FileNotificationService::start(Handler handler) {
    handler_ = std::move(handler);
    // What fell due while the app was closed goes on the record now and is
    // raised when the app asks for it.
    collectDue();
    // A second start swaps the handler but keeps the one timer, so due firings are not checked
    // twice a round.
    if (checkTimer_ == kNoTimer) checkTimer_ = loop_.setInterval(kCheckIntervalMs, [this] { deliverDue(); });
}

// Clears only the schedule; save writes firings_ back unchanged, so a firing waiting for its
// acknowledgement survives.
void FileNotificationService::cancelAll() {
    entries_.clear();
    save();
}

// Turns the relative delay into a clock time: at 1000000 ms a delay of 60 s gives 1060000. A
// negative delay counts as zero and falls due at the next check. An entry with the same id is
// replaced, so scheduling again does not double a notification.
void FileNotificationService::schedule(const LocalNotification& n) {
    Entry e;
    e.notification = n;
    e.notification.repeatSeconds = std::clamp<std::int64_t>(n.repeatSeconds, 0, kMaxRepeatSeconds);
    e.nextFireMs = loop_.nowMs() + std::clamp<std::int64_t>(n.firstDelaySeconds, 0, kMaxDelaySeconds) * 1000;
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& x) { return x.notification.id == n.id; });
    if (same != entries_.end())
        *same = e;
    else
        entries_.push_back(e);
    save();
}

// For example, with nextFireMs 1000, a repeat of 10 s and now 35000, skipped is 34000 / 10000 = 3.
// The firing is dated 31000 and the next one falls at 41000. The division rounds down, so the new
// time is always later than now.
std::vector<FileNotificationService::Firing> FileNotificationService::collectDue() {
    const std::int64_t now = loop_.nowMs();
    std::vector<Firing> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->nextFireMs > now) {
            ++it;
            continue;
        }
        const std::int64_t repeatMs = it->notification.repeatSeconds * 1000;
        // Of the firings missed in between only the latest is raised: one per notification.
        const std::int64_t skipped = repeatMs > 0 ? (now - it->nextFireMs) / repeatMs : 0;
        Firing f{it->notification.id, it->nextFireMs + skipped * repeatMs, it->notification.payload};
        // A firing with the same id, time and payload that is already on record is not handed out
        // again, but the schedule still moves on.
        if (std::find(firings_.begin(), firings_.end(), f) == firings_.end()) {
            firings_.push_back(f);
            due.push_back(f);
        }
        // A notification without a repeat has had its one firing and leaves the schedule.
        if (repeatMs <= 0) {
            it = entries_.erase(it);
            continue;
        }
        it->nextFireMs += (skipped + 1) * repeatMs;
        ++it;
    }
    // The record is written before the caller posts anything, so a process end during delivery
    // finds the firing in the file. A failed write is only noted, and the firings are still
    // returned.
    if (!due.empty()) saveQuietly();
    // Entries stand in the order they were added, not by time.
    std::sort(due.begin(), due.end(), [](const Firing& a, const Firing& b) { return a.firedAtMs < b.firedAtMs; });
    return due;
}

void FileNotificationService::deliverDue() {
    for (const Firing& f : collectDue()) post(f, NotificationEventKind::Received);
}

// Raises the oldest recorded firing not yet posted in this run, including those an earlier run
// left unacknowledged. post marks it as delivered, so the next call moves on to the following one;
// false means none is left.
bool FileNotificationService::deliverNextMissed() {
    const Firing* next = nullptr;
    for (const Firing& f : firings_) {
        if (std::find(deliveredThisRun_.begin(), deliveredThisRun_.end(), f) != deliveredThisRun_.end()) continue;
        if (!next || f.firedAtMs < next->firedAtMs) next = &f;
    }
    if (!next) return false;
    post(*next, NotificationEventKind::Opened);
    return true;
}

// Both id and time have to match, because a repeating notification can have several firings on
// record. When nothing matches, the file is not rewritten.
void FileNotificationService::acknowledge(int id, std::int64_t firedAtMs) {
    const auto before = firings_.size();
    std::erase_if(firings_, [&](const Firing& f) { return f.id == id && f.firedAtMs == firedAtMs; });
    if (firings_.size() != before) saveQuietly();
}

void FileNotificationService::post(const Firing& f, NotificationEventKind kind) {
    // Received events are marked here as well, so deliverNextMissed does not raise the same firing
    // again as Opened.
    deliveredThisRun_.push_back(f);
    NotificationEvent e;
    e.kind = kind;
    e.id = f.id;
    e.payload = f.payload;
    e.firedAtMs = f.firedAtMs;
    // Events come through the loop, after this round, so a handler that
    // schedules anew never runs inside a walk over the schedule.
    loop_.post([self = weak_.link(), e] {
        // The service may be gone by the time the loop runs this, and then the link is empty.
        // Before start there is no handler, and the event is dropped.
        if (!self || !self->handler_) return;
        // The copy keeps the function alive while it runs, even if the handler calls start with
        // another one or destroys the service.
        auto h = self->handler_;
        h(e);
    });
}

// Writes the schedule and the firings together as one whole text, so each change to either list
// rewrites both.
void FileNotificationService::save() const {
    std::string error;
    if (!replaceFile(path_, serialize(Contents{entries_, firings_}), error)) throw std::runtime_error(error);
}

// For callers that must go on without a written file, such as the timer's check. The lists in
// memory keep the change, and the next save that succeeds writes it.
void FileNotificationService::saveQuietly() const {
    try {
        save();
    } catch (const std::exception& e) {
        note(e.what());
    }
}

}  // namespace vs
