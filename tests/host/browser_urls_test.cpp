// SPDX-License-Identifier: GPL-3.0-or-later
// Web addresses handed to the browser opener: as one argument, never through a shell, web addresses only.
#include "host/browser_urls.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tarvel::host {
namespace {

using testing::TemporaryFolder;

class BrowserOpener : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::vector<std::string> reports;

    // An opener that writes the number of its arguments and each argument on a line of its own.
    std::string recordingOpener() {
        const auto script = folder / "open-recorder";
        // printf's format repeats for each argument, so the first line is $# and then one line per
        // argument; writing to opened.part and renaming it to opened means recorded() never reads
        // a half-written file.
        testing::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                       (folder / "opened.part").string() + "'\nmv '" +
                                       (folder / "opened.part").string() + "' '" +
                                       (folder / "opened").string() + "'\n");
        ::chmod(script.c_str(), 0755);
        return script.string();
    }

    // What the opener recorded, once it has run; empty if it never ran.
    std::string recorded(std::chrono::milliseconds patience = std::chrono::seconds(5)) {
        auto deadline = std::chrono::steady_clock::now() + patience;
        // Polls every 10 ms until the file appears or the patience runs out, so a test that
        // expects no opening always waits its whole patience.
        while (!std::filesystem::exists(folder / "opened") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testing::readFile(folder / "opened");
    }
};

TEST_F(BrowserOpener, HandsTheAddressOverAsOneArgumentUntouched) {
    BrowserUrls urls([this](const std::string& m) { reports.push_back(m); }, recordingOpener());
    // The address carries a semicolon, $(), backticks, both kinds of quote and a double space; any
    // shell between the opener and the address would split it or run the command in it.
    const std::string address = "http://example.org/games.html?r=tq&c=b;touch x $(id) `id` 'q' \"d\"  two";
    urls.open(address, "_top");
    // The leading "1" shows exactly one argument arrived.
    EXPECT_EQ(recorded(), "1\n" + address + "\n");
    EXPECT_TRUE(reports.empty());
    // No file x may appear in the folder, so the embedded touch never ran.
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(BrowserOpener, OpensWebAddressesOnly) {
    BrowserUrls urls([this](const std::string& m) { reports.push_back(m); }, recordingOpener());
    // Other schemes, an option-like word, an empty text and an http address with nothing after it
    // are all turned away before any opener starts.
    for (const char* other :
         {"file:///etc/passwd", "javascript:alert(1)", "-h", "", "http://", "mailto:a@b.c"})
        urls.open(other, "_top");
    // A short patience is enough here, since an empty result means the opener never ran.
    EXPECT_EQ(recorded(std::chrono::milliseconds(300)), "");
    // The scheme is matched regardless of case, and the target does not matter.
    urls.open("HTTPS://example.org/", "_blank");
    EXPECT_EQ(recorded(), "1\nHTTPS://example.org/\n");
    EXPECT_TRUE(reports.empty());
}

TEST_F(BrowserOpener, ReportsAnOpenerThatCannotBeStarted) {
    BrowserUrls urls([this](const std::string& m) { reports.push_back(m); },
                     (folder / "no-such-opener").string());
    urls.open("http://example.org/games.html", "_top");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("http://example.org/games.html"), std::string::npos) << reports[0];
    // The report names both the address and the system's error text for the missing opener.
    EXPECT_NE(reports[0].find("No such file"), std::string::npos) << reports[0];
}

} // namespace
} // namespace tarvel::host
