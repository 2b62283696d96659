#pragma once

namespace orv {

class BackgroundPainter;
class BoardCanvas;
class TBoard;

// Paints everything of the board inside the canvas's clip: the background, then every
// visible pile and card in stacking order, each clipped to what it covers. Board
// buttons are widgets of their own and are not painted here.
void PaintBoard(BoardCanvas& canvas, const TBoard& board, const BackgroundPainter& background);

} // namespace orv
