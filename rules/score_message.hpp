// SPDX-License-Identifier: GPL-3.0-or-later
// The score message that PUBLISH sends to the score service, and its encoding: both sides of it, so that
// the game's encoder and the service's decoder are one piece of code and cannot drift apart.
//
// The message is five text fields joined by tabs: the score in decimal digits, the table number plus one
// (1 to 9), the name, the game code and the edition. The encoding puts two checksums in front (the sum of
// the character codes, and the sum of the codes each XORed with a mask, both kept to 8 bits), then writes
// every character XORed with the plain code of the one before it (a fixed seed before the first) as three
// decimal digits.
#pragma once

#include "rules/score.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules::score {

// The two fixed values of the encoding, agreed between the game and the service: the mask XORed into
// every character for the second checksum, and the code that stands for the character before the first.
inline constexpr std::uint8_t kChecksumMask = 0xA7;
inline constexpr std::uint8_t kChainSeed = 0x3D;

// Where the game sends the message: the path on the service's site, the query key of the encoded message,
// and the key of the game's record beside it, which lets the service replay the game.
inline constexpr std::string_view kPublishPath = "/cgi-bin/gameres.pl";
inline constexpr std::string_view kMessageKey = "e";
inline constexpr std::string_view kRecordKey = "r";

// The fields of the message that do not come from the table.
inline constexpr std::string_view kGameCode = "kro";
inline constexpr std::string_view kEdition = "exe";
// Stands for an empty name in the message; the service knows this spelling.
inline constexpr std::string_view kNoName = "Anonimous";

// The longest name the game's name field makes, in characters.
inline constexpr std::size_t kLongestName = 30;
// The most digits a score can have and still be one a game can reach (rules/score.hpp).
inline constexpr std::size_t kLongestScore = kLongestScoreText;

// Encodes the character codes `text` with `checksumMask` and `chainSeed`. A code of 256 or more gives more
// than three digits, which no decoder can split again: the game sends only codes below 256.
std::string encode(std::u32string_view text, std::uint8_t checksumMask = kChecksumMask,
                   std::uint8_t chainSeed = kChainSeed);

// Why a text is not a score message.
enum class Fault {
    none,
    notDigits,     // empty, a character other than 0-9, or a length that is not whole groups of three
    tooLong,       // longer than any message the game can send
    groupTooLarge, // a group above 255 cannot come from two codes below 256
    checksum,      // either checksum disagrees with the text
    fieldCount,    // not five fields
    badScore,      // not decimal digits, empty, too many of them or a leading zero
    badTable,      // not 1 to 9
    badName,       // empty, longer than the name field takes, or holding a control character
    badGameCode,   // not "kro"
    badEdition,    // not "exe"
};

// A sentence for `fault`, for the player.
std::string_view faultText(Fault fault);

// Decodes digits back into character codes, checking both checksums.
struct Decoded {
    std::u32string text;
    Fault fault = Fault::none;
};
Decoded decode(std::string_view digits, std::uint8_t checksumMask = kChecksumMask,
               std::uint8_t chainSeed = kChainSeed);

// The five fields, checked.
struct Message {
    Score score = 0;
    int table = 0; // the table number plus one, 1 to 9
    std::u32string name;
};
struct Parsed {
    Message message;
    Fault fault = Fault::none;
};
// Splits and checks decoded character codes.
Parsed parse(std::u32string_view text);
// Decodes and parses digits in one step.
Parsed read(std::string_view digits);

// The longest encoded message the game can send: the longest score and name, both checksums.
std::size_t longestEncoded();

// Codes below 256 (all a message can hold) as UTF-8.
std::string latin1ToUtf8(std::u32string_view text);

} // namespace rules::score
