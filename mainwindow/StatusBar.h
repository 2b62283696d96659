#pragma once

// The main window's status bar: five panels (player, redeals, score, building tip or
// stuck state, game clock) whose texts and widths follow the game, a single hint panel
// in place of them while a menu item or toolbar button is pointed at, and the card
// count that piles write into the menu bar's corner.

#include <QLabel>
#include <QStatusBar>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace orv {

inline const QString YouAreStuckText = QStringLiteral(" You Are Stuck");
// Panel 2 shows nothing for games without a score.
inline constexpr int NoScore = -1000;
// Redeal number of a game with unlimited redeals.
inline constexpr int UnlimitedRedeals = -2;

// What the panels show, gathered from the session and the board.
struct StatusBarInput {
  std::optional<QString> PlayerName;  // none while there is no player list
  int Rotation_Number = 0;
  int Rotation_Counter = 0;
  int Score = NoScore;
  bool YouAreStuck = false;
  bool Paused = false;
  bool TipsInStatus = false;          // "Building Tips"
  QString StatusTip;
  bool Timer = true;                  // "Timer": the clock panel is shown
};

// Panel texts; none for a panel that has no width.
QString PlayerPanelText(const std::optional<QString>& PlayerName);
std::optional<QString> RedealPanelText(int Rotation_Number, int Rotation_Counter);
std::optional<QString> ScorePanelText(int Score);
QString TipPanelText(bool YouAreStuck, bool Paused, bool TipsInStatus, const QString& StatusTip);
// The long part of a hint: the text after "|", or the whole hint without one.
QString LongHint(const QString& Hint);

// Measures a text in the status bar's font.
using TextWidthFn = std::function<int(const QString&)>;

// The five panels' texts and widths and the rules that set them. A panel of width 0 is
// not shown.
class StatusPanels {
public:
  static constexpr int Count = 5;
  enum Panel { Player = 0, Redeals = 1, Score = 2, Tip = 3, Clock = 4 };

  bool operator==(const StatusPanels&) const = default;

  int width(int panel) const { return widths_.at(panel); }
  const QString& text(int panel) const { return texts_.at(panel); }
  bool visible(int panel) const { return width(panel) > 0; }
  // For the clock (every tick) and the pause (which keeps and empties the tip panel).
  void setText(int panel, const QString& text) { texts_.at(panel) = text; }

  // Rebuilds the player, redeal, tip and clock panels for a bar BarWidth wide, then
  // the score panel.
  void UpdateStatusBar(const StatusBarInput& In, int BarWidth, const TextWidthFn& TextWidth);
  // The score panel; the tip panel is resized only when the score panel's width changed.
  void UpdateScorePanel(int Score, bool Timer, int BarWidth, const TextWidthFn& TextWidth);

private:
  void fitTipPanel(int BarWidth, int Margin);

  std::array<int, Count> widths_{60, 50, 50, 50, 50};
  std::array<QString, Count> texts_;
};

class StatusPanelsWidget;

// The status bar widget. While a hint is shown the panels give way to one simple panel
// carrying it.
class TStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TStatusBar(QWidget* parent = nullptr);

  const StatusPanels& panels() const { return panels_; }

  // The panels by their rules; while paused the tip panel stays empty.
  void UpdateStatusBar(const StatusBarInput& In);
  void UpdateScorePanel(int Score);
  // The clock panel: the game time or "Paused ".
  void setClockText(const QString& text);
  // Any panel's text, as the pause keeps and restores the tip panel.
  void setPanelText(int panel, const QString& text);
  // The application's hint changed: a non-empty long part replaces the panels, an
  // empty one brings them back.
  void AppHint(const QString& Hint);
  bool hintShown() const { return !currentMessage().isEmpty(); }
  // The height the bar takes: the text height of its font plus 7.
  void applyTextHeight();
  // Where a panel is drawn (for tests and the look).
  QRect panelRect(int panel) const;
  // A panel's text as drawn: cut to what its panel shows of it, with an ellipsis.
  QString shownText(int panel) const;
  // The hint as drawn: cut to the bar's width, with an ellipsis.
  QString shownMessage() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int textWidth(const QString& text) const;
  QRect messageRect() const;

  StatusPanels panels_;
  StatusBarInput last_;
  StatusPanelsWidget* view_;
};

// The card count in the menu bar's corner ("   Duziz in deck:  52"), written while
// the pointer is over a pile and erased when it moves over free board or a toolbar.
class DeckInfoLabel : public QLabel {
  Q_OBJECT
public:
  explicit DeckInfoLabel(QWidget* parent = nullptr);
  void ShowDeckInfo(const QString& text);
  // Overwrites the count with blanks.
  void EraseDeckInfo();
  static constexpr int ErasedLength = 35;
};

}  // namespace orv
