/*
 * Passes printed text to the transcript and then to the sink, if one is set, and fetches answers
 * from the input source. When no answer is left, nextInput records an input error, which is also
 * printed through write, while peekInput just returns false.
 */
#include "zrx/ed/zedcommandline.h"

const wchar_t* zcedInputKindName(ZcEdInputItem::Kind kind) {
    // The order must follow the values of Kind, which index the table without a range check.
    static const wchar_t* const kNames[] = {L"point", L"keyword", L"entity", L"real", L"string",
                                            L"enter", L"cancel",  L"drag",   L"hover"};
    return kNames[static_cast<int>(kind)];
}

void ZcEdCommandLine::write(const std::wstring& text) {
    m_transcript += text;
    if (m_sink) m_sink(text);
}

bool ZcEdCommandLine::nextInput(ZcEdInputItem& item, const std::wstring& prompt) {
    if (m_source && m_source->next(item)) return true;
    inputError(L"no input for the prompt \"" + prompt + L"\"");
    return false;
}

bool ZcEdCommandLine::peekInput(ZcEdInputItem& item) {
    return m_source && m_source->peek(item);
}

void ZcEdCommandLine::inputError(const std::wstring& message) {
    m_errors.push_back(message);
    write(L"\n*Input error* " + message + L"\n");
}

ZcEdCommandLine& zcedCommandLine() {
    static ZcEdCommandLine line;
    return line;
}
