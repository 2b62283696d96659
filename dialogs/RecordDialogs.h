#pragma once

// What the log viewer, the score-history chart and the hi-scores dialog share: the
// records and settings they read, the game numbers they set for a replay, the clock
// they compare dates with, and the filters of the log by period.
//
// They reach the main window only through TGameNumbers and TRecordDialogContext, so
// the statistics dialog can open them the same way the View commands do, and tests
// can open them without a window.

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "session/records/PlayerStats.h"

class QComboBox;
class QDialog;
class QWidget;

namespace orv {

class TCustomGamesList;
class TSessionRecords;
struct LogRecord;

// The main window's game numbers. A dialog that asks for a replay sets all three
// before it closes with 4; the window then deals that game with that seed.
class TGameNumbers {
 public:
  virtual ~TGameNumbers() = default;
  virtual int GameNumber() const = 0;
  virtual void SetGameNumber(int Number) = 0;
  virtual void SetPreviousGameNumber(int Number) = 0;
  virtual void SetDealNumber(std::uint32_t Deal) = 0;
};

struct TRecordDialogContext {
  TSessionRecords* Records = nullptr;  // settings, players, custom games, the log's paths
  TGameNumbers* Numbers = nullptr;
  // Now as days since 30 December 1899 with the time of day; empty: the system clock.
  std::function<double()> Now;
  // Runs a dialog modally and answers its result; empty: QDialog::exec.
  std::function<int(QDialog&)> Exec;
  // Tells the user about a problem with the records; empty: an error box.
  std::function<void(const QString& Text)> ShowError;
  // Writes the statistics file after they were cleared; empty: the records' saver.
  std::function<TStatisticsSaver::Outcome()> SaveStatistics;

  double NowDays() const;
  int RunModal(QDialog& Dialog) const;
  void Error(QWidget* Parent, const QString& Text) const;
};

// The periods a record can be filtered by; the day of a record is the day its game
// ended (start + elapsed), so a game played over midnight belongs to the later day.
enum class LogPeriod { All, Today, Last30Days, Last7Days, CurrentSession };
bool InLogPeriod(const LogRecord& Rec, LogPeriod Period, double Now, int RunCounter);

// The built-in games and the custom games by name (letter case ignored), each item's
// data its game number; the item of Selected is chosen.
void FillGameCombo(QComboBox& Combo, const TCustomGamesList* Custom, int Selected);

// A list of players or games no wider than a name of 16 letters, whatever names the
// player gave: a longer name is cut in the box and shown whole in its list.
void KeepRecordComboNarrow(QComboBox& Combo);

// Gives the widest part of Dialog its Natural width through SetWidth, or, when Dialog
// would then be wider than its screen allows with a window frame around it, so much
// less (never below Least): that part then scrolls or wraps, and everything beside it
// stays on the screen (the smallest screen the program runs on is 800 x 600).
void FitWidthToScreen(QWidget& Dialog, int Natural, int Least, const std::function<void(int Width)>& SetWidth);

// "hh:nn:ss" of a duration in days; the hours go on past a day.
QString FormatElapsed(double Days);

// The wait cursor while a list is filled.
class THourglass {
 public:
  THourglass();
  ~THourglass();
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;
};

}  // namespace orv
