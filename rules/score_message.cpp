// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/score_message.hpp"

#include <array>
#include <cstdio>

namespace rules::score {

std::string encode(std::u32string_view text, std::uint8_t checksumMask, std::uint8_t chainSeed) {
    // Two checksums go in front of the text: the sum of its codes, and the sum of each code XOR
    // checksumMask, each kept to its low 8 bits.
    std::uint32_t plainSum = 0, maskedSum = 0;
    for (char32_t code : text) {
        plainSum += code;
        maskedSum += code ^ checksumMask;
    }
    std::u32string whole;
    whole.reserve(text.size() + 2);
    whole += static_cast<char32_t>(plainSum & 0xFF);
    whole += static_cast<char32_t>(maskedSum & 0xFF);
    whole += text;

    std::string digits;
    digits.reserve(3 * whole.size());
    // Each code is XORed with the plain code before it, the first with chainSeed. With chainSeed
    // 5, codes 65 and 66 give 68 and 3, written "068003".
    char32_t previous = chainSeed;
    for (char32_t code : whole) {
        char group[16];
        std::snprintf(group, sizeof group, "%03u", static_cast<unsigned>(code ^ previous));
        digits += group;
        // decode recovers each plain code before it reads the next group, so chaining on plain
        // codes is what lets it undo the XOR.
        previous = code; // the plain code, never the encoded one
    }
    return digits;
}

std::size_t longestEncoded() {
    // score, table, name, game code, edition, four tabs, two checksums
    return 3 * (kLongestScore + 1 + kLongestName + kGameCode.size() + kEdition.size() + 4 + 2);
}

Decoded decode(std::string_view digits, std::uint8_t checksumMask, std::uint8_t chainSeed) {
    Decoded out;
    // At least six digits, which is the two checksum characters alone; the length must also be a
    // whole number of three-digit groups.
    if (digits.empty() || digits.size() % 3 != 0 || digits.size() < 6) {
        out.fault = Fault::notDigits;
        return out;
    }
    if (digits.size() > longestEncoded()) {
        out.fault = Fault::tooLong;
        return out;
    }
    std::u32string codes;
    codes.reserve(digits.size() / 3);
    char32_t previous = chainSeed;
    for (std::size_t at = 0; at < digits.size(); at += 3) {
        unsigned group = 0;
        for (std::size_t i = at; i < at + 3; ++i) {
            if (digits[i] < '0' || digits[i] > '9') {
                out.fault = Fault::notDigits;
                return out;
            }
            group = group * 10 + static_cast<unsigned>(digits[i] - '0');
        }
        if (group > 255) {
            out.fault = Fault::groupTooLarge;
            return out;
        }
        // This mirrors encode: XOR with the previously decoded code, and that plain code then
        // chains to the next group.
        const char32_t code = group ^ previous;
        codes += code;
        previous = code;
    }
    std::uint32_t plainSum = 0, maskedSum = 0;
    // The sums skip the two checksum codes themselves, as encode's did.
    for (std::size_t i = 2; i < codes.size(); ++i) {
        plainSum += codes[i];
        maskedSum += codes[i] ^ checksumMask;
    }
    if (codes[0] != (plainSum & 0xFF) || codes[1] != (maskedSum & 0xFF)) {
        out.fault = Fault::checksum;
        return out;
    }
    out.text = codes.substr(2);
    return out;
}

namespace {

// Each code is compared against the byte's unsigned value, so an ASCII constant matches code for
// code.
bool equalsAscii(std::u32string_view field, std::string_view ascii) {
    if (field.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (field[i] != static_cast<unsigned char>(ascii[i])) return false;
    return true;
}

bool isControl(char32_t code) {
    // The C0 controls below space, plus DEL and the C1 range up to 0x9F.
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

} // namespace

Parsed parse(std::u32string_view text) {
    Parsed out;
    std::array<std::u32string_view, 5> fields;
    std::size_t count = 0, start = 0;
    // The loop runs to i == size so that the text after the last tab ends the final field; empty
    // fields are kept.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\t') continue;
        // A sixth field is refused as soon as it appears; too few fields are refused after the
        // loop.
        if (count == fields.size()) {
            out.fault = Fault::fieldCount;
            return out;
        }
        fields[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count != fields.size()) {
        out.fault = Fault::fieldCount;
        return out;
    }
    const std::u32string_view score = fields[0], table = fields[1], name = fields[2];
    // No leading zero and at most kLongestScore characters, before the digits are checked one by
    // one.
    if (score.empty() || score.size() > kLongestScore || (score.size() > 1 && score[0] == U'0')) {
        out.fault = Fault::badScore;
        return out;
    }
    std::string digits;
    for (char32_t c : score) {
        if (c < U'0' || c > U'9') {
            out.fault = Fault::badScore;
            return out;
        }
        // Already checked to be ASCII digits, so narrowing each one to char keeps it exact for
        // readScore.
        digits += static_cast<char>(c);
    }
    // No more than the largest score a game can make.
    const std::optional<Score> value = readScore(digits);
    if (!value) {
        out.fault = Fault::badScore;
        return out;
    }
    out.message.score = *value;
    if (table.size() != 1 || table[0] < U'1' || table[0] > U'9') {
        out.fault = Fault::badTable;
        return out;
    }
    out.message.table = static_cast<int>(table[0] - U'0');
    if (name.empty() || name.size() > kLongestName) {
        out.fault = Fault::badName;
        return out;
    }
    // Any character of the name other than a control character is allowed.
    for (char32_t c : name)
        if (isControl(c)) {
            out.fault = Fault::badName;
            return out;
        }
    out.message.name = name;
    if (!equalsAscii(fields[3], kGameCode)) {
        out.fault = Fault::badGameCode;
        return out;
    }
    if (!equalsAscii(fields[4], kEdition)) {
        out.fault = Fault::badEdition;
        return out;
    }
    return out;
}

Parsed read(std::string_view digits) {
    // Decodes with decode's default mask and seed; a decoding fault is passed on without parsing
    // anything.
    Decoded decoded = decode(digits);
    if (decoded.fault != Fault::none) {
        Parsed out;
        out.fault = decoded.fault;
        return out;
    }
    return parse(decoded.text);
}

std::string_view faultText(Fault fault) {
    switch (fault) {
    case Fault::none:
        return "The message is whole.";
    case Fault::notDigits:
        return "The message is not groups of three decimal digits.";
    case Fault::tooLong:
        return "The message is longer than any the game sends.";
    case Fault::groupTooLarge:
        return "The message holds a group no character gives.";
    case Fault::checksum:
        return "The message's checksums do not agree with its text.";
    case Fault::fieldCount:
        return "The message does not hold the five fields the game sends.";
    case Fault::badScore:
        return "The score in the message is not a whole number the game can reach.";
    case Fault::badTable:
        return "The table number in the message is not 1 to 9.";
    case Fault::badName:
        return "The name in the message is not one the game's name field makes.";
    case Fault::badGameCode:
        return "The message is not from this game.";
    case Fault::badEdition:
        return "The message is from an edition this service does not know.";
    }
    // Reached only for a value outside the enumerators, since every named case returns.
    return "The message is not readable.";
}

std::string latin1ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x100) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

} // namespace rules::score
