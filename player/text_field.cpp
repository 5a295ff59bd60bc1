// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/text_field.hpp"

#include "player/clip.hpp"
#include "player/stage.hpp"

namespace player {

std::u32string utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte tell how many continuation bytes follow: 110xxxxx gives
        // 1, 1110xxxx gives 2, 11110xxx gives 3. A lone continuation byte or any other lead gives
        // -1.
        int extra = lead < 0x80         ? 0
                    : (lead >> 5) == 6  ? 1
                    : (lead >> 4) == 14 ? 2
                    : (lead >> 3) == 30 ? 3
                                        : -1;
        // A one-byte character always passes. A longer one fails when its bytes run past the end:
        // a lone 0xC3 at the end has i + 1 >= 1 and becomes U+FFFD.
        if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD); // a stray byte stands for itself as the replacement character
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so the byte that broke the sequence is read again as
            // the start of the next character.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Each code point takes 1 to 4 bytes by its range; U+20AC becomes E2 82 AC.
std::string codePointsToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

TextField::TextField(Type type, Rect box) : DisplayObject(Kind::TextField), type_(type), box_(box) {}

void TextField::setStyle(TextStyle style) {
    style_ = std::move(style);
    changed();
}

// A field bound to a variable shows that variable of its parent clip. Without a parent it falls
// back to its own text.
std::string TextField::text() const {
    if (!variable_.empty())
        if (Clip* owner = parent()) return owner->getVariable(variable_).toString();
    return ownText_;
}

void TextField::setText(std::string_view text) {
    if (!variable_.empty()) {
        if (Clip* owner = parent()) owner->setVariable(variable_, Value(std::string(text)));
    } else {
        ownText_ = std::string(text);
    }
    // Caret and anchor are cut to the new length in code points, so they never point past the end.
    int length = static_cast<int>(characters().size());
    caret_ = std::min(caret_, length);
    anchor_ = std::min(anchor_, length);
    changed();
}

void TextField::setRestrict(std::string_view allowed) {
    // An empty list allows every character.
    allowed_ = utf8ToCodePoints(allowed);
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s && s->focus() == this;
}

void TextField::setSelection(int anchor, int caret) {
    int length = static_cast<int>(characters().size());
    anchor_ = std::clamp(anchor, 0, length);
    caret_ = std::clamp(caret, 0, length);
    changed();
}

void TextField::selectAll() {
    setSelection(0, static_cast<int>(characters().size()));
}

std::u32string TextField::characters() const {
    return utf8ToCodePoints(text());
}

void TextField::store(const std::u32string& text) {
    setText(codePointsToUtf8(text));
}

void TextField::replaceSelection(const std::u32string& insert) {
    std::u32string text = characters();
    int length = static_cast<int>(text.size());
    // Removes the selection first; the insertion goes where it began.
    int from = std::clamp(selectionStart(), 0, length), to = std::clamp(selectionEnd(), 0, length);
    text.erase(from, to - from);
    std::u32string accepted, dropped;
    for (char32_t c : insert) {
        // Control characters vanish silently and are never reported as dropped.
        if (c < 0x20 || c == 0x7F) continue; // one line: no control characters
        if ((!allowed_.empty() && allowed_.find(c) == std::u32string::npos) ||
            (maxChars_ > 0 && static_cast<int>(text.size() + accepted.size()) >= maxChars_)) {
            dropped.push_back(c);
            continue;
        }
        accepted.push_back(c);
    }
    text.insert(from, accepted);
    caret_ = anchor_ = from + static_cast<int>(accepted.size());
    store(text);
    // The text is stored before onDropped runs, so the callback sees the updated field.
    if (!dropped.empty() && onDropped) onDropped(*this, dropped);
}

void TextField::typeText(std::string_view utf8) {
    // Nothing typed changes nothing; a selection goes only when something replaces it.
    if (type_ != Type::Input || utf8.empty()) return;
    replaceSelection(utf8ToCodePoints(utf8));
}

bool TextField::keyDown(int key) {
    if (type_ != Type::Input) return false;
    const int length = static_cast<int>(characters().size());
    const bool hasSelection = selectionStart() != selectionEnd();
    switch (key) {
    case keys::Backspace:
        // With nothing selected, the anchor is widened by one character so replaceSelection
        // deletes exactly it; at the start of the text nothing is removed.
        if (!hasSelection && caret_ > 0) anchor_ = caret_ - 1;
        replaceSelection({});
        return true;
    case keys::Delete:
        if (!hasSelection && caret_ < length) anchor_ = caret_ + 1;
        replaceSelection({});
        return true;
    case keys::Left:
        // With a selection, Left and Right collapse it to its near edge rather than moving the
        // caret.
        caret_ = anchor_ = hasSelection ? selectionStart() : std::max(0, caret_ - 1);
        break;
    case keys::Right:
        caret_ = anchor_ = hasSelection ? selectionEnd() : std::min(length, caret_ + 1);
        break;
    case keys::Home:
        caret_ = anchor_ = 0;
        break;
    case keys::End:
        caret_ = anchor_ = length;
        break;
    default:
        // Keys the field does not handle return false and change nothing.
        return false;
    }
    changed();
    return true;
}

} // namespace player
