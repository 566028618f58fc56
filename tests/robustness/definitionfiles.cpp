// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "definitionfiles.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using quillox::ErrorKind;
using namespace std::string_literals;

namespace {

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::function<void(const fs::path&)> File(std::string bytes) {
    return [bytes = std::move(bytes)](const fs::path& folder) {
        WriteBytes(folder / "quillox.ini", bytes);
    };
}

// A title, a count line, then name and description lines for `flags` flags, CR LF ended.
std::string Definitions(const std::string& countLine, int flags) {
    std::string text = "Starfall Arena\r\n" + countLine + "\r\n";
    for (int k = 0; k < flags; ++k) {
        text += "Flag " + std::to_string(k) + "\r\nWhat flag " + std::to_string(k) + " does\r\n";
    }
    return text;
}

std::string NumberedLines(int lines) {
    std::string text;
    for (int n = 1; n <= lines; ++n) {
        text += "line " + std::to_string(n) + "\r\n";
    }
    return text;
}

// Bytes that look like nothing: a fixed pseudo-random sequence, the same on every run.
std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A picture saved under the wrong name: the PNG signature, whose CR LF and LF make its
// second line a lone 0x1A, then picture data with a handful of line ends.
std::string Picture() {
    return "\x89PNG\r\n\x1a\n"s + "\0\0\0\rIHDR\0\0\0\x12\0\0\0\x12\x08\x02\0\0\0"s +
           Noise(1500, 7);
}

// A log someone renamed: many lines, far beyond the 99 a file may hold.
std::string LogText(std::size_t size) {
    std::string text;
    const std::string line = "2024-05-01 12:00:00 server: player joined the game on map 7\r\n";
    while (text.size() + line.size() <= size) {
        text += line;
    }
    return text;
}

// Text without a single line end: one title line, no flags.
std::string OneLongLine(std::size_t size) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < text.size(); i += 9) {
        text[i] = ' ';
    }
    return text;
}

// The most a definition file may hold, and more than that.
constexpr std::size_t OneMebibyte = 1u << 20;
constexpr std::size_t FiveMegabytes = 5u << 20;

// What a Windows editor writes when told to save "Unicode": UTF-16 LE with its mark.
std::string Utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Emoji of every kind: the UTF-8 a file holds and the characters the window shows for it.
struct EmojiKind {
    std::string what;
    std::string utf8;
    std::u16string shown;
};
const EmojiKind EmojiKinds[] = {
    {"single emoji", "\U0001F44D\U0001F680", u"\U0001F44D\U0001F680"},
    {"an emoji family joined by zero width joiners", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
     u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    {"an emoji with a skin tone", "\U0001F44D\U0001F3FD", u"\U0001F44D\U0001F3FD"},
    {"a flag", "\U0001F1E8\U0001F1FF", u"\U0001F1E8\U0001F1FF"},
    {"a keycap", "1\uFE0F\u20E3", u"1\uFE0F\u20E3"},
    {"an emoji without its colour selector", "\U0001F6E1", u"\U0001F6E1"},
};

// A file of one flag whose title holds `emoji` among words and whose name is `emoji` run
// together many times, longer than its label.
DefinitionFileCase EmojiFile(const EmojiKind& emoji) {
    const std::string title = "Starfall " + emoji.utf8 + " Arena";
    std::string name;
    std::u16string shownName;
    for (int k = 0; k < 40; ++k) {
        name += emoji.utf8;
        shownName += emoji.shown;
    }
    return {"names with " + emoji.what,
            File(title + "\r\n1\r\n" + name + "\r\nWhat it does\r\n"),
            {},
            1,
            {},
            title,
            name,
            u"Starfall " + emoji.shown + u" Arena",
            shownName};
}

} // namespace

const std::vector<DefinitionFileCase>& DefinitionFileCases() {
    static const std::vector<DefinitionFileCase> cases = [] {
        std::vector<DefinitionFileCase> files = {
            {"no quillox.ini", [](const fs::path&) {}, ErrorKind::FileNotFound, 0,
             ErrorKind::FileNotFound},
            {"a folder named quillox.ini",
             [](const fs::path& folder) { fs::create_directory(folder / "quillox.ini"); },
             ErrorKind::FileError, 0, ErrorKind::FileError},
            {"an empty file", File(""), {}, 0, {}, ""s},
            {"a picture saved as quillox.ini",
             File(Picture()),
             {},
             0,
             {},
             "\x89PNG"s,
             {},
             u"\u2030PNG"},
            {"64 KB of binary noise, with hundreds of line ends", File(Noise(64u << 10, 1)),
             ErrorKind::IndexOutOfRange, 0, ErrorKind::IndexOutOfRange},
            {"a file of NUL bytes, as a crash can leave",
             File(std::string(4096, '\0')),
             {},
             0,
             {},
             std::string(4096, '\0'),
             {},
             std::u16string(4096, u'\0')},
            {"a NUL byte inside a name",
             File("T\r\n1\r\nNo\0health\r\nHealth packs\r\n"s),
             {},
             1,
             {},
             "T"s,
             "No\0health"s,
             u"T",
             u"No\0health"s},
            {"1 MB of log lines", File(LogText(OneMebibyte)), ErrorKind::IndexOutOfRange, 0,
             ErrorKind::IndexOutOfRange},
            {"1 MB in one line",
             File(OneLongLine(OneMebibyte)),
             {},
             0,
             {},
             OneLongLine(OneMebibyte)},
            // Beyond the limit, whatever the file holds.
            {"5 MB of log lines", File(LogText(FiveMegabytes)), ErrorKind::FileError, 0,
             ErrorKind::FileError},
            {"5 MB in one line", File(OneLongLine(FiveMegabytes)), ErrorKind::FileError, 0,
             ErrorKind::FileError},
            {"99 lines", File(Definitions("16", 16) + NumberedLines(99 - 34)), {}, 16, {}},
            {"100 lines", File(Definitions("16", 16) + NumberedLines(100 - 34)),
             ErrorKind::IndexOutOfRange, 0, ErrorKind::IndexOutOfRange},
            {"a flag count of 40000", File(Definitions("40000", 16)), ErrorKind::Overflow, 0,
             ErrorKind::Overflow},
            {"a flag count of 16384", File(Definitions("16384", 16)), ErrorKind::Overflow, 0,
             ErrorKind::Overflow},
            {"a flag count of 22", File(Definitions("22", 22)), ErrorKind::IndexOutOfRange, 0,
             ErrorKind::IndexOutOfRange},
            {"a flag count of 17",
             File(Definitions("17", 17)),
             {},
             17,
             ErrorKind::NoSuchControlElement},
            {"a flag count of -5", File(Definitions("-5", 3)), {}, -5, {}},
            {"a flag count of abc", File(Definitions("abc", 3)), {}, 0, {}},
            {"a flag count of 1e9", File(Definitions("1e9", 3)), ErrorKind::Overflow, 0,
             ErrorKind::Overflow},
            {"names in Windows-1250, not UTF-8",
             File("Hra\r\n1\r\nMno\x9Estv\xED munice\r\nZbran\xEC z\xF9stanou\r\n"),
             {},
             1,
             {},
             "Hra"s,
             "Mno\x9Estv\xED munice"s,
             u"Hra",
             u"Mno\u017Estv\u00ED munice"},
            {"bytes that are no text at all in a name",
             File("T\r\n1\r\n\xC3\x28\xFF\xFE\r\n-\r\n"),
             {},
             1,
             {},
             "T"s,
             "\xC3\x28\xFF\xFE"s,
             u"T",
             u"\u0102(\u02D9\u0163"},
            {"a UTF-8 file with a byte order mark",
             File("\xEF\xBB\xBFStarfall\r\n1\r\nN\r\nI\r\n"),
             {},
             1,
             {},
             "\xEF\xBB\xBFStarfall"s,
             "N"s,
             u"\uFEFFStarfall",
             u"N"},
            {"a UTF-16 file", File(Utf16("Starfall\r\n3\r\nN\r\nI\r\n")), {}, 0, {}},
            {"lines ended by CR alone",
             File("Starfall\r3\rN\rI\r"),
             {},
             0,
             {},
             "Starfall\r3\rN\rI"s},
        };
        for (const EmojiKind& emoji : EmojiKinds) {
            files.push_back(EmojiFile(emoji));
        }
        return files;
    }();
    return cases;
}
