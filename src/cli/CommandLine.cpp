/*
 * Turns argument text into numbers and the outcome of a run into an exit status. The parsers
 * accept a whole string or nothing. The validators wrap them for CLI11, so an option refuses bad
 * text during parsing, while wholeNumberArg throws for values checked later. Both routes meet in
 * run, which hands the message to usageError. The constructor installs PlainHelp, so help names
 * values from their descriptions.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "VsVersion.h"

namespace vs::cli {

namespace {

// --help as a person would write it: each option with the kind of value it
// takes and its default in words, none of the parser's own notes (which
// options exclude which, validator ranges, REQUIRED).
class PlainHelp final : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (opt->get_positional() || opt->get_type_name().empty()) return {};
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
        return " " + valueName(*opt);
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        std::string desc = opt->get_description();
        // This text is empty unless the default was captured when the option was added, as decimal
        // does.
        const std::string value = opt->get_default_str();
        // A description that tells its default already says it best.
        if (!value.empty() && !opt->get_type_name().empty() && desc.find("default") == std::string::npos)
            desc += " (default " + value + ")";
        return desc;
    }

private:
    // The value's name as the description calls it (its last word in capitals:
    // FILE, K/N), else by its kind.
    static std::string valueName(const CLI::Option& opt) {
        const std::string& desc = opt.get_description();
        std::string named;
        std::size_t i = 0;
        // Each pass cuts one word at a space or punctuation mark, and a later match replaces an
        // earlier one. A lower-case x is let through, so WxH counts as capitals; the slash is no
        // separator, so K/N stays whole. Neighbouring separators give an empty word, which the
        // size test drops before front() is reached.
        while (i < desc.size()) {
            const std::size_t end = std::min(desc.find_first_of(" ,;:()", i), desc.size());
            const std::string word = desc.substr(i, end - i);
            const bool caps = word.size() >= 2 && std::none_of(word.begin(), word.end(), [](unsigned char c) {
                                  return std::islower(c) && c != 'x';
                              }) && std::isupper(static_cast<unsigned char>(word.front()));
            if (caps) named = word;
            i = end + 1;
        }
        if (!named.empty()) return named;
        if (desc.find("folder") != std::string::npos) return "DIR";
        const std::string type = opt.get_type_name();
        // CLI11 appends a validator's description after a colon, so INT:POSITIVE is read as INT.
        const std::string kind = type.substr(0, type.find(':'));
        if (kind == "INT" || kind == "UINT") return "N";
        if (kind == "FLOAT" || kind == "decimal") return "NUMBER";
        return "TEXT";
    }
};

// from_chars skips no blanks, takes no plus sign and reports overflow in ec, and ptr must reach
// the end. So " 5", "+5" and "5x" all give nothing.
template <class T>
std::optional<T> parsePlain(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

// Seventeen significant digits let strtod recover the same double; 0.1 prints as
// 0.10000000000000001.
std::string decimalText(double v) {
    char buf[40];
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
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Text with no number leaves end at its start and trailing letters leave it midway, so both
    // fail the first test. 1e999 overflows to infinity and fails isfinite, as does nan, which
    // would otherwise slip past both range comparisons.
    if (*end != '\0' || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

CLI::Validator wholeNumberCheck(std::int64_t lo, std::int64_t hi) {
    // An empty result tells CLI11 that the value passed. The empty description keeps the check out
    // of the option's type name.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            const auto v = wholeNumber(text, lo, hi);
            if (!v) return wholeNumberError("the value", text, lo, hi);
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

// program_ is declared before app_, so it already holds the name here, whereas the parameter has
// been moved from.
CommandLine::CommandLine(std::string program, const std::string& description, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)), app_(description, program_) {
    app_.set_help_flag("-h,--help", "print this help and exit");
    app_.set_version_flag("--version", program_ + " " + VS_VERSION, "print the version and exit");
    app_.formatter(std::make_shared<PlainHelp>());
}

CLI::Option* CommandLine::decimal(const std::string& name, double& value, double lo, double hi,
                                  const std::string& help) {
    // CLI11 stores into value when it parses, so the variable must outlive that, and its content
    // at this call becomes the default shown in help.
    return app_.add_option(name, value, help)->check(decimalCheck(lo, hi))->capture_default_str();
}

int CommandLine::usageError(const std::string& why) const {
    std::string usage = usage_;
    if (usage.empty()) {
        CLI::Formatter formatter;
        usage = formatter.make_usage(&app_, program_);
        // Strips newlines from both ends, one per pass; the empty test comes first because back()
        // and front() need a character.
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
        // UsageError derives from std::runtime_error, so its handler must stand before the general
        // one, or a usage error would return 1.
        return body();
    } catch (const UsageError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        std::cerr << program_ << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace vs::cli
