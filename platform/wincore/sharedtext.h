#pragma once
// An immutable wide text that copies share, for fields that a great many
// records hold with the same value (a style name, a description): a copy
// takes a reference, not the characters, and a text fixed at build time
// (`SharedText::Fixed`) is held without any allocation at all. Changing a
// holder's text gives it a text of its own; no other holder sees it.
// References are counted atomically: holders on different threads may share
// one text.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wc {

class SharedText {
public:
    // A text kept for the program's life (a static object), shared without
    // counting. The characters must outlive it and end with a zero.
    class Fixed {
    public:
        constexpr explicit Fixed(const wchar_t* text)
            : m_text(text),
              m_size(static_cast<std::uint32_t>(std::char_traits<wchar_t>::length(text))) {}

    private:
        friend class SharedText;
        const wchar_t* m_text;
        std::uint32_t m_size;
    };

    SharedText() noexcept = default;          // empty
    SharedText(const Fixed& fixed) noexcept;  // NOLINT: a fixed text is a text
    // Takes a copy of the characters (none for an empty text); embedded
    // zeros are kept. Throws std::length_error beyond 2^32 - 2 characters.
    explicit SharedText(std::wstring_view text);
    // Up to the first zero; null is empty.
    explicit SharedText(const wchar_t* text);
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept;
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText();

    // Always ends with a zero.
    const wchar_t* c_str() const noexcept { return m_text ? m_text : L""; }
    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    std::wstring_view view() const noexcept { return {c_str(), m_size}; }
    // True when both hold the very same characters (a copy, or one fixed text).
    bool sharesWith(const SharedText& other) const noexcept { return m_text == other.m_text; }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        return a.m_text == b.m_text || a.view() == b.view();
    }
    friend bool operator==(const SharedText& a, std::wstring_view b) noexcept {
        return a.view() == b;
    }

private:
    // A text of its own: the count, then the characters and their zero.
    struct Counted {
        std::atomic<std::uint32_t> references;
    };
    void release() noexcept;
    Counted* counted() const noexcept;

    const wchar_t* m_text = nullptr;  // null: empty
    std::uint32_t m_size = 0;
    bool m_counted = false;  // the characters follow a Counted header
};

}  // namespace wc
