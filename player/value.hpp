// SPDX-License-Identifier: GPL-3.0-or-later
// A movie variable's value: undefined, a number, a boolean or a text, with the loose conversions
// the movie's scripts rely on (missing data reads as empty text or 0).
#pragma once

#include <string>
#include <variant>

namespace player {

class Value {
public:
    Value() = default;
    Value(double number) : v_(number) {}
    Value(int number) : v_(static_cast<double>(number)) {}
    Value(bool flag) : v_(flag) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}

    bool isUndefined() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Text reads as its decimal number, or 0 when it is not one; undefined reads as 0.
    double toNumber() const;
    // Whole numbers print without a fraction ("10", not "10.0"); undefined prints as "".
    std::string toString() const;
    bool toBool() const;

    bool operator==(const Value& other) const = default;

    // The text form of a number as the movie shows it.
    static std::string formatNumber(double number);

private:
    std::variant<std::monostate, double, bool, std::string> v_;
};

} // namespace player
