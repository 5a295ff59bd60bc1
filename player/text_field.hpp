// SPDX-License-Identifier: GPL-3.0-or-later
// A text field bound to a variable of the clip it stands in. A dynamic field only shows the
// variable; an input field is one line that the user edits with the keyboard.
#pragma once

#include "player/display_object.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace player {

struct TextStyle {
    std::string font = "Arial";
    double size = 12;         // pixel height of the font
    std::uint32_t colour = 0; // 0xRRGGBB
    bool bold = false;
    enum class Align { Left, Centre, Right } align = Align::Left;
    // A text wider than the box is drawn smaller, so that all of it shows.
    bool shrinkToFit = false;
};

class TextField : public DisplayObject {
public:
    enum class Type { Dynamic, Input };

    TextField(Type type, Rect box);

    Type type() const { return type_; }
    const Rect& box() const { return box_; }
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);

    // The variable of the parent clip that the field shows and edits; empty: the field's own text.
    void bindTo(std::string variable) { variable_ = std::move(variable); }
    const std::string& boundVariable() const { return variable_; }
    // UTF-8.
    std::string text() const;
    void setText(std::string_view text);

    // 0 means no limit; counted in characters.
    void setMaxChars(int max) { maxChars_ = max; }
    int maxChars() const { return maxChars_; }
    // The only characters that may be typed (UTF-8); empty allows any.
    void setRestrict(std::string_view allowed);
    // Told of what typing could not put in (characters not allowed, or beyond the limit), so that the
    // movie can say so rather than drop them silently.
    std::function<void(TextField&, std::u32string_view dropped)> onDropped;

    bool hasFocus() const;
    // Caret and selection as character positions; the selection runs between anchor and caret.
    int caret() const { return caret_; }
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    void setSelection(int anchor, int caret);
    void selectAll();

    // Editing, as the stage hands it on to the focused field. Return whether the key was used.
    bool keyDown(int key);
    void typeText(std::string_view utf8);

    Rect contentBounds() const override { return box_; }
    Rect drawnBounds() const override { return visible() ? box_ : Rect{}; }

private:
    friend class Stage;
    void replaceSelection(const std::u32string& insert);
    std::u32string characters() const;
    void store(const std::u32string& text);

    Type type_;
    Rect box_;
    TextStyle style_;
    std::string variable_;
    std::string ownText_;
    int maxChars_ = 0;
    std::u32string allowed_;
    int caret_ = 0;
    int anchor_ = 0;
    // What the field showed when the stage last handed its changes to the renderer.
    std::string drawnLook_;
};

// UTF-8 <-> code points, shared by the fields and whoever stores their texts.
std::u32string utf8ToCodePoints(std::string_view utf8);
std::string codePointsToUtf8(std::u32string_view text);

} // namespace player
