#pragma once
// The pairs of a settings key read once: each name, without regard to case,
// to the value of its first pair, so that reading many names of one key takes
// time near the key's size rather than a pass over the key per name. Answers
// as the dictionary's `read` does for the key as it was when taken; later
// writes are not seen.
#include <string>
#include <unordered_map>
#include <vector>

#include "tqbase/tqbssettingsdictionary.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbresbuf.h"

class TqBsSettingsSnapshot {
public:
    // The key selected in `dictionary`; empty when none is selected or the
    // key does not open.
    explicit TqBsSettingsSnapshot(const TqBsSettingsDictionary& dictionary);
    TqBsSettingsSnapshot(const TqBsSettingsSnapshot&) = delete;
    TqBsSettingsSnapshot& operator=(const TqBsSettingsSnapshot&) = delete;
    ~TqBsSettingsSnapshot();

    // False, leaving `value` as it was, when the first pair of that name is
    // missing or holds another kind of value (it hides later pairs).
    bool read(const CString& name, int& value) const;
    bool read(const CString& name, CString& value) const;

    // The names, as written, of the first pairs that hold texts, in the
    // order of the key: one for each name that reads as a text.
    std::vector<const wchar_t*> textNames() const;

private:
    // The value group of the first pair of that name when it is of `code`;
    // null otherwise.
    const resbuf* valueGroup(const CString& name, int code) const;

    resbuf* m_chain = nullptr;
    // By name with its case folded, as names compare without regard to case:
    // the name group of the first pair.
    std::unordered_map<std::wstring, const resbuf*> m_first;
};
