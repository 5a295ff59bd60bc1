// SPDX-License-Identifier: GPL-3.0-or-later
// Error messages broken into lines that fit a message box.
#include "host/message_lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvel::host {
namespace {

TEST(MessageLines, BreaksAtSpacesKeepingEveryWordAndLineBreak) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string wrapped;
    };
    for (const Case& c : {
             Case{"", 10, ""},
             Case{"short", 10, "short"},
             Case{"one two three four", 9, "one two\nthree\nfour"},
             Case{"exactly ten", 11, "exactly ten"},
             // A path longer than a line keeps its own line whole.
             Case{"cannot write \"/a/very/long/path/tq.sav\": No space", 12,
                  "cannot write\n\"/a/very/long/path/tq.sav\":\nNo space"},
             Case{"first line\nsecond line", 40, "first line\nsecond line"},
             Case{"a b\n\nc", 40, "a b\n\nc"},
         })
        EXPECT_EQ(wrapMessage(c.text, c.width), c.wrapped) << c.text;
}

} // namespace
} // namespace tarvel::host
