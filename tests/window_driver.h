#pragma once

#include "main_window.h"
#include "screen_state.h"

class QListWidget;

// Plays the real window with QTest mouse clicks on the list items.
class WindowQuizDriver : public QuizDriver
{
public:
    WindowQuizDriver();
    void SelectName(const QString &name) override;
    void SelectTerm(const QString &term) override;
    void PressClear() override;
    ScreenState Screen() const override;

    QListWidget *NameList() const;
    QListWidget *TermList() const;

    MainWindow window;

private:
    void ClickItem(QListWidget *list, const QString &text);
};
