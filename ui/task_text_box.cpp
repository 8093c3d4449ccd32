#include "task_text_box.h"

#include "task_text.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>

using namespace Qt::StringLiterals;

TaskTextBox::TaskTextBox(const QRect &geometry, QWidget *parent) : QTextEdit(parent)
{
    setGeometry(geometry);
    setAcceptRichText(false);
    // The text keeps its CR LF paragraph ends; the box wants plain line feeds.
    setPlainText(TaskText().replace(u"\r\n"_s, u"\n"_s));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QTextCursor everything(document());
    everything.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    pitch.setLineHeight(LinePitch, QTextBlockFormat::FixedHeight);
    everything.mergeBlockFormat(pitch);
    // A line of fixed height has its baseline four fifths down, a pixel
    // lower than the font's own line put it: the text starts a pixel higher
    // to stay where it always was.
    QTextFrame *root = document()->rootFrame();
    QTextFrameFormat margins = root->frameFormat();
    margins.setTopMargin(margins.topMargin() - 1);
    root->setFrameFormat(margins);
    // One line per step of the scroll bar, three per turn of the wheel.
    verticalScrollBar()->setSingleStep(LinePitch);
}
