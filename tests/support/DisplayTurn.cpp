/*
 * Gives one test program at a time the display, through an exclusive lock on a file in the temp
 * folder. Nested turns are counted, and only the outermost take() and give() touch the lock. A
 * test can instead take one turn that a gtest listener gives back when it ends.
 */
#include "tests/support/DisplayTurn.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
int depth = 0;
int fd = -1;
bool heldForTest = false;

/** Gives the running test's turn back once it has ended (its windows have gone with its
    fixture by then). */
struct GiveBackAtTestEnd : ::testing::EmptyTestEventListener
{
    void OnTestEnd (const ::testing::TestInfo&) override
    {
        if (heldForTest)
        {
            heldForTest = false;
            DisplayTurn::give();
        }
    }
};

// Runs during static initialisation, before any test starts; gtest's listener list then owns the
// object.
const bool giveBackRegistered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append (new GiveBackAtTestEnd);
    return true;
}();
} // namespace

void DisplayTurn::take()
{
    if (depth++ > 0)
        return;
    // ":99" gives "qor-display-99.lock"; only the digits are kept.
    const auto* display = std::getenv ("DISPLAY");
    const auto path =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("qor-display-" +
                           juce::String (display != nullptr ? display : "none").retainCharacters ("0123456789") +
                           ".lock")
            .getFullPathName();
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and the lock with
    // it.
    fd = ::open (path.toRawUTF8(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::flock (fd, LOCK_EX);
}

void DisplayTurn::give()
{
    if (depth == 0 || --depth > 0)
        return;
    if (fd >= 0)
    {
        ::flock (fd, LOCK_UN);
        ::close (fd);
        fd = -1;
    }
}

void holdDisplayForThisTest()
{
    (void) giveBackRegistered;
    if (heldForTest)
        return;
    heldForTest = true;
    DisplayTurn::take();
}
} // namespace testsupport
