// Exceptions and the guard macros: what each guard catches, who releases the exception, rethrowing.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts its instances, so a test sees whether the guard released it exactly once.
class CCountedException : public CException {
public:
    // The count rises with each instance and falls in the destructor. One left over means a leak,
    // and a negative count means a double release.
    CCountedException() { s_live++; }
    ~CCountedException() override { s_live--; }
    static int s_live;
};
int CCountedException::s_live = 0;

// Checks the count after each test, so a test that does not look at it still fails if its guard
// leaked or released twice.
class GuardTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, CCountedException::s_live); }
};

TEST_F(GuardTest, CatchAllCatchesAndReleasesTheException)
{
    bool caught = false;
    TRY {
        THROW(new CCountedException);
    }
    CATCH_ALL(e) {
        caught = true;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        // The exception is still alive inside the handler; the guard releases it only when the
        // handler is left, as the check after the guard shows.
        EXPECT_EQ(1, CCountedException::s_live);
    }
    END_CATCH_ALL
    EXPECT_TRUE(caught);
    EXPECT_EQ(0, CCountedException::s_live);
}

TEST_F(GuardTest, AHandlerMayStillDeleteTheExceptionItself)
{
    TRY {
        THROW(new CCountedException);
    }
    CATCH_ALL(e) {
        // The guard has to notice that the exception is already gone. A second release would take
        // the count to -1 and fail in TearDown.
        e->Delete();
        EXPECT_EQ(0, CCountedException::s_live);
    }
    END_CATCH_ALL
}

TEST_F(GuardTest, CatchPicksTheHandlerByClass)
{
    int which = 0;
    TRY {
        AfxThrowUserException();
    }
    // Handlers are tried from top to bottom by runtime class. A CUserException is not a
    // CMemoryException, so this one is passed over, the next one matches, and the final catch-all
    // is not reached.
    CATCH(CMemoryException, e) {
        which = 1;
    }
    AND_CATCH(CUserException, e) {
        which = 2;
    }
    AND_CATCH_ALL(e) {
        which = 3;
    }
    END_CATCH_ALL
    EXPECT_EQ(2, which);
}

TEST_F(GuardTest, ThrowLastHandsTheSameExceptionToTheOuterGuard)
{
    CException* inner = NULL;
    CException* outer = NULL;
    TRY {
        TRY {
            THROW(new CCountedException);
        }
        CATCH_ALL(e) {
            inner = e;
            // Passes the current exception on without a copy. The inner guard must give up its
            // release here, or the outer handler would receive a deleted object.
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    CATCH_ALL(e) {
        outer = e;
        EXPECT_EQ(1, CCountedException::s_live); // not released by the inner guard
    }
    END_CATCH_ALL
    EXPECT_EQ(inner, outer);
}

TEST_F(GuardTest, ThrowingTheCaughtExceptionAgainAlsoKeepsItAlive)
{
    bool caught = false;
    TRY {
        TRY {
            THROW(new CCountedException);
        }
        CATCH_ALL(e) {
            // Throws the caught pointer by name and not through THROW_LAST. The inner guard must
            // still see that it is the same exception and leave the release to the outer one,
            // which TearDown confirms.
            THROW(e);
        }
        END_CATCH_ALL
    }
    CATCH_ALL(e) {
        caught = true;
    }
    END_CATCH_ALL
    EXPECT_TRUE(caught);
}

TEST_F(GuardTest, ALeavingHandlerStillReleasesTheException)
{
    // The lambda lets the handler return without ending the test.
    auto body = []() -> int {
        TRY {
            THROW(new CCountedException);
        }
        CATCH_ALL(e) {
            // Returning skips the rest of the guard, so the release must not depend on control
            // reaching the end of the handler.
            return 0;
        }
        END_CATCH_ALL
        return 1;
    };
    EXPECT_EQ(0, body());
}

TEST_F(GuardTest, OtherExceptionsPassThrough)
{
    bool guardRan = false;
    // The guards catch pointers to CException. An exception of the standard library has another
    // type, so it goes past the handler to this expectation.
    EXPECT_THROW(
        {
            TRY {
                throw std::runtime_error("not the class library's");
            }
            CATCH_ALL(e) {
                guardRan = true;
            }
            END_CATCH_ALL
        },
        std::runtime_error);
    EXPECT_FALSE(guardRan);
}

TEST_F(GuardTest, TheMemoryExceptionIsStaticAndSurvivesDelete)
{
    CException* first = NULL;
    TRY {
        AfxThrowMemoryException();
    }
    CATCH(CMemoryException, e) {
        // Kept only to compare addresses with the second throw.
        first = e;
        e->Delete(); // does nothing to the static exception
    }
    END_CATCH
    TRY {
        AfxThrowMemoryException();
    }
    CATCH(CMemoryException, e) {
        // The same address again: both throws use one static object, so reporting a lack of memory
        // needs no allocation.
        EXPECT_EQ(first, e);
        char text[64];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof(text)));
        EXPECT_STREQ("Out of memory.", text);
    }
    END_CATCH
}

TEST_F(GuardTest, AFailedAllocationInsideTheLibraryReachesTheGuard)
{
    bool caught = false;
    TRY {
        CString s;
        s.GetBufferSetLength(0x7FFFFFFF);
    }
    CATCH(CMemoryException, e) {
        caught = true;
    }
    END_CATCH
    EXPECT_TRUE(caught);
}

TEST_F(GuardTest, UserExceptionHasNoMessage)
{
    TRY {
        AfxThrowUserException();
    }
    CATCH(CUserException, e) {
        // Filled beforehand so the check below proves that the call cleared the buffer, although
        // it reports that there is no message.
        char text[16] = "x";
        EXPECT_FALSE(e->GetErrorMessage(text, sizeof(text)));
        EXPECT_STREQ("", text);
    }
    END_CATCH
}

} // namespace
