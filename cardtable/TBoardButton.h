#pragma once

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoardItem.h"

#include <QString>

namespace orv {

// A push button placed on the board in virtual coordinates (a redeal button, for
// example). The board view shows a real button for each; a button whose Tag is 100 is
// placed again on every relayout.
class TBoardButton : public TBoardItem {
public:
    static constexpr int RelayoutTag = 100;

    int VLeft() const { return vLeft_; }
    void SetVLeft(int v);
    int VTop() const { return vTop_; }
    void SetVTop(int v);

    QString Caption;
    TNotifyEvent OnClick;
    // The board whose scale and offset place the button (the creator sets it).
    TBoard* Board = nullptr;

    // Runs OnClick as a press of the button would.
    void Click();

private:
    friend class TBoard;
    explicit TBoardButton(TBoard* owner);

    int vLeft_ = 0;
    int vTop_ = 0;
};

} // namespace orv
