// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's layout over zlib_stream and utf16.
#include "host/save_file.hpp"
#include "host/messages.hpp"

#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/utf16.hpp"
#include "host/whole_file.hpp"
#include "host/zlib_stream.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>

namespace tarvel::host {

namespace {

// Code units are taken from the stream in pieces of this many, so that memory grows only with the data that
// actually arrives, whatever the count claims.
constexpr std::size_t kUnitsPerPiece = 32 * 1024;

// Writes one text as a 32-bit little-endian count of UTF-16 code units, then each unit low byte
// first. The limit counts code units, not UTF-8 bytes. "é" becomes one unit 0x00E9, written as 01
// 00 00 00 E9 00.
void appendText(std::vector<std::uint8_t>& raw, std::string_view utf8, std::int32_t limit) {
    const std::u16string units = utf8ToUtf16(utf8);
    if (units.size() > static_cast<std::size_t>(limit))
        throw std::length_error("a text of " + std::to_string(units.size()) +
                                " UTF-16 code units is more than " + std::to_string(limit) +
                                " that the save file holds");
    const auto count = static_cast<std::uint32_t>(units.size());
    // Shifts of 0, 8, 16 and 24 give the count's bytes, lowest first.
    for (int shift = 0; shift < 32; shift += 8)
        raw.push_back(static_cast<std::uint8_t>(count >> shift));
    for (const char16_t unit : units) {
        raw.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        raw.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

// Reads what appendText writes. A count that runs past the limit, or data that ends early, gives
// nothing, which the caller treats as a damaged file.
std::optional<std::u16string> readText(InflateReader& stream, std::int32_t limit) {
    std::array<std::uint8_t, 4> countBytes;
    if (!stream.readExactly(countBytes)) return std::nullopt;
    const auto count =
        static_cast<std::int32_t>(std::uint32_t{countBytes[0]} | std::uint32_t{countBytes[1]} << 8 |
                                  std::uint32_t{countBytes[2]} << 16 | std::uint32_t{countBytes[3]} << 24);
    // The count is read as signed. The bytes FF FF FF FF give -1, which is read as an empty text
    // with no units after it.
    if (count < 0) return std::u16string{};
    if (count > limit) return std::nullopt;

    std::u16string text;
    std::vector<std::uint8_t> piece;
    // With a count of 70000, the pieces hold 32768, 32768 and 4464 units.
    for (auto remaining = static_cast<std::size_t>(count); remaining > 0;) {
        const std::size_t units = std::min(remaining, kUnitsPerPiece);
        piece.resize(2 * units);
        if (!stream.readExactly(piece)) return std::nullopt;
        for (std::size_t i = 0; i < units; ++i)
            text.push_back(static_cast<char16_t>(piece[2 * i] | piece[2 * i + 1] << 8));
        remaining -= units;
    }
    return text;
}

SaveFileRead notUsable(SaveFileRead::Outcome outcome, std::string message) {
    SaveFileRead result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

// Moves a damaged file out of the way of the next save and says so.
SaveFileRead setAside(const std::filesystem::path& path, std::string_view reason) {
    // Only the Damaged result carries setAsideAs. When setAsideWithoutReplacing throws FileError,
    // the file stays in place and the outcome is Unreadable.
    const std::string file = pathText(path);
    try {
        const std::filesystem::path aside = setAsideWithoutReplacing(path);
        SaveFileRead result = notUsable(
            SaveFileRead::Outcome::Damaged,
            message(
                N_("The names and scores in \"{file}\" cannot be used: {reason}. The file has been kept as "
                   "\"{aside}\"; the game starts with empty tables."),
                {{"file", file}, {"reason", reason}, {"aside", pathText(aside)}}));
        result.setAsideAs = aside;
        return result;
    } catch (const FileError& error) {
        // Left where it is, it must not be written over either.
        return notUsable(
            SaveFileRead::Outcome::Unreadable,
            message(N_("The names and scores in \"{file}\" cannot be used: {reason}. It could not be "
                       "set aside ({error}), so it is left as it is and this game's scores will not "
                       "be saved."),
                    {{"file", file}, {"reason", reason}, {"error", error.what()}}));
    }
}

} // namespace

// Names come before scores, and decodeSaveFile reads them in that order; the whole raw layout is
// then deflated.
std::vector<std::uint8_t> encodeSaveFile(const SavedTexts& texts) {
    std::vector<std::uint8_t> raw;
    // Throws std::length_error when a text is over its limit.
    appendText(raw, texts.names, kMaxNamesUnits);
    appendText(raw, texts.scores, kMaxScoresUnits);
    return deflateAtDefaultLevel(raw);
}

std::optional<SavedTexts> decodeSaveFile(std::span<const std::uint8_t> file) {
    // An empty file reads as two empty texts, not as damage.
    if (file.empty()) return SavedTexts{};
    InflateReader stream(file);
    const std::optional<std::u16string> names = readText(stream, kMaxNamesUnits);
    if (!names) return std::nullopt;
    const std::optional<std::u16string> scores = readText(stream, kMaxScoresUnits);
    if (!scores) return std::nullopt;
    // Both texts read is not enough: unless InflateReader reports an intact end, the file counts
    // as damaged.
    if (!stream.endsIntact()) return std::nullopt;
    return SavedTexts{utf16ToUtf8(*names), utf16ToUtf8(*scores)};
}

SaveFileRead readSaveFile(const std::filesystem::path& path) {
    using Outcome = BoundedRead::Outcome;
    // Reads at most kMaxSaveFileBytes. A missing file gives a default-constructed result; an
    // unreadable one is left in place with its reason in the message.
    const BoundedRead file = readBoundedFile(path, kMaxSaveFileBytes);
    switch (file.outcome) {
    case Outcome::Missing:
        return {};
    case Outcome::Unreadable:
        return notUsable(
            SaveFileRead::Outcome::Unreadable,
            message(N_("The names and scores in \"{file}\" cannot be read: {reason}. The file is left "
                       "as it is, and this game's scores will not be saved."),
                    {{"file", pathText(path)}, {"reason", file.reason}}));
    case Outcome::TooLarge:
        // A file over the size limit is set aside like a damaged one, with file.reason filling the
        // {size} blank.
        return setAside(path, message(N_("it is {size}"), {{"size", file.reason}}));
    case Outcome::Read:
        break;
    }
    std::optional<SavedTexts> texts = decodeSaveFile(file.bytes);
    if (!texts) return setAside(path, "it is damaged");
    SaveFileRead result;
    result.outcome = SaveFileRead::Outcome::Loaded;
    result.texts = std::move(*texts);
    return result;
}

// Encodes before touching the file, so a text that is too long throws before replaceFileAtomically
// runs and leaves the old file as it was. The length_error comes back as a FileError naming the
// path.
void writeSaveFile(const std::filesystem::path& path, const SavedTexts& texts) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeSaveFile(texts);
    } catch (const std::length_error& tooLong) {
        throw FileError(path, "cannot write", tooLong.what());
    }
    replaceFileAtomically(path, bytes);
}

} // namespace tarvel::host
