// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line, fed any arguments: the input is split at NUL bytes into the argument
// vector and run as main runs it, against a folder of definition files made once at start.
// An argument that begins with "@" (also after "--file=") names a file of that folder, so
// that seeds and mutations reach real files. Whatever the arguments, a run ends in a whole
// answer on standard output or in one clean line on standard error, never both.
#include "commandline.h"
#include "funkce.h"
#include "fuzzcheck.h"
#include "numbertext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quillox::CommandLine;

// A definition file of `count` flags named "Flag 0", "Flag 1", ... with `lineEnd` line ends,
// and `extraNames` more flags after them.
std::string Definitions(int count, const std::string& lineEnd,
                        const std::vector<std::string>& extraNames = {}) {
    const int total = count + static_cast<int>(extraNames.size());
    std::string text = "Fuzz game" + lineEnd + std::to_string(total) + lineEnd;
    for (int k = 0; k < total; ++k) {
        const std::string name = k < count ? "Flag " + std::to_string(k)
                                           : extraNames[static_cast<std::size_t>(k - count)];
        text += name + lineEnd + "What flag " + std::to_string(k) + " does" + lineEnd;
    }
    return text;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        PropertyBroken("the scratch folder can be written", file.string());
    }
}

fs::path MakeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillox-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        PropertyBroken("a scratch folder can be made", pattern);
    }
    const fs::path folder = pattern;
    // Names the messages must show escaped: a terminal command, a C1 control, no UTF-8.
    Write(folder / "three.ini", Definitions(1, "\r\n", {"Esc\x1B[2Jape", "C1\xC2\x9B\x9B\xFF"}));
    Write(folder / "sixteen.ini", Definitions(16, "\n"));
    Write(folder / "nineteen.ini", Definitions(19, "\r\n"));
    Write(folder / "none.ini", "Title only\r\n");
    Write(folder / "bad.ini", Definitions(22, "\r\n"));
    fs::create_directory(folder / "folder.ini");
    fs::create_directory(folder / "program");
    Write(folder / "program" / "quillox.ini", Definitions(4, "\r\n"));
    return folder;
}

void RemoveScratchFolder();

const fs::path& ScratchFolder() {
    static const fs::path folder = MakeScratchFolder();
    // Registered after the folder's own destruction is, so it runs while the path lives.
    [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
    return folder;
}

void RemoveScratchFolder() {
    std::error_code ignored;
    fs::remove_all(ScratchFolder(), ignored);
}

std::string Resolve(const std::string& argument) {
    const std::size_t at = argument.starts_with("--file=@") ? 7 : 0;
    if (argument.size() <= at || argument[at] != '@') {
        return argument;
    }
    return argument.substr(0, at) + (ScratchFolder() / argument.substr(at + 1)).string();
}

// Arguments end at NUL bytes; a last one without a NUL counts too, nothing after a final NUL.
std::vector<std::string> Arguments(std::string_view input) {
    std::vector<std::string> arguments;
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        arguments.push_back(Resolve(std::string(input.substr(0, end))));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    return arguments;
}

// The length of the valid UTF-8 sequence `text` begins with, 0 for none; a C1 control
// (U+0080 to U+009F) counts as none, as a terminal would act on it.
std::size_t CleanCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length) {
        return 0;
    }
    std::uint32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (byte(i) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = point >= least[length] && point <= 0x10FFFF &&
                       !(point >= 0xD800 && point <= 0xDFFF) && !(point <= 0x9F);
    return valid ? length : 0;
}

void CheckOneCleanLine(const std::string& err) {
    Require(!err.empty() && err.back() == '\n' && err.find('\n') == err.size() - 1,
            "a failure is reported in exactly one line", err);
    Require(err.starts_with("quillox: ") && err.size() > 10,
            "the report names the program and says something", err);
    std::string_view text(err.data(), err.size() - 1);
    while (!text.empty()) {
        const std::size_t length = CleanCharacter(text);
        Require(length > 0, "the report holds no control character and only valid UTF-8", err);
        text.remove_prefix(length);
    }
}

// Every line: a weight, a TAB and the rest; the weights rise as powers of two and add up to
// the value.
void CheckExplained(const std::string& out, const std::string& valueText) {
    const std::int64_t value = quillox::TextToValue32(valueText);
    std::int64_t sum = 0;
    std::int64_t previous = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string weightText = line.substr(0, line.find('\t'));
        Require(!weightText.empty() && weightText.size() <= 8 &&
                    weightText.find_first_not_of("0123456789") == std::string::npos &&
                    line.find('\t') != std::string::npos,
                "an explained line begins with a weight and a TAB", line);
        const std::int64_t weight = std::stoll(weightText);
        Require(weight > previous && (weight & (weight - 1)) == 0,
                "the weights are rising powers of two", out);
        previous = weight;
        sum += weight;
    }
    Require(out.empty() || out.back() == '\n', "every explained line ends", out);
    Require(sum == std::max<std::int64_t>(value, 0), "the weights add up to the value",
            "value " + valueText + ", sum " + std::to_string(sum));
}

void CheckComposed(const std::string& out) {
    const std::string digits = out.substr(0, out.size() - (out.empty() ? 0 : 1));
    const bool number = !digits.empty() && digits.size() <= 7 &&
                        digits.find_first_not_of("0123456789") == std::string::npos &&
                        (digits == "0" || digits.front() != '0');
    Require(number && out.back() == '\n', "compose prints one decimal number and a line end", out);
    Require(std::stol(digits) <= quillox::LargestSplitValue,
            "a composed value holds only the catalogue's flags", out);
}

void CheckAnswer(const std::vector<std::string>& arguments, const std::string& out) {
    const CommandLine command = quillox::ParseCommandLine(arguments);
    switch (command.form) {
    case CommandLine::Form::Explain:
        CheckExplained(out, command.value);
        break;
    case CommandLine::Form::Compose:
        CheckComposed(out);
        break;
    case CommandLine::Form::Help:
        Require(out == quillox::UsageText(), "--help prints the forms");
        break;
    case CommandLine::Form::Version:
        Require(out == quillox::VersionText("0.0-fuzz"), "--version prints the name and version",
                out);
        break;
    case CommandLine::Form::Window:
        Require(out.empty(), "the window form prints nothing", out);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments =
        Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    const quillox::ProgramContext context{
        .version = "0.0-fuzz",
        .programFolder = [] { return (ScratchFolder() / "program").string(); },
        .startWindow = [](const std::optional<std::string>&) { return 0; },
    };
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    const auto failure =
        FailureOf([&] { status = quillox::RunCommandLine(arguments, context, out, err); });
    Require(!failure, "RunCommandLine lets no error out", Describe(failure));
    Require(status >= 0 && status <= 2, "the status is 0, 1 or 2", std::to_string(status));
    if (status == quillox::ExitSuccess) {
        Require(err.str().empty(), "success writes nothing to standard error", err.str());
        CheckAnswer(arguments, out.str());
    } else {
        Require(out.str().empty(), "a failure writes nothing to standard output", out.str());
        CheckOneCleanLine(err.str());
    }
    return 0;
}
