// SPDX-License-Identifier: GPL-3.0-or-later
// The save file "tq.sav": its exact bytes, what damaged or unusual files read as, and how the file is read,
// set aside and replaced on disk. Files are taken apart and built with zlib directly, independently of the
// code under test.
#include "host/save_file.hpp"

#include "host/file_error.hpp"
#include "temporary_folder.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <zlib.h>

namespace tarvel::host {

// Short enough for a failure message even when a text is long.
void PrintTo(const SavedTexts& texts, std::ostream* out) {
    const auto shown = [](const std::string& text) {
        return ::testing::PrintToString(text.size() <= 60 ? text : text.substr(0, 60) + "...") + " (" +
               std::to_string(text.size()) + " bytes)";
    };
    *out << "{names " << shown(texts.names) << ", scores " << shown(texts.scores) << "}";
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

Bytes inflateWhole(const Bytes& compressed) {
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    Bytes out;
    int code = Z_OK;
    while (code == Z_OK) {
        std::uint8_t chunk[4096];
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        code = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, stream.next_out);
    }
    EXPECT_EQ(code, Z_STREAM_END) << "not one whole zlib stream";
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the zlib stream";
    inflateEnd(&stream);
    return out;
}

Bytes deflateWhole(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    out.resize(size);
    return out;
}

// Builds uncompressed content field by field, so that a case can carry counts that do not match its units.
class Content {
public:
    Content& count(std::int32_t count) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> shift));
        return *this;
    }
    Content& units(std::u16string_view units) {
        for (char16_t unit : units) {
            bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return *this;
    }
    Content& text(std::u16string_view units) {
        return count(static_cast<std::int32_t>(units.size())).units(units);
    }
    Content& raw(Bytes more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

Bytes asBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Text as long as a real score table that deflate cannot shrink much, so that cut and damaged files lose
// data and not only the trailer.
std::string scrambledText(std::size_t length) {
    std::string text;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1103515245 + 12345;
        text.push_back(static_cast<char>('!' + (state >> 16) % 90));
    }
    return text;
}

// ---- the bytes of the file ----

TEST(SaveFileBytes, FollowTheDocumentedExample) {
    const Bytes file = encodeSaveFile({"ab|", ""});
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0], 0x78);
    EXPECT_EQ(file[1], 0x9C);
    EXPECT_EQ(inflateWhole(file), (Bytes{0x03, 0, 0, 0, 0x61, 0, 0x62, 0, 0x7C, 0, 0, 0, 0, 0}));
}

TEST(SaveFileBytes, BothTextsEmptyAreEightZeroBytes) {
    EXPECT_EQ(inflateWhole(encodeSaveFile({"", ""})), Bytes(8, 0));
}

TEST(SaveFileBytes, CharactersBeyondTheBasicPlaneAreSurrogatePairs) {
    const Bytes file = encodeSaveFile({"\xF0\x9D\x84\x9E|", "\xC3\xA9"}); // U+1D11E then "|", and U+00E9
    EXPECT_EQ(inflateWhole(file), Content().text(u"\xD834\xDD1E|").text(u"\u00E9").bytes());
}

TEST(SaveFileBytes, AreZlibsDefaultCompressionOfTheContent) {
    const std::string scores = scrambledText(3000); // ASCII: one code unit per character
    const std::u16string scoreUnits(scores.begin(), scores.end());
    EXPECT_EQ(encodeSaveFile({"Anonymous|Eve|", scores}),
              deflateWhole(Content().text(u"Anonymous|Eve|").text(scoreUnits).bytes()));
}

TEST(SaveFileBytes, TextLongerThanTheGameMakesIsRefused) {
    const std::string longestNames(static_cast<std::size_t>(kMaxNamesUnits), 'x');
    const std::string longestScores(static_cast<std::size_t>(kMaxScoresUnits), 'x');
    EXPECT_NO_THROW(encodeSaveFile({longestNames, longestScores}));
    EXPECT_THROW(encodeSaveFile({longestNames + "x", ""}), std::length_error);
    EXPECT_THROW(encodeSaveFile({"", longestScores + "x"}), std::length_error);
}

// ---- reading back ----

struct RoundTripCase {
    const char* name;
    SavedTexts texts;
};

void PrintTo(const RoundTripCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, GivesBackBothTextsExactly) {
    EXPECT_EQ(decodeSaveFile(encodeSaveFile(GetParam().texts)), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    ::testing::Values(
        RoundTripCase{"BothEmpty", {"", ""}}, RoundTripCase{"ScoresEmpty", {"ab|", ""}},
        RoundTripCase{"NamesEmpty", {"", "|||"}},
        RoundTripCase{"TrailingSeparators", {"Anonymous|Eve|Bob|", "Eve|1200|Bob|90|"}},
        RoundTripCase{"Accents", {"J\xC3\xBCrgen|\xE5\xBC\xA0\xE4\xB8\x89|", "|"}},
        RoundTripCase{"SurrogatePairs", {"\xF0\x9F\x8E\xB2\xF0\x9D\x84\x9E|", "\xF0\x9F\x8E\xB2"}},
        RoundTripCase{"NulInsideAndLongest", {std::string("a\0b", 3), scrambledText(kMaxScoresUnits)}}));

struct ContentCase {
    const char* name;
    Content content;
    std::optional<SavedTexts> expected;
};

// Names the case in test names and failure messages.
void PrintTo(const ContentCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class DecodeContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(DecodeContent, ReadsWhatTheCountsAllow) {
    EXPECT_EQ(decodeSaveFile(deflateWhole(GetParam().content.bytes())), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeContent,
    ::testing::Values(
        ContentCase{"NegativeFirstCountIsAnEmptyText", Content().count(-1).text(u"x"), SavedTexts{"", "x"}},
        ContentCase{"NegativeSecondCountIsAnEmptyText", Content().text(u"ab").count(-7),
                    SavedTexts{"ab", ""}},
        ContentCase{"SmallestCountIsAnEmptyText", Content().count(INT32_MIN).count(INT32_MIN),
                    SavedTexts{"", ""}},
        ContentCase{"MoreAfterTheSecondTextIsDropped", Content().text(u"a").text(u"b").raw({1, 2, 3}),
                    SavedTexts{"a", "b"}},
        ContentCase{"UnpairedSurrogateBecomesAReplacement", Content().text(u"a\xD800").text(u"\xDC00"),
                    SavedTexts{"a\xEF\xBF\xBD", "\xEF\xBF\xBD"}},
        ContentCase{"NothingAtAll", Content(), std::nullopt},
        ContentCase{"CountCutShort", Content().raw({3, 0}), std::nullopt},
        ContentCase{"SecondCountMissing", Content().text(u"ab"), std::nullopt},
        ContentCase{"CountLargerThanTheUnitsThatFollow", Content().count(3).units(u"ab").count(0),
                    std::nullopt},
        ContentCase{"LastUnitCutInHalf", Content().count(0).count(1).raw({0x61}), std::nullopt},
        ContentCase{"LargestCountWithLittleData", Content().count(INT32_MAX).units(u"abc"), std::nullopt},
        ContentCase{"CountAtTheLimitWithoutData", Content().count(kMaxScoresUnits), std::nullopt},
        // More than the game makes: a name memory of more than five longest names, tables of more than 90
        // longest entries. Such a count is refused before anything is read, so a tiny file cannot make the
        // program hold a name of millions of characters.
        ContentCase{"NamesAboveTheLimit", Content().count(kMaxNamesUnits + 1).units(u"a"), std::nullopt},
        ContentCase{"ScoresAboveTheLimit", Content().text(u"").count(kMaxScoresUnits + 1).units(u"a"),
                    std::nullopt},
        ContentCase{"NamesOfSixteenMebiUnits", Content().count(16 * 1024 * 1024).raw(Bytes(31000, 0x61)),
                    std::nullopt}));

TEST(DecodeSaveFile, EmptyFileHoldsTwoEmptyTexts) {
    EXPECT_EQ(decodeSaveFile({}), (SavedTexts{"", ""}));
}

TEST(DecodeSaveFile, RejectsWhatIsNoZlibStream) {
    for (const std::string_view file : {"x", "tq", "PK\x03\x04", "\x78\x9C", "\x1F\x8B\x08\x00"})
        EXPECT_EQ(decodeSaveFile(asBytes(file)), std::nullopt) << file;
}

TEST(DecodeSaveFile, IgnoresBytesAfterTheZlibStream) {
    Bytes file = encodeSaveFile({"ab|", "c"});
    file.insert(file.end(), {0x78, 0x9C, 0xFF, 0});
    EXPECT_EQ(decodeSaveFile(file), (SavedTexts{"ab|", "c"}));
}

TEST(DecodeSaveFile, RejectsEveryCutShortStream) {
    const Bytes file = encodeSaveFile({"Anonymous|", scrambledText(500)});
    for (std::size_t length = 1; length < file.size(); ++length)
        EXPECT_EQ(decodeSaveFile(std::span(file).first(length)), std::nullopt) << "cut to " << length;
}

TEST(DecodeSaveFile, RejectsEveryDamagedByte) {
    // Deflate fills each byte from its lowest bit up, so only high bits of the last data byte can be unused
    // padding; the lowest bit of every byte counts.
    const Bytes good = encodeSaveFile({"Anonymous|", scrambledText(200)});
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes damaged = good;
        damaged[at] ^= 0x01;
        EXPECT_EQ(decodeSaveFile(damaged), std::nullopt) << "byte " << at << " of " << good.size();
    }
}

// ---- the file on disk ----

class SaveFileOnDisk : public ::testing::Test {
protected:
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "tq.sav";
    const std::filesystem::path setAside = folder / "tq.sav.bad";

    SavedTexts loaded() {
        const SaveFileRead file = readSaveFile(path);
        EXPECT_EQ(file.outcome, SaveFileRead::Outcome::Loaded) << file.message;
        EXPECT_EQ(file.message, "");
        return file.texts;
    }
};

TEST_F(SaveFileOnDisk, WrittenFileReadsBackAndLeavesNothingElse) {
    const SavedTexts texts{"Anonymous|\xF0\x9D\x84\x9E|", "Eve|1200|"};
    writeSaveFile(path, texts);
    EXPECT_EQ(loaded(), texts);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}

TEST_F(SaveFileOnDisk, WritingReplacesTheOldFile) {
    writeSaveFile(path, {"old|", "old"});
    writeSaveFile(path, {"new|", ""});
    EXPECT_EQ(loaded(), (SavedTexts{"new|", ""}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}

TEST_F(SaveFileOnDisk, MissingFileReadsAsNothingAndIsNotCreated) {
    const SaveFileRead file = readSaveFile(path);
    EXPECT_EQ(file.outcome, SaveFileRead::Outcome::Missing);
    EXPECT_EQ(file.message, "");
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(SaveFileOnDisk, ZeroLengthFileReadsAsEmptyTextsAndStays) {
    writeFile(path, "");
    EXPECT_EQ(loaded(), (SavedTexts{"", ""}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}

TEST_F(SaveFileOnDisk, DamagedFileIsSetAsideUnchangedAndThePlayerToldWhere) {
    Bytes file = encodeSaveFile({"Anonymous|", "Eve|1200|"});
    file.resize(file.size() - 5);
    const std::string damaged(file.begin(), file.end());
    writeFile(path, damaged);

    const SaveFileRead read = readSaveFile(path);
    EXPECT_EQ(read.outcome, SaveFileRead::Outcome::Damaged);
    EXPECT_NE(read.message.find(path.string()), std::string::npos) << read.message;
    EXPECT_NE(read.message.find(setAside.string()), std::string::npos) << read.message;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav.bad"});
    EXPECT_EQ(readFile(setAside), damaged);
}

TEST_F(SaveFileOnDisk, SettingAsideNeverReplacesAnEarlierSetAsideFile) {
    writeFile(setAside, "first");
    writeFile(folder / "tq.sav.3.bad", "third");
    for (const char* damaged : {"second", "fourth"}) {
        writeFile(path, damaged);
        EXPECT_EQ(readSaveFile(path).outcome, SaveFileRead::Outcome::Damaged);
    }
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"tq.sav.2.bad", "tq.sav.3.bad", "tq.sav.4.bad", "tq.sav.bad"}));
    EXPECT_EQ(readFile(setAside), "first");
    EXPECT_EQ(readFile(folder / "tq.sav.2.bad"), "second");
    EXPECT_EQ(readFile(folder / "tq.sav.3.bad"), "third");
    EXPECT_EQ(readFile(folder / "tq.sav.4.bad"), "fourth");
}

// A path through a file and a file without read permission are POSIX's ENOTDIR and mode bits; Windows reports
// the first as a missing folder, and a file's read-only attribute does not stop reading.
#ifndef _WIN32
TEST_F(SaveFileOnDisk, AFileThatCannotBeOpenedIsLeftAloneAndThePlayerToldWhy) {
    // A path through a regular file: open fails (ENOTDIR) as it does for a file without permission, which
    // binds no one when the tests run as root.
    writeFile(folder / "not-a-folder", "x");
    const std::filesystem::path through = folder / "not-a-folder" / "tq.sav";
    const SaveFileRead read = readSaveFile(through);
    EXPECT_EQ(read.outcome, SaveFileRead::Outcome::Unreadable);
    EXPECT_NE(read.message.find(through.string()), std::string::npos) << read.message;
    EXPECT_NE(read.message.find(std::strerror(ENOTDIR)), std::string::npos) << read.message;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"not-a-folder"});
}

TEST_F(SaveFileOnDisk, AFileWithoutReadPermissionIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    writeSaveFile(path, {"Ann|", ""});
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const SaveFileRead read = readSaveFile(path);
    EXPECT_EQ(read.outcome, SaveFileRead::Outcome::Unreadable);
    EXPECT_NE(read.message.find(std::strerror(EACCES)), std::string::npos) << read.message;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}
#endif

void expectNamesFileAndReason(const FileError& error, const std::filesystem::path& path, int errorNumber) {
    EXPECT_EQ(error.path(), path);
    const std::string message = error.what();
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(errorNumber)), std::string::npos) << message;
}

TEST_F(SaveFileOnDisk, WritingIntoAMissingFolderNamesTheFileAndTheReason) {
    const std::filesystem::path inMissingFolder = folder / "missing" / "tq.sav";
    try {
        writeSaveFile(inMissingFolder, {"a|", ""});
        FAIL() << "writing into a missing folder succeeded";
    } catch (const FileError& error) {
        expectNamesFileAndReason(error, inMissingFolder, ENOENT);
    }
}

// POSIX lets a test fail writes the way a full disk does, and take away a folder's write permission; Windows
// has neither in this form.
#ifndef _WIN32
// Lowers the largest file size this process may write, which fails writes the way a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ =
            std::signal(SIGXFSZ, SIG_IGN); // or the process would be killed instead of write failing
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

TEST_F(SaveFileOnDisk, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    writeSaveFile(path, {"old|", ""});
    const std::string old = readFile(path);
    try {
        const FileSizeLimit limit(old.size() + 16);
        writeSaveFile(path, {"new|", scrambledText(2000)});
        FAIL() << "writing beyond the file size limit succeeded";
    } catch (const FileError& error) {
        expectNamesFileAndReason(error, path, EFBIG);
    }
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}

TEST_F(SaveFileOnDisk, WritingIntoAReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    writeSaveFile(path, {"old|", ""});
    const std::string old = readFile(path);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    try {
        writeSaveFile(path, {"new|", ""});
        FAIL() << "writing into a read-only folder succeeded";
    } catch (const FileError& error) {
        expectNamesFileAndReason(error, path, EACCES);
    }
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
}
#endif

} // namespace
} // namespace tarvel::host
