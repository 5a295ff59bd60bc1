// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/message_lines.hpp"

namespace tarvel::host {

// Walks the text one line at a time, split at '\n', and each line word by word, split at single
// spaces. Empty words are skipped, so runs of spaces and leading or trailing spaces vanish, and
// each kept word is joined to the one before by one space or by a break.
std::string wrapMessage(std::string_view text, std::size_t width) {
    constexpr auto npos = std::string_view::npos;
    std::string wrapped;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(lineStart, lineEnd == npos ? npos : lineEnd - lineStart);
        std::size_t length = 0;
        for (std::size_t wordStart = 0; wordStart <= line.size();) {
            std::size_t wordEnd = line.find(' ', wordStart);
            if (wordEnd == npos) wordEnd = line.size();
            const std::string_view word = line.substr(wordStart, wordEnd - wordStart);
            if (!word.empty()) {
                // A break comes only before a word that would overflow a line already holding
                // something; a word on an empty line is written whatever its size. With width 10,
                // "aaaa bbbb" fills 9, and "cc" would make 9 + 1 + 2 = 12, so "cc" starts a new
                // line.
                if (length > 0 && length + 1 + word.size() > width) {
                    wrapped += '\n';
                    length = 0;
                } else if (length > 0) {
                    wrapped += ' ';
                    ++length;
                }
                wrapped += word;
                length += word.size();
            }
            wordStart = wordEnd + 1;
        }
        // A trailing '\n' leaves an empty last line here, so the break is kept.
        if (lineEnd == npos) return wrapped;
        wrapped += '\n';
        lineStart = lineEnd + 1;
    }
}

} // namespace tarvel::host
