#pragma once
// Conversions at every byte boundary. In memory text is wide (UTF-32);
// files and archives carry UTF-8, UTF-16LE or the "ANSI" code page 1251,
// converted through ICU so that nothing depends on installed locales.
#include <string>
#include <string_view>

namespace wc {

enum class TextEncoding { Cp1251, Utf8, Utf16le };

// UTF-8. Malformed sequences decode as U+FFFD; lone surrogates encode as U+FFFD.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view bytes);
// The same decoding into `out`, reusing its buffer.
void assignFromUtf8(std::wstring& out, std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// Code page 1251. Characters without a code in the page become '?', as
// Windows' default conversion does.
std::string toCp1251(std::wstring_view text);
std::wstring fromCp1251(std::string_view bytes);

// UTF-16 code units (surrogate pairs for characters above U+FFFF).
std::u16string toUtf16(std::wstring_view text);
std::wstring fromUtf16(std::u16string_view units);
// UTF-16LE as bytes; an odd trailing byte is dropped.
std::string toUtf16leBytes(std::wstring_view text);
std::wstring fromUtf16leBytes(std::string_view bytes);

// Narrow text of unknown origin: UTF-8 when it is valid UTF-8, else 1251.
std::wstring fromNarrow(std::string_view bytes);

// Text of a file: a byte-order mark (UTF-8 EF BB BF, UTF-16LE FF FE) wins
// over the default encoding and is not part of the text. `found`, when
// given, receives the encoding used.
std::wstring decodeText(std::string_view bytes, TextEncoding defaultEncoding = TextEncoding::Cp1251,
                        TextEncoding* found = nullptr);
// The inverse: the text in the encoding, with its mark when asked (1251
// has none).
std::string encodeText(std::wstring_view text, TextEncoding encoding, bool withBom = false);

// UTF-8 text of a file that an editor may have begun with a byte-order mark:
// the bytes after the mark.
std::string_view withoutUtf8Bom(std::string_view bytes);
// Bytes that begin with a UTF-16 mark (FF FE or FE FF): readers of UTF-8
// text refuse them by name rather than as text that does not read.
bool startsWithUtf16Bom(std::string_view bytes);
// Bytes of UTF-16 text, with its mark or without: the one test the readers
// of scripts and data files make before they take bytes as UTF-8. Without a
// mark, UTF-16 puts a zero byte beside each Latin character and beside each
// line end, all at even or all at odd places: the first line that holds
// anything holds two such zeros with its line end, or one in its line end's
// own unit ("\n\0" or "\0\n") when it is a character that is not Latin.
// No line of UTF-8 text holds a zero byte.
bool isUtf16Text(std::string_view bytes);

}  // namespace wc
