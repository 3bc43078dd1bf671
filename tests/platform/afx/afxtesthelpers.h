#pragma once
// Archives in memory for the tests: write with a function, get the bytes;
// read bytes back with a function.
#include <functional>
#include <string>
#include <vector>

#include "afx/afx.h"

namespace afxtest {

inline std::vector<BYTE> storeBytes(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.GetBytes();
}

inline void loadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
    ar.Close();
}

inline std::vector<BYTE> bytesOf(std::initializer_list<int> values) {
    std::vector<BYTE> out;
    for (int v : values) out.push_back(static_cast<BYTE>(v));
    return out;
}

inline void append(std::vector<BYTE>& to, const std::vector<BYTE>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

inline std::vector<BYTE> ascii(const char* text) {
    std::vector<BYTE> out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<BYTE>(*p));
    return out;
}

// Runs the function, expects it to raise a CArchiveException and answers its
// cause (-1 when nothing or something else was raised).
inline int archiveCause(const std::function<void()>& action) {
    try {
        action();
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

}  // namespace afxtest
