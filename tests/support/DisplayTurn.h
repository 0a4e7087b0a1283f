#pragma once

namespace testsupport
{
/** Test programs run side by side on one display. A window of one program that comes and
    goes over another's, or takes the keyboard focus from it (a dialog does as it opens),
    disturbs that program's hover and clicks: a button that loses or gains the focus asks
    where the real pointer is and lets go of a press. So one program at a time holds the
    display while it has windows up (a lock on a file named after the display). Turns
    nest within a program. */
namespace DisplayTurn
{
void take();
void give();
} // namespace DisplayTurn

/** Holds the display turn until the running test ends: for a test that opens windows of
    any kind (its own, dialogs, menus). Once per test; safe to call again. */
void holdDisplayForThisTest();
} // namespace testsupport
