/*
 * Wraps a CLI11 parser so that option values are checked as text before they are converted, and so
 * that failures end in a uniform message and exit status. The number parsers return an empty
 * optional on bad input; the validators turn that into an error string for CLI11, and
 * wholeNumberArg turns it into a UsageError. A caller adds its options first and then calls run,
 * which parses and starts the body only if parsing succeeded.
 */
#include "cli/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "VsVersion.h"

namespace vs::cli {

namespace {

template <class T>
std::optional<T> parsePlain(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
    // from_chars skips no spaces and takes no "+", and it stops at the first foreign character, so
    // "12x" is caught by ptr != end and an overflow by ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

std::string decimalText(double v) {
    char buf[40];
    // 17 significant digits bring any double back unchanged when the text is read again, at the
    // price of 0.1 showing as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t lo, std::int64_t hi) {
    const auto v = parsePlain<std::int64_t>(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> wholeNumberUnsigned(const std::string& text, std::uint64_t lo, std::uint64_t hi) {
    const auto v = parsePlain<std::uint64_t>(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::string wholeNumberError(const std::string& what, const std::string& text, std::int64_t lo, std::int64_t hi) {
    return what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
           text + "\"";
}

std::int64_t wholeNumberArg(const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi) {
    const auto v = wholeNumber(text, lo, hi);
    if (!v) throw UsageError(wholeNumberError(what, text, lo, hi));
    return *v;
}

std::optional<double> decimalNumber(const std::string& text, double lo, double hi) {
    // strtod would skip leading spaces, so they are refused here. The cast keeps isspace defined
    // for bytes above 127.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // NaN compares false with both bounds and would slip past them, hence the isfinite test, which
    // also stops overflow to infinity.
    if (*end != '\0' || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

CLI::Validator wholeNumberCheck(std::int64_t lo, std::int64_t hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            const auto v = wholeNumber(text, lo, hi);
            if (!v) return wholeNumberError("the value", text, lo, hi);
            // Rewriting the text drops leading zeros: "010" becomes "10" and cannot be taken as
            // octal later. The empty string returned next means the value is accepted.
            text = std::to_string(*v);
            return {};
        },
        "", "whole number");
}

CLI::Validator decimalCheck(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            const auto v = decimalNumber(text, lo, hi);
            if (!v)
                return "the value must be a number from " + decimalText(lo) + " to " + decimalText(hi) +
                       ", not \"" + text + "\"";
            text = decimalText(*v);
            return {};
        },
        "", "decimal");
}

// The parameter program has been moved from by the time app_ is built, so the member is used; this
// relies on program_ being declared before app_.
CommandLine::CommandLine(std::string program, const std::string& description, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)), app_(description, program_) {
    app_.set_version_flag("--version", program_ + " " + VS_VERSION);
}

CLI::Option* CommandLine::decimal(const std::string& name, double& value, double lo, double hi,
                                  const std::string& help) {
    // The default shown in the help is taken from value at this moment, so set it before the call;
    // value must also outlive the parse.
    return app_.add_option(name, value, help)->check(decimalCheck(lo, hi))->capture_default_str();
}

int CommandLine::usageError(const std::string& why) const {
    std::string usage = usage_;
    if (usage.empty()) {
        CLI::Formatter formatter;
        usage = formatter.make_usage(&app_, program_);
        // The formatter may put line breaks around its text; both ends are trimmed, one character
        // a turn, so that the message has no blank lines.
        while (!usage.empty() && (usage.back() == '\n' || usage.front() == '\n')) {
            if (usage.back() == '\n') usage.pop_back();
            else usage.erase(0, 1);
        }
    }
    std::cerr << program_ << ": " << why << "\n" << usage << "\n" << "Run " << program_ << " --help for more.\n";
    return 2;
}

int CommandLine::run(int argc, char** argv, const std::function<int()>& body) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with their text on stdout.
        if (e.get_exit_code() == 0) return app_.exit(e);
        return usageError(e.what());
    }
    try {
        return body();
    } catch (const UsageError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        std::cerr << program_ << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace vs::cli
