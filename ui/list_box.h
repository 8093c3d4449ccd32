#pragma once

#include <QListWidget>

// A single-selection list whose navigation keys always select. Qt selects
// only when the cursor moves, so Home on the first item, or any key that
// lands on the unselected current item, would otherwise do nothing.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    ListBox(const QString &accessibleName, const QRect &geometry, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int selectionChanges = 0;
};
