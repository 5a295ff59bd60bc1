// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a whole file keeps what its owner chose for it: the permissions of the file replaced, and a
// symbolic link stays a link whose target gets the new bytes, replaced in the target's own folder.
#include "host/whole_file.hpp"
#include "host/write_target.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tarvel::host {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// The span borrows the text's bytes without copying, so it is valid only while the text lives.
// Every caller here passes a string literal.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Masking with 07777 drops the file-type bits, so only permission bits, including setuid, setgid
// and sticky, are compared. A failed stat is recorded as a test failure and yields the zeroed
// mode.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(ReplacingAFile, KeepsThePermissionsOfTheFileItReplaces) {
    // A mode of 0604 cannot come from a umask, so it shows the mode is taken from the old file. A
    // mode of 0400 shows that a file its owner cannot write is still replaced and stays read-only.
    for (const unsigned mode : {0600u, 0640u, 0604u, 0400u}) {
        SCOPED_TRACE(mode);
        TemporaryFolder folder;
        writeFile(folder / "tq.sav", "old");
        ASSERT_EQ(::chmod((folder / "tq.sav").c_str(), mode), 0);
        replaceFileAtomically(folder / "tq.sav", bytesOf("new"));
        EXPECT_EQ(readFile(folder / "tq.sav"), "new");
        EXPECT_EQ(modeOf(folder / "tq.sav"), mode);
    }
}

TEST(ReplacingAFile, ANewFileTakesTheUsualPermissions) {
    TemporaryFolder folder;
    // With umask 022 a newly created file gets 0666 & ~022 = 0644. The old mask is restored at
    // once so the process-wide setting does not leak into other tests.
    const mode_t mask = ::umask(022);
    replaceFileAtomically(folder / "tq.ini", bytesOf("new"));
    ::umask(mask);
    EXPECT_EQ(modeOf(folder / "tq.ini"), 0644u);
}

// Each case builds its own link layout and returns the path that writeTargetOf must resolve to,
// which is also where the new bytes must land.
struct LinkCase {
    const char* name;
    // Makes "tq.ini" in `home` a link, to a file in `elsewhere` or further; returns the file written.
    std::function<std::filesystem::path(const TemporaryFolder& home, const TemporaryFolder& elsewhere)> make;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkedFile : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkedFile, IsWrittenThroughAndStaysALink) {
    TemporaryFolder home;
    TemporaryFolder elsewhere;
    const std::filesystem::path target = GetParam().make(home, elsewhere);
    const std::filesystem::path link = home / "tq.ini";
    // The path is resolved before the write, so the check also covers a target that does not exist
    // yet.
    EXPECT_EQ(writeTargetOf(link), target);
    replaceFileAtomically(link, bytesOf("[SYSTEM]\nWIDTH=800\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "[SYSTEM]\nWIDTH=800\n");
    EXPECT_EQ(readFile(link), "[SYSTEM]\nWIDTH=800\n");
    // Nothing was left beside the link or the target.
    for (const TemporaryFolder* folder : {&home, &elsewhere})
        for (const std::string& name : folder->names())
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The cases cover an absolute target, a relative target, a chain of links followed to its end, and
// a dangling link whose target the write creates.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFile,
    ::testing::Values(LinkCase{"Absolute",
                               [](const TemporaryFolder& home, const TemporaryFolder& elsewhere) {
                                   writeFile(elsewhere / "mine.ini", "old");
                                   std::filesystem::create_symlink(elsewhere / "mine.ini", home / "tq.ini");
                                   return elsewhere / "mine.ini";
                               }},
                      LinkCase{"RelativeToItsFolder",
                               [](const TemporaryFolder& home, const TemporaryFolder&) {
                                   std::filesystem::create_directory(home / "keep");
                                   writeFile(home / "keep" / "mine.ini", "old");
                                   // The relative text "keep/mine.ini" is resolved against the
                                   // link's own folder, home, and not against the process's
                                   // working directory.
                                   std::filesystem::create_symlink("keep/mine.ini", home / "tq.ini");
                                   return home / "keep/mine.ini";
                               }},
                      LinkCase{"AChainOfTwo",
                               [](const TemporaryFolder& home, const TemporaryFolder& elsewhere) {
                                   writeFile(elsewhere / "mine.ini", "old");
                                   std::filesystem::create_symlink(elsewhere / "mine.ini",
                                                                   elsewhere / "middle.ini");
                                   std::filesystem::create_symlink(elsewhere / "middle.ini", home / "tq.ini");
                                   return elsewhere / "mine.ini";
                               }},
                      LinkCase{"ToAFileNotMadeYet",
                               [](const TemporaryFolder& home, const TemporaryFolder& elsewhere) {
                                   std::filesystem::create_symlink(elsewhere / "mine.ini", home / "tq.ini");
                                   return elsewhere / "mine.ini";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two links pointing at each other have no final target, so writeTargetOf returns the link itself.
// Replacing it then turns a into a regular file holding the new bytes.
TEST(ReplacingAFile, ALinkThatLoopsIsReplacedItself) {
    TemporaryFolder folder;
    std::filesystem::create_symlink(folder / "b", folder / "a");
    std::filesystem::create_symlink(folder / "a", folder / "b");
    EXPECT_EQ(writeTargetOf(folder / "a"), folder / "a");
    replaceFileAtomically(folder / "a", bytesOf("new"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "a"));
    EXPECT_EQ(readFile(folder / "a"), "new");
}

TEST(ReplacingAFile, TheTargetKeepsItsPermissionsThroughALink) {
    TemporaryFolder folder;
    writeFile(folder / "real.sav", "old");
    ASSERT_EQ(::chmod((folder / "real.sav").c_str(), 0600), 0);
    // The link's target is relative, so the target's 0600 mode must survive being reached through
    // a relative name.
    std::filesystem::create_symlink("real.sav", folder / "tq.sav");
    replaceFileAtomically(folder / "tq.sav", bytesOf("new"));
    EXPECT_EQ(modeOf(folder / "real.sav"), 0600u);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "tq.sav"));
}

} // namespace
} // namespace tarvel::host
