#pragma once
// What the game tells the page it runs in (web/shell/index.html), through
// functions on its window object: the state of the start, notices the page
// shows over the game (another tab holds the account, the game has ended),
// the frames presented, the stored saves; and what the page tells the game:
// the time server's address.

#include <cstdint>
#include <optional>
#include <string>

namespace vs::page {

// "loading", "waiting-lock", "running", "ended", "failed": window.vsState.
void setState(const char* state);
// Shows the page's notice of this kind ("second-tab", "ended", "failed") with the text, or hides it ("").
void showNotice(const char* kind, const std::string& text);
// Each presented frame's time, kept in window.vsFrames (the last 4096), the
// time its step took, in window.vsFrameCosts, and 1 in window.vsFrameGlides
// where it went on with a glide (0 otherwise).
void framePresented(double ms, double tookMs, bool continuesGlide);
// The first frame after the account was read and the lobby built: window.vsReady.
void lobbyShown();
// A save's line as issued, stored or failed, on the console ("vs-save\t...")
// when the page's address asks for it (?logsaves=1), and the record of the
// last stored save as window.vsStoredRecord.
void saveLine(const std::string& line);
void storedRecord(const std::string& record);
// A system notification with the title and text, where the player has
// allowed the page's notifications; nothing otherwise (it never asks).
void showSystemNotification(const std::string& title, const std::string& text);
// The time server's address: the page's ?time=URL, else the page's own origin ("/").
std::string timeServerUrl();
// The page's ?seed=N (a decimal number): the game's draws from that seed, for
// pictures that must come out the same every time; none without it.
std::optional<std::uint64_t> seed();

}  // namespace vs::page
