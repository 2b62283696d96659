#pragma once

#include <QPoint>
#include <QRect>

namespace orv {

class TBoard;

// What cards, piles and board buttons share as things placed on the board: an owner
// (the board), a rectangle in the scroll box's client coordinates, visibility, the
// enabled switch and the component Tag. Setters request a repaint through the
// owner's presenter.
class TBoardItem {
public:
    enum class Kind { Card, Deck, Button };

    virtual ~TBoardItem() = default;
    TBoardItem(const TBoardItem&) = delete;
    TBoardItem& operator=(const TBoardItem&) = delete;

    Kind ItemKind() const { return kind_; }
    TBoard* Owner() const { return owner_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    QPoint Pos() const { return {left_, top_}; }
    QRect BoundsRect() const { return {left_, top_, width_, height_}; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetPos(int left, int top) { SetBounds(left, top, width_, height_); }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }

    // Repaint request through the owner's presenter.
    void Invalidate();

protected:
    TBoardItem(Kind kind, TBoard* owner) : kind_(kind), owner_(owner) {}

private:
    Kind kind_;
    TBoard* owner_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    int tag_ = 0;
};

} // namespace orv
