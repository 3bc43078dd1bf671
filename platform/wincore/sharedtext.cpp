/*
 * Keeps immutable wide text in one heap block, a reference count followed by the characters, and
 * lets copies point at the same block. Fixed and empty texts have no count, so m_counted decides
 * whether copying and releasing touch a header at all. Copying adds a reference, moving hands it
 * over, and the last release frees the block.
 */
#include "wincore/sharedtext.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace wc {

namespace {
// The largest size whose characters and zero still count in 32 bits.
constexpr std::size_t kLargestText = std::numeric_limits<std::uint32_t>::max() - 1;
}  // namespace

SharedText::SharedText(const Fixed& fixed) noexcept
    : m_text(fixed.m_size ? fixed.m_text : nullptr), m_size(fixed.m_size) {}

SharedText::SharedText(std::wstring_view text) {
    if (text.empty()) return;
    if (text.size() > kLargestText) throw std::length_error("wc::SharedText: text too long");
    static_assert(sizeof(Counted) % alignof(wchar_t) == 0 && alignof(Counted) <= alignof(wchar_t),
                  "the characters follow the count directly");
    // One allocation holds the count, the characters and the final zero: with 4-byte counts and
    // characters, "abc" takes 4 + 4 * 4 = 20 bytes.
    void* room = ::operator new(sizeof(Counted) + (text.size() + 1) * sizeof(wchar_t));
    auto* header = new (room) Counted{1};
    auto* characters = reinterpret_cast<wchar_t*>(header + 1);
    std::memcpy(characters, text.data(), text.size() * sizeof(wchar_t));
    characters[text.size()] = L'\0';
    m_text = characters;
    m_size = static_cast<std::uint32_t>(text.size());
    m_counted = true;
}

SharedText::SharedText(const wchar_t* text)
    : SharedText(text ? std::wstring_view(text) : std::wstring_view()) {}

SharedText::SharedText(const SharedText& other) noexcept
    : m_text(other.m_text), m_size(other.m_size), m_counted(other.m_counted) {
    // Relaxed order is enough, since the source's own reference keeps the block alive during the
    // increment.
    if (m_counted) counted()->references.fetch_add(1, std::memory_order_relaxed);
}

// The source is left empty and uncounted, so its destructor does not drop the reference that moved
// here.
SharedText::SharedText(SharedText&& other) noexcept
    : m_text(std::exchange(other.m_text, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_counted(std::exchange(other.m_counted, false)) {}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (m_text == other.m_text) return *this;  // the same characters, itself included
    if (other.m_counted) other.counted()->references.fetch_add(1, std::memory_order_relaxed);
    release();
    m_text = other.m_text;
    m_size = other.m_size;
    m_counted = other.m_counted;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        release();
        m_text = std::exchange(other.m_text, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_counted = std::exchange(other.m_counted, false);
    }
    return *this;
}

SharedText::~SharedText() {
    release();
}

SharedText::Counted* SharedText::counted() const noexcept {
    // Steps back from the characters to the header before them; valid only while m_counted is
    // true.
    return reinterpret_cast<Counted*>(const_cast<wchar_t*>(m_text)) - 1;
}

void SharedText::release() noexcept {
    if (!m_counted) return;
    Counted* header = counted();
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes the other holders' earlier use of the block happen before it is
    // freed.
    if (header->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        header->~Counted();
        ::operator delete(header);
    }
    m_text = nullptr;
    m_size = 0;
    m_counted = false;
}

}  // namespace wc
