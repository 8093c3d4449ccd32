#pragma once

#include "image_catalogue.h"
#include "quiz.h"

#include <QFont>
#include <QWidget>

#include <array>

class PictureViewer;
class QLabel;
class QListWidget;
class QPushButton;
class StatusLine;
class TaskTextBox;

// "История - USA президенти, монети, банкноти", after the publisher's address when there is one.
QString WindowTitle(const QString &publisherAddress);

// Times New Roman, 12 points: the font of the window and of everything on it.
QFont WindowFont();

// The program's only window: it lays out the quiz's widgets, implements
// QuizView on them and forwards the user's selections and Clear to the quiz.
class MainWindow : public QWidget, public QuizView
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{481, 424};

    explicit MainWindow(QWidget *parent = nullptr);

    void Clear(QuizList list) override;
    void Add(QuizList list, const QString &text) override;
    void RemoveAt(QuizList list, int index) override;
    int SelectedIndex(QuizList list) const override;
    QString ItemText(QuizList list, int index) const override;
    void ShowCoin(int coin) override;
    void ShowBanknote(int banknote) override;
    void SetBanknoteVisible(bool visible) override;
    void SetTaskTextVisible(bool visible) override;
    void SetStatus(const QString &text) override;

    const QuizState &State() const { return quiz.State(); }
    const ImageCatalogue &Pictures() const { return pictures; }

private:
    void OnListClick(int index);
    QListWidget *List(QuizList list) const { return List1[static_cast<size_t>(list)]; }

    ImageCatalogue pictures;
    std::array<QLabel *, 2> Label1{};     // heading, status line
    StatusLine *statusLine = nullptr;     // Label1[1], which also speaks to screen readers
    std::array<QListWidget *, 2> List1{}; // names, terms
    PictureViewer *Picture1 = nullptr;    // coin viewer
    PictureViewer *Picture4 = nullptr;    // banknote viewer
    TaskTextBox *Text1 = nullptr;         // task text
    QPushButton *Command1 = nullptr;      // Clear
    Quiz quiz{*this};
};
