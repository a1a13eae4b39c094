#include "OutsideView.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/sdl/XvfbDisplay.h"

extern char** environ;

namespace vs::figures {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Every 8th pixel of every 8th row is compared; the lobby is on screen when
// nearly all of them are as in its picture (its clock and sparkles may differ).
constexpr int kSampleStep = 8;
constexpr int kChannelTolerance = 8;
constexpr double kLobbyShare = 0.98;
constexpr double kSettleMs = 4000;        // the lobby's picture is taken this long after the exec
constexpr double kStartTimeoutMs = 15000;
constexpr double kSpinEveryMs = 2500;

// The screen as Xvfb keeps it in its framebuffer file (XWD: a big-endian
// header, a colour map, then the pixels, 32 bits each at 24 bits of depth).
class ScreenFile {
public:
    bool open(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        if (fd_ < 0 || fstat(fd_, &st) != 0) return false;
        size_ = static_cast<std::size_t>(st.st_size);
        void* p = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
        if (p == MAP_FAILED) return false;
        base_ = static_cast<const std::uint8_t*>(p);
        const std::uint32_t headerSize = field(0), bitsPerPixel = field(11), ncolors = field(19);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        pitch_ = field(12);
        pixels_ = headerSize + ncolors * 12;
        return bitsPerPixel == 32 && pixels_ + static_cast<std::size_t>(pitch_) * height_ <= size_;
    }
    ~ScreenFile() {
        if (base_) munmap(const_cast<std::uint8_t*>(base_), size_);
        if (fd_ >= 0) ::close(fd_);
    }
    std::vector<std::uint32_t> sample() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < height_; y += kSampleStep)
            for (int x = 0; x < width_; x += kSampleStep) out.push_back(pixel(x, y));
        return out;
    }
    double shareLike(const std::vector<std::uint32_t>& picture) const {
        std::size_t i = 0, same = 0;
        for (int y = 0; y < height_; y += kSampleStep)
            for (int x = 0; x < width_; x += kSampleStep, ++i) same += alike(pixel(x, y), picture[i]);
        return picture.empty() ? 0 : static_cast<double>(same) / static_cast<double>(picture.size());
    }

private:
    std::uint32_t field(int i) const {
        const std::uint8_t* p = base_ + 4 * i;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    std::uint32_t pixel(int x, int y) const {
        std::uint32_t v;
        std::memcpy(&v, base_ + pixels_ + static_cast<std::size_t>(y) * pitch_ + static_cast<std::size_t>(x) * 4, 4);
        return v & 0xffffff;
    }
    static bool alike(std::uint32_t a, std::uint32_t b) {
        for (int s = 0; s < 24; s += 8) {
            const int d = static_cast<int>((a >> s) & 0xff) - static_cast<int>((b >> s) & 0xff);
            if (d > kChannelTolerance || d < -kChannelTolerance) return false;
        }
        return true;
    }
    int fd_ = -1;
    std::size_t size_ = 0;
    const std::uint8_t* base_ = nullptr;
    std::size_t pixels_ = 0;
    std::uint32_t pitch_ = 0;
    int width_ = 0, height_ = 0;
};

// Just enough of a window manager: windows are mapped as asked and given the
// keyboard; a full-screen request (before or after mapping) covers the screen.
class TinyWm {
public:
    bool open(int width, int height) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return false;
        width_ = width, height_ = height;
        root_ = DefaultRootWindow(dpy_);
        state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
        fullscreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
        Atom supported[] = {state_, fullscreen_};
        XChangeProperty(dpy_, root_, XInternAtom(dpy_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(supported), 2);
        XSelectInput(dpy_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(dpy_, False);
        return true;
    }
    ~TinyWm() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    void pump() {
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type == MapRequest) {
                window_ = e.xmaprequest.window;
                if (wantsFullscreen(window_)) cover(window_);
                XMapWindow(dpy_, window_);
                XSync(dpy_, False);
                XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
            } else if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                XConfigureWindow(dpy_, r.window, static_cast<unsigned>(r.value_mask), &c);
            } else if (e.type == ClientMessage && e.xclient.message_type == state_) {
                const long action = e.xclient.data.l[0];
                const bool about = static_cast<Atom>(e.xclient.data.l[1]) == fullscreen_ ||
                                   static_cast<Atom>(e.xclient.data.l[2]) == fullscreen_;
                if (about && (action == 1 || action == 2)) cover(e.xclient.window);
            } else if (e.type == DestroyNotify && e.xdestroywindow.window == window_) {
                window_ = 0;
            }
        }
        XFlush(dpy_);
    }
    // A key tapped in the game's window.
    void tap(KeySym sym) {
        if (!window_) return;
        XKeyEvent k{};
        k.display = dpy_;
        k.window = window_;
        k.root = root_;
        k.same_screen = True;
        k.keycode = XKeysymToKeycode(dpy_, sym);
        for (int type : {KeyPress, KeyRelease}) {
            k.type = type;
            k.time = CurrentTime;
            XSendEvent(dpy_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       reinterpret_cast<XEvent*>(&k));
            XFlush(dpy_);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }

private:
    bool wantsFullscreen(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        bool yes = false;
        if (XGetWindowProperty(dpy_, w, state_, 0, 32, False, XA_ATOM, &type, &format, &n, &after, &data) == Success &&
            data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < n; ++i) yes = yes || atoms[i] == fullscreen_;
            XFree(data);
        }
        return yes;
    }
    void cover(Window w) {
        XMoveResizeWindow(dpy_, w, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        XChangeProperty(dpy_, w, state_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen_),
                        1);
    }
    Display* dpy_ = nullptr;
    Window root_ = 0, window_ = 0;
    Atom state_ = 0, fullscreen_ = 0;
    int width_ = 0, height_ = 0;
};

// /proc/PID/status's field in kB, or -1.
double statusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
    return -1;
}

class Game {
public:
    Game(const std::string& binary, const std::string& dataHome) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("XDG_DATA_HOME=" + dataHome);
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp, argv;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string prog = binary, full = "--fullscreen";
        argv = {prog.data(), full.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() { stop(); }
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 300 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

constexpr int kLobbyGames = 6;
constexpr double kSampleEveryMs = 50;

// Plays from outside with keys, as a player at the keyboard would, and notes
// what was on screen when the resident memory was the highest seen.
class Player {
public:
    Player(TinyWm& wm, pid_t pid, OutsideFigures& out) : wm_(wm), pid_(pid), out_(out) {}

    // The card bonus's page, from the lobby with the ring on its first tile,
    // and back (a ticket played from the keyboard ends on its page's ring
    // wherever the cards fell, which keys sent blind cannot follow).
    void visitCardBonus() {
        game_ = "card bonus";
        tap(XK_Up, "opening", 300);
        tap(XK_Return, "its page", 4000);
        tap(XK_Escape, "leaving", 2500);
        game_ = "lobby";
    }
    // One game of the lobby, opened with its tile under the ring, played for
    // `seconds` and left for the lobby, the ring on its tile again.
    void playGame(int tile, double seconds) {
        game_ = "game " + std::to_string(tile);
        tap(XK_Return, "opening", 3000);
        const auto t0 = Clock::now();
        for (int step = 0; msSince(t0) < seconds * 1000; ++step) {
            if (step % 5 == 4) {
                // A win waiting goes to the double-up and a guess on black;
                // between rounds the same keys raise the bet and take every
                // line, and the next spins.
                tap(XK_8, "double-up", 1000);
                tap(XK_6, "double-up guess", 1500);
            }
            tap(XK_7, "spins and takes", kSpinEveryMs);
            ++out_.spins;
        }
        // The info pages (one or two): after the last the game shows again, and
        // Escape leaves either for the lobby.
        tap(XK_7, "spins and takes", kSpinEveryMs);
        tap(XK_1, "info pages", 1500);
        tap(XK_1, "info pages", 1500);
        tap(XK_Escape, "leaving", 2500);
        game_ = "lobby";
    }
    void wait(double ms) { pump(ms); }

private:
    void tap(KeySym key, const char* what, double thenMs) {
        what_ = what;
        wm_.tap(key);
        pump(thenMs);
    }
    void pump(double ms) {
        const auto t0 = Clock::now();
        auto sampled = t0 - std::chrono::hours(1);
        while (msSince(t0) < ms) {
            wm_.pump();
            if (std::chrono::duration<double, std::milli>(Clock::now() - sampled).count() >= kSampleEveryMs) {
                sampled = Clock::now();
                const double mb = statusKb(pid_, "VmRSS") / 1024.0;
                if (mb > highest_) {
                    highest_ = mb;
                    out_.peakWhere = game_ + ", " + what_;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    TinyWm& wm_;
    pid_t pid_;
    OutsideFigures& out_;
    std::string game_ = "lobby", what_ = "waiting";
    double highest_ = 0;
};

}  // namespace

OutsideFigures measureOutside(const OutsideOptions& opt) {
    OutsideFigures out;
    std::string dir = (fs::temp_directory_path() / "varento-outside-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        out.error = "cannot make a folder for the screen and the data";
        return out;
    }
    fs::create_directories(dir + "/screen");
    fs::create_directories(dir + "/data");
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    {
        XvfbDisplay xvfb;
        if (!xvfb.start(opt.width, opt.height, dir + "/screen")) {
            out.error = xvfb.error();
            return out;
        }
        TinyWm wm;
        ScreenFile screen;
        if (!wm.open(opt.width, opt.height) || !screen.open(dir + "/screen/Xvfb_screen0")) {
            out.error = "the private X server's screen cannot be watched";
            return out;
        }
        auto pumpFor = [&wm](double ms) {
            const auto t0 = Clock::now();
            while (msSince(t0) < ms) {
                wm.pump();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        };

        // The first run makes the data folder as a first start does and gives
        // the settled lobby's picture; the timed ones start as a player's every day.
        std::vector<std::uint32_t> lobby;
        for (int run = 0; run <= opt.starts; ++run) {
            const auto t0 = Clock::now();
            auto game = std::make_unique<Game>(opt.game, dir + "/data");
            if (game->pid() <= 0) {
                out.error = "the game " + opt.game + " could not be started";
                return out;
            }
            if (run == 0) {
                pumpFor(kSettleMs);
                lobby = screen.sample();
            } else {
                bool shown = false;
                while (!shown && msSince(t0) < kStartTimeoutMs && game->running()) {
                    wm.pump();
                    shown = screen.shareLike(lobby) >= kLobbyShare;
                    if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(250));
                }
                if (!shown) {
                    out.error = "the lobby did not come on screen";
                    return out;
                }
                out.startupMs.push_back(msSince(t0));
            }
            if (run < opt.starts) {
                game->stop();
                pumpFor(100);  // the window gone and the screen bare again
                continue;
            }

            // The last start is played: a game of the lobby opened (or each in
            // turn), then spins and takes at a player's pace.
            const pid_t pid = game->pid();
            pumpFor(3000);
            out.lobbyRssMb = statusKb(pid, "VmRSS") / 1024.0;
            Player player{wm, pid, out};
            // The lobby's keys: the ring shown on the first tile by the first, then
            // moved and picked (its digits are the button panel's, not shown there).
            wm.tap(XK_Return);
            player.wait(300);
            player.visitCardBonus();  // back with the ring on the first tile
            const int first = opt.playGame > 0 ? opt.playGame : 1;
            for (int i = 1; i < first; ++i) {
                wm.tap(XK_Right);  // the next tile
                player.wait(300);
            }
            const int games = opt.playGame > 0 ? 1 : kLobbyGames;
            const double c0 = processCpuSeconds(pid);
            const auto p0 = Clock::now();
            for (int g = 0; g < games && game->running(); ++g) {
                if (g > 0) {
                    wm.tap(XK_Right);
                    player.wait(300);
                }
                player.playGame(first + g, opt.playSeconds);
                ++out.games;
            }
            out.playCpuPercent = 100.0 * (processCpuSeconds(pid) - c0) / (msSince(p0) / 1000.0);
            out.playRssMb = statusKb(pid, "VmRSS") / 1024.0;
            out.playPeakMb = statusKb(pid, "VmHWM") / 1024.0;
            if (!game->running()) out.error = "the game ended while it was played";
        }
    }
    return out;
}

}  // namespace vs::figures
