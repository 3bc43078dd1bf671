/*
 * Checks the exception classes: the catch macros, message texts, the mapping from errno values to
 * file causes, and the throw helpers. Exceptions travel as pointers to heap objects, so whoever
 * catches one must release it with Delete, except where the macros do so themselves. Reported
 * errors go to a shared list that the message test clears and then reads.
 */
#include <gtest/gtest.h>

#include "afx/afx.h"

namespace {

TEST(CException, MacrosCatchByKindAndDeleteTheException) {
    int caught = 0;
    TRY {
        AfxThrowFileException(CFileException::diskFull, 28, L"x.bin");
    }
    // The file exception is not of this kind, so control has to pass on to the AND_CATCH below; a
    // value of 1 would show a wrong match.
    CATCH(CArchiveException, e) {
        (void)e;
        caught = 1;
    }
    AND_CATCH(CFileException, e) {
        caught = e->m_cause;
    }
    END_CATCH
    EXPECT_EQ(caught, CFileException::diskFull);

    bool rethrown = false;
    try {
        TRY {
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
        CATCH_ALL(e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
            // Passes the same exception on, so the macros must leave it alive. The plain catch
            // outside becomes its owner and deletes it.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CArchiveException* e) {
        rethrown = e->m_cause == CArchiveException::badSchema;
        e->Delete();
    }
    EXPECT_TRUE(rethrown);
}

TEST(CException, MessagesAndReports) {
    struct Case {
        CException* exception;
        const wchar_t* text;
    };
    // The exceptions are created with new, and the loop deletes each one after its last use.
    const Case cases[] = {
        {new CMemoryException(), L"Out of memory."},
        {new CInvalidArgException(), L"Encountered an improper argument."},
        {new CNotSupportedException(), L"An unsupported operation was attempted."},
        {new CFileException(CFileException::accessDenied, 13, L"D:\\Data\\S1.pnt"),
         L"Access to D:\\Data\\S1.pnt was denied."},
        {new CArchiveException(CArchiveException::endOfFile, L"S1.tin"),
         L"An attempt was made to read S1.tin past its end."},
    };
    // The list is shared, so earlier entries would upset the exact count below.
    afx::clearReportedErrors();
    for (const auto& c : cases) {
        TCHAR text[128];
        // Starts at a nonzero value so that the check for 0 proves GetErrorMessage wrote to it.
        UINT help = 5;
        EXPECT_TRUE(c.exception->GetErrorMessage(text, 128, &help));
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(help, 0u);
        EXPECT_EQ(c.exception->ReportError(), 1);
        c.exception->Delete();
    }
    ASSERT_EQ(afx::reportedErrors().size(), std::size(cases));
    EXPECT_EQ(afx::reportedErrors()[0], L"Out of memory.");

    // Room for three characters and the terminator, so a message starting with the file name is
    // cut to "fil".
    TCHAR small[4];
    CFileException cut(CFileException::fileNotFound, 2, L"file");
    EXPECT_TRUE(cut.GetErrorMessage(small, 4));
    EXPECT_STREQ(small, L"fil");
    // FALSE turns automatic deletion off, which an object on the stack needs: Delete must not free
    // it. It has no message, so GetErrorMessage returns FALSE and empties the buffer that still
    // held "fil".
    CUserException user(FALSE);
    EXPECT_FALSE(user.GetErrorMessage(small, 4));
    EXPECT_STREQ(small, L"");
    user.Delete();  // a stack exception is not deleted
    EXPECT_FALSE(user.m_bAutoDelete);
}

TEST(CException, FileCausesFromSystemErrors) {
    EXPECT_EQ(CFileException::OsErrorToException(ENOENT), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::OsErrorToException(EACCES), CFileException::accessDenied);
    EXPECT_EQ(CFileException::OsErrorToException(ENOSPC), CFileException::diskFull);
    EXPECT_EQ(CFileException::OsErrorToException(EMFILE), CFileException::tooManyOpenFiles);
    EXPECT_EQ(CFileException::OsErrorToException(0), CFileException::none);
    // An errno value with no cause of its own falls back to the generic one.
    EXPECT_EQ(CFileException::OsErrorToException(EPROTO), CFileException::genericException);
}

TEST(CException, ThrowHelpersRaiseTheirKinds) {
    const struct {
        void (*raise)();
        const CRuntimeClass* kind;
    } cases[] = {
        {&AfxThrowMemoryException, RUNTIME_CLASS(CMemoryException)},
        {&AfxThrowNotSupportedException, RUNTIME_CLASS(CNotSupportedException)},
        {&AfxThrowInvalidArgException, RUNTIME_CLASS(CInvalidArgException)},
        {&AfxThrowUserException, RUNTIME_CLASS(CUserException)},
    };
    for (const auto& c : cases) {
        // Reset for each case, so a helper that throws nothing fails the comparison. Comparing
        // class pointers demands the exact class, where IsKindOf would also accept a derived one.
        const CRuntimeClass* got = nullptr;
        try {
            c.raise();
        } catch (CException* e) {
            got = e->GetRuntimeClass();
            e->Delete();
        }
        EXPECT_EQ(got, c.kind);
    }
}

}  // namespace
