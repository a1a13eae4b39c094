#pragma once
// The command line of the game and of every tool, over CLI11: --help and
// --version ("<program> <version>") on stdout with exit status 0; a usage
// error (an unknown argument, a missing or malformed value, a number out of
// its range) as "<program>: <why>", the usage line and a pointer to --help on
// stderr, with exit status 2. Numbers are whole decimal numbers (or decimals)
// checked against their range before they are stored: an overflowing value is
// refused, never wrapped or clamped.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vs::cli {

// A usage error found after parsing (a value that depends on another one).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole decimal number from lo to hi ("-" only when lo is negative), or none.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t lo, std::int64_t hi);
std::optional<std::uint64_t> wholeNumberUnsigned(const std::string& text, std::uint64_t lo, std::uint64_t hi);
// "<what> must be a whole number from <lo> to <hi>, not "<text>"".
std::string wholeNumberError(const std::string& what, const std::string& text, std::int64_t lo, std::int64_t hi);
// wholeNumber, or a UsageError with wholeNumberError's message.
std::int64_t wholeNumberArg(const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi);
// A finite decimal number from lo to hi, or none.
std::optional<double> decimalNumber(const std::string& text, double lo, double hi);

// The checks CLI11 runs on an option's text before it stores the value: each
// leaves the text in plain decimal form for CLI11 to convert exactly.
CLI::Validator wholeNumberCheck(std::int64_t lo, std::int64_t hi);
CLI::Validator decimalCheck(double lo, double hi);

class CommandLine {
public:
    // program: the name in messages and in --version; usage: the one-line
    // usage shown with a usage error (empty: the parser's own).
    CommandLine(std::string program, const std::string& description, std::string usage = {});

    CLI::App& app() { return app_; }
    const std::string& program() const { return program_; }

    // A whole-number option or argument from lo to hi.
    template <class Int>
    CLI::Option* number(const std::string& name, Int& value, Int lo, Int hi, const std::string& help) {
        return app_.add_option(name, value, help)
            ->check(wholeNumberCheck(static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)))
            ->capture_default_str();
    }
    // A decimal option or argument from lo to hi, finite.
    CLI::Option* decimal(const std::string& name, double& value, double lo, double hi, const std::string& help);

    // Parses argv and runs body. The exit status: body's; 0 after --help or
    // --version; 2 after a usage error (also a UsageError body throws); 1,
    // with the message, after any other exception body throws.
    int run(int argc, char** argv, const std::function<int()>& body);

    // Prints a usage error on stderr; returns 2.
    int usageError(const std::string& why) const;

private:
    std::string program_;
    std::string usage_;
    CLI::App app_;
};

}  // namespace vs::cli
