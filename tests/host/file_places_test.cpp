// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings and save files go: beside the program when its folder can be written, otherwise in
// the user's XDG folders, created for the user alone. The system is a table of answers here.
#include "host/file_places.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarvel::host {
namespace {

using testing::TemporaryFolder;

// FakeSystem answers the three SystemQueries from its own fields, so each test sets the
// environment, the password-file home and the program folder's writability directly. It also
// records the folder that chooseFilePlaces asked about.
struct FakeSystem {
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> passwordHome;
    bool programFolderWritable = false;
    std::filesystem::path askedAbout;

    explicit FakeSystem(std::map<std::string, std::string> variables = {},
                        std::optional<std::filesystem::path> home = std::nullopt, bool writable = false)
        : environment(std::move(variables)), passwordHome(std::move(home)), programFolderWritable(writable) {}

    // Each lambda captures `this`, so the returned queries must not outlive this FakeSystem, and
    // they see any field changed after the call. A missing variable gives nullopt, while a
    // variable set to "" gives an empty string; the empty-value cases below depend on that
    // difference.
    SystemQueries queries() {
        SystemQueries system;
        system.environment = [this](const std::string& name) -> std::optional<std::string> {
            auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        };
        system.passwordHome = [this] { return passwordHome; };
        // The last folder probed is kept here so a test can check that the program folder itself
        // was the one asked about.
        system.canWrite = [this](const std::filesystem::path& folder) {
            askedAbout = folder;
            return programFolderWritable;
        };
        return system;
    }
};

// The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. For example, a directory with mode 040755 gives 0755. A failed stat is recorded as a
// non-fatal failure, and the zeroed status then gives 0.
unsigned permissionsOf(const std::filesystem::path& folder) {
    struct stat status {};
    EXPECT_EQ(::stat(folder.c_str(), &status), 0) << folder;
    return status.st_mode & 07777;
}

TEST(FilePlaces, AWritableProgramFolderKeepsBothFilesBesideTheProgram) {
    TemporaryFolder home;
    FakeSystem system({{"HOME", home.path()}, {"XDG_CONFIG_HOME", home / "config"}}, std::nullopt, true);
    EXPECT_EQ(chooseFilePlaces("/opt/games/tarvel", system.queries()), FilePlaces("/opt/games/tarvel"));
    EXPECT_EQ(system.askedAbout, "/opt/games/tarvel");
    EXPECT_TRUE(home.names().empty()) << "a portable copy made folders in the home folder";
}

TEST(FilePlaces, AnInstalledProgramUsesTheXdgFoldersOrTheirDefaultsUnderHome) {
    TemporaryFolder home;
    const std::string h = home.path().string();
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::filesystem::path settings;
        std::filesystem::path save;
    };
    const Case cases[] = {
        {"both variables set",
         {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/c"}, {"XDG_DATA_HOME", h + "/d"}},
         h + "/c/tarvel",
         h + "/d/tarvel"},
        {"neither set", {{"HOME", h}}, h + "/.config/tarvel", h + "/.local/share/tarvel"},
        {"one set", {{"HOME", h}, {"XDG_DATA_HOME", h + "/d"}}, h + "/.config/tarvel", h + "/d/tarvel"},
        // The base directory rules ignore empty values and relative paths.
        {"empty and relative values",
         {{"HOME", h}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "relative/data"}},
         h + "/.config/tarvel",
         h + "/.local/share/tarvel"},
    };
    // Every case shares one home folder, so later cases also meet folders made by earlier ones.
    // For example, "one set" finds .config/tarvel already made by "neither set" and d/tarvel made
    // by "both variables set".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem system(c.environment);
        EXPECT_EQ(chooseFilePlaces("/usr/bin", system.queries()), FilePlaces(c.settings, c.save));
        // Both places must exist after the call, not merely be named.
        EXPECT_TRUE(std::filesystem::is_directory(c.settings));
        EXPECT_TRUE(std::filesystem::is_directory(c.save));
    }
}

TEST(FilePlaces, WithoutHomeTheUsersEntryInThePasswordFileGivesTheHomeFolder) {
    TemporaryFolder home;
    // HOME set to "" counts as unset here, so the home folder comes from passwordHome instead.
    FakeSystem system({{"HOME", ""}}, home.path());
    EXPECT_EQ(chooseFilePlaces("/usr/bin", system.queries()),
              FilePlaces(home / ".config/tarvel", home / ".local/share/tarvel"));

    // With the XDG variables set, no home folder is needed at all.
    FakeSystem noHome({{"XDG_CONFIG_HOME", home / "c"}, {"XDG_DATA_HOME", home / "d"}});
    EXPECT_EQ(chooseFilePlaces("/usr/bin", noHome.queries()),
              FilePlaces(home / "c/tarvel", home / "d/tarvel"));

    // A default FakeSystem has no variables, no password home and an unwritable program folder.
    // With nowhere left to choose, the call must throw a runtime_error whose text names the home
    // folder; ADD_FAILURE marks a call that returns instead.
    FakeSystem nowhere;
    try {
        chooseFilePlaces("/usr/bin", nowhere.queries());
        ADD_FAILURE() << "no error without a home folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("home folder"), std::string::npos) << error.what();
    }
}

TEST(FilePlaces, MissingFoldersAreCreatedForTheUserAloneAndExistingOnesLeftAsTheyAre) {
    TemporaryFolder home;
    std::filesystem::create_directory(home / "shared");
    std::filesystem::permissions(home / "shared", std::filesystem::perms(0755));
    FakeSystem system({{"XDG_CONFIG_HOME", home / "shared"}, {"XDG_DATA_HOME", home / "new/data"}});
    const FilePlaces places = chooseFilePlaces("/usr/bin", system.queries());
    EXPECT_EQ(permissionsOf(home / "shared"), 0755u);
    EXPECT_EQ(permissionsOf(places.settingsFolder), 0700u);
    // The intermediate folder "new" is made with 0700 too, not only the last folder on the path.
    EXPECT_EQ(permissionsOf(home / "new"), 0700u);
    EXPECT_EQ(permissionsOf(home / "new/data"), 0700u);
    EXPECT_EQ(permissionsOf(places.saveFolder), 0700u);

    // A folder that cannot be made is no error here: the first write names the file that failed.
    testing::writeFile(home / "file", "in the way");
    // Both variables name a regular file, so no tarvel folder can be made beneath it. The call
    // still returns those paths rather than throwing.
    FakeSystem blocked({{"XDG_CONFIG_HOME", home / "file"}, {"XDG_DATA_HOME", home / "file"}});
    EXPECT_EQ(chooseFilePlaces("/usr/bin", blocked.queries()),
              FilePlaces(home / "file/tarvel", home / "file/tarvel"));
}

TEST(FilePlaces, ThisSystemAnswersFromTheRealEnvironmentAndFolders) {
    TemporaryFolder folder;
    const SystemQueries system = thisSystem();
    // These checks run against the real system: an existing temporary folder is writable, while a
    // path that does not exist is not. They also assume PATH is set and not empty wherever the
    // test runs.
    EXPECT_TRUE(system.canWrite(folder.path()));
    EXPECT_FALSE(system.canWrite(folder / "missing"));
    EXPECT_FALSE(system.environment("TARVEL_NO_SUCH_VARIABLE_IS_SET").has_value());
    ASSERT_TRUE(system.environment("PATH").has_value());
    EXPECT_FALSE(system.environment("PATH")->empty());
}

} // namespace
} // namespace tarvel::host
