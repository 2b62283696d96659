#pragma once

// A list box that takes drops from list boxes: the dialog decides what a drop does.
// The drop position is the row under the mouse, the end of the list below the last row.

#include <QListWidget>

#include <functional>

namespace orv {

class TDragListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TDragListBox(QWidget* Parent = nullptr);
  // Source is the list the drag started in (this list too); Row the drop position.
  std::function<void(QListWidget* Source, int Row)> OnDrop;
  // The drop position for a point in the viewport.
  int DropRow(const QPoint& Pos) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
};

}  // namespace orv
