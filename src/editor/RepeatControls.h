// The loop setting of the animation as the "Repeat forever" / "Repeat" buttons
// and the repeat-count box edit it. The state machine lives here so that it can
// be driven without widgets; the widgets mirror it.
#pragma once

#include "editor/EditContext.h"

namespace tessaly {

class RepeatControls {
public:
    explicit RepeatControls(EditContext context) : m_context(context) {}

    bool repeatForever() const;
    int repeatCount() const;
    bool countEnabled() const { return !repeatForever(); }
    bool repeatCountCanChange() const { return m_repeatCountCanChange; }

    // Mouse press and release on the two buttons. Pressing the button that is
    // already checked records nothing.
    void pressRepeatForever();
    void releaseRepeatForever();
    void pressRepeat();
    void releaseRepeat();

    // The repeat-count box: a typed value, and leaving the box. Once "Repeat
    // forever" has been released, typing 0 switches back to it.
    void changeCount(int value);
    void leaveCount();

    // Sets the controls from a loaded file (0 = forever, negative = the file
    // has no looping extension) without recording.
    void setFromLoopCount(int loopCount);

private:
    void recordStep();

    EditContext m_context;
    bool m_repeatCountCanChange = false;
    bool m_countEditRecorded = false;
};

} // namespace tessaly
