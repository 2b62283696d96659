#pragma once

#include <QScrollArea>

namespace orv {

class BoardView;
class TBoard;

// The scroll box that hosts the board: a scroll area around the board view that keeps
// the model's TBoardScrollBox in step. The model's ranges (UpdateScrollRange) size the
// view (never smaller than the visible area), its positions move the bars, and the bars
// move the board's items; the visible area's size without the bars is the box's client
// size. The view paints every pixel itself, so neither the area nor the view erases
// anything first.
class BoardScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit BoardScrollArea(TBoard& board, QWidget* parent = nullptr);

    BoardView& view() const { return *view_; }
    TBoard& board() const { return board_; }

    // Takes the model's ranges and positions (the view calls it after every change the
    // model reports).
    void syncFromModel();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void barMoved();
    // The size of the view: the model's ranges, or what is visible.
    QSize contentSize() const;
    void updateClientSize();

    TBoard& board_;
    BoardView* view_;
    bool syncing_ = false;
};

} // namespace orv
