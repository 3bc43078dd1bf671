#pragma once
// Number texts built on the digits: a rounded number is printed once with
// std::to_chars into a small buffer, and rounding up, truncation and half to
// even work on those digits instead of printing, reading back and printing
// again. Numbers are read with std::from_chars after the strict reader's
// grammar has been checked on the text.
#include <string>
#include <string_view>

#include "wincore/cstring.h"

namespace tqstyles {

// ASCII digits of one number: an optional "-", the integer digits, and "."
// with the decimals when there are any (or "inf"/"nan" as printed).
class NumberText {
public:
    static constexpr int kCapacity = 400;

    const char* data() const { return m_text; }
    char* data() { return m_text; }
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view view() const { return {m_text, static_cast<std::size_t>(m_size)}; }
    char operator[](int i) const { return m_text[i]; }
    int find(char c) const;
    void resize(int size) { m_size = size; }
    void clear() { m_size = 0; }
    void append(std::string_view text);
    // Inserts a "1" before the first digit (after a leading "-").
    void prependOne();
    // Inserts fill characters after a leading "-" until the integer digits
    // reach the width; nothing is cut.
    void fillWidth(int width, char fill);

    // The text as a CString; the integer digits filled to `width` after a
    // leading "-" when width is above 0.
    CString toCString(int width = 0, wchar_t fill = L'0') const;

private:
    char m_text[kCapacity];
    int m_size = 0;
};

// A text being copied with changes, on the stack when it is short.
class WideScratch {
public:
    explicit WideScratch(std::size_t capacity) {
        if (capacity > kInline) m_heap.reserve(capacity);
    }
    void push(wchar_t c) {
        if (m_size < kInline && m_heap.empty())
            m_inline[m_size] = c;
        else {
            if (m_heap.empty()) m_heap.assign(m_inline, m_size);
            m_heap += c;
        }
        ++m_size;
    }
    std::wstring_view view() const {
        return m_heap.empty() ? std::wstring_view(m_inline, m_size) : std::wstring_view(m_heap);
    }

private:
    static constexpr std::size_t kInline = 96;
    wchar_t m_inline[kInline];
    std::size_t m_size = 0;
    std::wstring m_heap;
};

// tqstDoubleToString without the unset test: the value rounded half away
// from zero to `precision` decimals, a remainder within 1e-10 (a tenth of
// the step from ten decimals on) short of half a step counting as half.
void roundedText(double value, int precision, NumberText& out);

// The digits of a non-negative number by rounding code (nearest, up,
// truncate, half to even judged on the next decimal); false and no digits
// for any other code.
bool roundedDigits(double x, int precision, int rounding, NumberText& out);

// tqutRoundDouble: half away from zero, a remainder within 1e-10 short of
// half a step counting as half; the same number, without its power and loop.
double roundOnce(double value, int precision);

// A number rounded by rounding code on its magnitude, as roundedDigits
// writes it, and read back with its sign; false and 0 for a rounding code
// outside the table.
bool roundedNumber(double x, int precision, int rounding, double& out);

// A non-negative station or split coordinate in whole groups and the rest
// within the last one. The number is rounded as a whole before it is split,
// so that no rest shows as a whole group: 1299.996 by 100 at two decimals
// is 13 and 0, never 12 and 100.00. A rest that would still show as its
// group (0.3 by 0.1 is 2.999... groups in binary) is carried into the
// groups. False for a rounding code outside the table: the number is then
// split as it stands.
bool splitRounded(double x, double group, int precision, int rounding, double& groups,
                  double& rest);

// Raises the last digit of a text by one, carrying to the left.
void raiseLastDigit(NumberText& text);

// The whole number of a double printed without decimals ("%.0f").
void wholeText(double value, NumberText& out);
// A 32-bit integer in decimal.
void integerText(int value, NumberText& out);

// The strict number reader (tqutStringToDouble): blanks around, a sign, digits
// with one ".", an exponent after e, E, d or D; nothing else. Exact reading.
bool readNumber(std::wstring_view text, double& value);
bool readNumber(std::string_view text, double& value);
// The lenient integer reader (tqutStrToInt): signs and digits only, a sign
// only in front; out-of-range numbers saturate as the run-time's reading does.
bool readInteger(std::wstring_view text, int& value);

}  // namespace tqstyles
