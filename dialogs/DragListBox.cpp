#include "dialogs/DragListBox.h"

#include <QDropEvent>

namespace orv {

TDragListBox::TDragListBox(QWidget* Parent) : QListWidget(Parent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

int TDragListBox::DropRow(const QPoint& Pos) const {
  const QModelIndex at = indexAt(Pos);
  return at.isValid() ? at.row() : count();
}

namespace {
// Drags are accepted from list boxes only.
bool fromListBox(const QDropEvent* Event) { return qobject_cast<QListWidget*>(Event->source()) != nullptr; }
}  // namespace

void TDragListBox::dragEnterEvent(QDragEnterEvent* Event) {
  if (fromListBox(Event)) Event->acceptProposedAction();
  else Event->ignore();
}

void TDragListBox::dragMoveEvent(QDragMoveEvent* Event) {
  if (fromListBox(Event)) Event->acceptProposedAction();
  else Event->ignore();
}

void TDragListBox::dropEvent(QDropEvent* Event) {
  auto* source = qobject_cast<QListWidget*>(Event->source());
  if (!source) return Event->ignore();
  // The dialog moves the items itself; the view must not move or copy anything.
  Event->setDropAction(Qt::IgnoreAction);
  Event->accept();
  if (OnDrop) OnDrop(source, DropRow(Event->position().toPoint()));
}

}  // namespace orv
