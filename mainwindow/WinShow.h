#pragma once

// What the main window shows around the play commands: the program's sounds by name,
// the "Game Paused" cover over the board, and the win show (the "WINBMP" tile behind
// the cards that rain while the won-game box is open).

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;

namespace orv {

class BoardBackground;
class BoardScrollArea;
class TWinAnimation;
struct TSettings;

// Whether the stored switches let the sound of this name play: every sound needs the
// "Play Sound" switch (AnySound), and each its own setting. Unknown names never play.
bool SoundAllowed(const QString& Name, const TSettings& S, bool AnySound);

// Plays the program's sound of this name ("PLYWIN", "SHUFFLE", "PLYSEL", "TURN",
// "CARDDRAG") from the engine's sound bytes through the sound player in force. False
// when the program has no such sound.
bool PlayProgramSound(const QString& Name);

// The cover of a paused game: three "Game Paused" labels (two silver, one white on top,
// a few pixels apart so the text looks embossed) centred on the board's visible area,
// over a transparent layer that takes every click on the board and resumes.
class TPauseCover : public QWidget {
  Q_OBJECT
 public:
  // Covers Area (the scroll box's viewport); OnClick runs for any press on the cover.
  TPauseCover(QWidget& Area, std::function<void()> OnClick);

  static constexpr int FontPoints = 24;
  static constexpr int RaiseAboveCentre = 30;

  // Shown on pause, hidden on resume.
  void SetCovering(bool On);
  bool Covering() const { return isVisible(); }
  const std::array<QLabel*, 3>& Labels() const { return labels_; }
  // Follows the area's size.
  void Place();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  QWidget& area_;
  std::function<void()> onClick_;
  std::array<QLabel*, 3> labels_{};
};

// The win show of the won-game box: Start loads the "WINBMP" tile into the engine's
// WinPicture, puts it behind the board and starts the card rain over the visible area;
// Stop ends the rain (the board is emptied), frees the tile and gives the board its
// own background back. The board repaints itself as the cards land.
class TWinShow {
 public:
  TWinShow(BoardBackground& Background, BoardScrollArea& ScrollBox, TWinAnimation& Animation);
  ~TWinShow();  // stops a show still running
  TWinShow(const TWinShow&) = delete;
  TWinShow& operator=(const TWinShow&) = delete;

  void Start();
  void Stop();
  bool Running() const { return running_; }

 private:
  void installPainter();

  BoardBackground& bg_;
  BoardScrollArea& box_;
  TWinAnimation& anim_;
  bool running_ = false;
};

}  // namespace orv
