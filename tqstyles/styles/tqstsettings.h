#pragma once
// A list of named integer, double and text variables that a settings dialog
// exchanges with its data store: a derived class registers its members once
// and the dialog loads and saves all of them without per-variable code.
#include <utility>

#include "tqbase/ctquidialog.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqStSettings {
public:
    enum ValueType : int { kInteger = 0, kDouble = 1, kString = 2 };

    TqStSettings() { growBy8(); }
    TqStSettings(const TqStSettings& other)
        : m_names(other.m_names), m_types(other.m_types), m_pointers(other.m_pointers) {}
    TqStSettings(TqStSettings&& other) noexcept
        : m_names(std::move(other.m_names)),
          m_types(std::move(other.m_types)),
          m_pointers(std::move(other.m_pointers)) {
        other.clearLists();
    }
    TqStSettings& operator=(const TqStSettings& other) {
        if (this != &other) {
            m_names = other.m_names;
            m_types = other.m_types;
            m_pointers = other.m_pointers;
        }
        return *this;
    }
    TqStSettings& operator=(TqStSettings&& other) noexcept {
        if (this != &other) {
            m_names = std::move(other.m_names);
            m_types = std::move(other.m_types);
            m_pointers = std::move(other.m_pointers);
            other.clearLists();
        }
        return *this;
    }
    ~TqStSettings() = default;

    virtual void createDefault() {}
    // Every variable in registration order into the dialog's store: an
    // integer as an unsigned 32-bit number, a double (stored as text with
    // eight decimals), a text as it is.
    virtual void saveData(CTqUiDialog* dialog) const {
        if (!dialog) return;
        for (int i = 0; i < m_names.length(); ++i) {
            const wchar_t* name = m_names[i];
            switch (m_types[i]) {
                case kInteger:
                    dialog->SetDialogData(name,
                                          static_cast<DWORD>(*static_cast<int*>(m_pointers[i])));
                    break;
                case kDouble:
                    dialog->SetDialogData(name, *static_cast<double*>(m_pointers[i]));
                    break;
                default:
                    dialog->SetDialogData(
                        name, static_cast<const wchar_t*>(*static_cast<CString*>(m_pointers[i])));
                    break;
            }
        }
    }
    // Every variable the store holds; one it does not hold keeps its value.
    virtual void loadData(CTqUiDialog* dialog) {
        if (!dialog) return;
        for (int i = 0; i < m_names.length(); ++i) {
            const wchar_t* name = m_names[i];
            switch (m_types[i]) {
                case kInteger: {
                    DWORD value = 0;
                    if (dialog->GetDialogData(name, value))
                        *static_cast<int*>(m_pointers[i]) = static_cast<int>(value);
                    break;
                }
                case kDouble: {
                    double value = 0;
                    if (dialog->GetDialogData(name, value))
                        *static_cast<double*>(m_pointers[i]) = value;
                    break;
                }
                default: {
                    CString value;
                    if (dialog->GetDialogData(name, value))
                        *static_cast<CString*>(m_pointers[i]) = value;
                    break;
                }
            }
        }
    }

    int registeredCount() const { return m_names.length(); }

protected:
    // A name already registered (exactly, case-sensitively) keeps its first member.
    void registerValue(const CString& name, int* member) { append(name, kInteger, member); }
    void registerValue(const CString& name, double* member) { append(name, kDouble, member); }
    void registerValue(const CString& name, CString* member) { append(name, kString, member); }
    // Codes 0 to 2; any other code registers nothing.
    void registerValue(const CString& name, ValueType type, void* member) {
        switch (type) {
            case kInteger:
                registerValue(name, static_cast<int*>(member));
                break;
            case kDouble:
                registerValue(name, static_cast<double*>(member));
                break;
            case kString:
                registerValue(name, static_cast<CString*>(member));
                break;
            default:
                break;
        }
    }

private:
    void growBy8() {
        m_names.setGrowLength(8);
        m_types.setGrowLength(8);
        m_pointers.setGrowLength(8);
    }
    void clearLists() {
        m_names = ZcArray<CString>();
        m_types = ZcArray<std::int32_t>();
        m_pointers = ZcArray<void*>();
        growBy8();
    }
    void append(const CString& name, ValueType type, void* member) {
        for (const CString& known : m_names)
            if (known.Compare(name) == 0) return;
        m_names.append(name);
        m_types.append(type);
        m_pointers.append(member);
    }

    ZcArray<CString> m_names;
    ZcArray<std::int32_t> m_types;
    ZcArray<void*> m_pointers;
};
