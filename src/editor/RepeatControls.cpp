// Loop-setting state machine.
#include "editor/RepeatControls.h"

#include "document/AnimationDocument.h"
#include "undo/UndoJournal.h"

#include <algorithm>

namespace tessaly {

bool RepeatControls::repeatForever() const
{
    return m_context.document.animation().repeatForever;
}

int RepeatControls::repeatCount() const
{
    return m_context.document.animation().repeatCount;
}

void RepeatControls::recordStep()
{
    const int frame = std::max(0, m_context.document.currentIndex());
    m_context.journal.AddUndoStep(frame, UndoOp::FrameInfo, 1);
}

void RepeatControls::pressRepeatForever()
{
    if (!repeatForever())
        recordStep();
}

void RepeatControls::releaseRepeatForever()
{
    m_context.document.setRepeatForever(true);
    m_repeatCountCanChange = true;
}

void RepeatControls::pressRepeat()
{
    if (repeatForever())
        recordStep();
}

void RepeatControls::releaseRepeat()
{
    m_context.document.setRepeatForever(false);
}

void RepeatControls::changeCount(int value)
{
    value = std::max(0, value);
    if (value == m_context.document.animation().repeatCount)
        return;
    // The step must hold the value from before the edit, so it is recorded at
    // the first change rather than when the box is left.
    if (!m_countEditRecorded) {
        recordStep();
        m_countEditRecorded = true;
    }
    m_context.document.setRepeatCount(value);
    if (m_repeatCountCanChange && value == 0)
        releaseRepeatForever();
}

void RepeatControls::leaveCount()
{
    m_countEditRecorded = false;
}

void RepeatControls::setFromLoopCount(int loopCount)
{
    AnimationSettings animation = m_context.document.animation();
    // 0 repeats forever; a negative count means the file had no looping
    // extension and plays once.
    animation.repeatForever = loopCount == 0;
    animation.repeatCount = std::max(0, loopCount);
    m_context.document.setAnimation(animation);
}

} // namespace tessaly
