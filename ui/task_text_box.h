#pragma once

#include <QTextEdit>

// The assignment in a read-only box that wraps at word boundaries and has a
// vertical scroll bar only. Its lines are LinePitch pixels apart on every Qt
// release: the font's own line height is 19 pixels on Qt 6.4 but 18 on Qt
// 6.8, which leaves out the font's line gap, and a seventh line would then
// show at the bottom of the box.
class TaskTextBox : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int LinePitch = 19;

    TaskTextBox(const QRect &geometry, QWidget *parent);
};
