#include "list_box.h"

#include <QKeyEvent>

ListBox::ListBox(const QString &accessibleName, const QRect &geometry, QWidget *parent) : QListWidget(parent)
{
    setGeometry(geometry);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAccessibleName(accessibleName);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ++selectionChanges; });
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    static const QList<int> navigationKeys = {Qt::Key_Home, Qt::Key_End,    Qt::Key_Up,
                                              Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    const int changesBefore = selectionChanges;
    QListWidget::keyPressEvent(event);
    // Only when the key itself selected nothing: a key that did select may
    // have solved a pair, which leaves the list without a selection on purpose.
    if (selectionChanges == changesBefore && event->modifiers() == Qt::NoModifier
        && navigationKeys.contains(event->key()) && currentItem() != nullptr && selectedItems().isEmpty())
        currentItem()->setSelected(true);
}
