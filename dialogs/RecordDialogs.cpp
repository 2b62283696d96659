/*
 * Answers the questions the record dialogs have in common: what time it is, whether a log record
 * falls in a period, which games a list offers and how wide a list or dialog may get. The
 * context's methods try the caller's function first and fall back to the system clock,
 * QDialog::exec or an error box. The free functions keep no state between calls, while THourglass
 * works through its lifetime.
 */
#include "dialogs/RecordDialogs.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>

#include "dialogs/DialogCommon.h"
#include "session/GameTables.h"
#include "session/WinLabels.h"
#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "session/records/RecordFiles.h"

namespace orv {

double TRecordDialogContext::NowDays() const {
  return Now ? Now() : DateTimeToDays(QDateTime::currentDateTime());
}

int TRecordDialogContext::RunModal(QDialog& Dialog) const { return Exec ? Exec(Dialog) : Dialog.exec(); }

void TRecordDialogContext::Error(QWidget* Parent, const QString& Text) const {
  if (ShowError) {
    ShowError(Text);
    return;
  }
  QMessageBox::critical(Parent, ProgramTitle(), Text);
}

bool InLogPeriod(const LogRecord& Rec, LogPeriod Period, double Now, int RunCounter) {
  if (Period == LogPeriod::All) return true;
  // Decided before the dates are looked at, so a record with an unusable date still counts for its
  // session.
  if (Period == LogPeriod::CurrentSession) return Rec.RunNumber == RunCounter;
  const double ended = Rec.StartTime + Rec.ElapsedTime;
  // A date no calendar holds belongs to no period.
  if (!std::isfinite(ended) || std::fabs(ended) > 3.0e6) return false;
  // Calendar days, not spans of 24 hours: a game ended at 45003.9 and seen at 45010.1 is 7 days
  // ago, though only 6.2 days went by. An end after today gives a negative count, which passes the
  // 30 and 7 day filters but not Today.
  const double daysAgo = std::floor(Now) - std::floor(ended);
  switch (Period) {
    case LogPeriod::Today: return daysAgo == 0;
    case LogPeriod::Last30Days: return daysAgo <= 30;
    case LogPeriod::Last7Days: return daysAgo <= 7;
    default: return true;
  }
}

void FillGameCombo(QComboBox& Combo, const TCustomGamesList* Custom, int Selected) {
  struct Item {
    QString Name;
    int Number;
  };
  std::vector<Item> items;
  items.reserve(GameCount + (Custom ? Custom->GameCount() : 0));
  for (int g = 0; g < GameCount; ++g) items.push_back({GameName(g), g});
  if (Custom)
    for (int i = 0; i < Custom->GameCount(); ++i)
      items.push_back({GameName(FirstCustomGameNumber + i, Custom), FirstCustomGameNumber + i});
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& A, const Item& B) { return collator.compare(A.Name, B.Name) < 0; });
  // Refilling would otherwise emit currentIndexChanged and set off a connected slot halfway.
  const QSignalBlocker quiet(&Combo);
  Combo.clear();
  for (const Item& it : items) Combo.addItem(it.Name, it.Number);
  // findData gives -1 for a number not in the list, which leaves nothing chosen.
  Combo.setCurrentIndex(Combo.findData(Selected));
}

void KeepRecordComboNarrow(QComboBox& Combo) {
  // The box's width for a name of 16 average letters, its button included.
  const QComboBox::SizeAdjustPolicy policy = Combo.sizeAdjustPolicy();
  // sizeHint depends on both settings, so they change just for the measuring and are put back; the
  // maximum width is what stays.
  const int length = Combo.minimumContentsLength();
  Combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo.setMinimumContentsLength(16);
  const int most = Combo.sizeHint().width();
  Combo.setSizeAdjustPolicy(policy);
  Combo.setMinimumContentsLength(length);
  Combo.setMaximumWidth(most);
}

namespace {

// A part inside a group tells the dialog its new size only when the group's layout runs;
// before the dialog is shown the sizes it knew are told again, the innermost first.
void settleParts(const QWidget& Dialog) {
  const QList<QWidget*> parts = Dialog.findChildren<QWidget*>();
  for (auto it = parts.crbegin(); it != parts.crend(); ++it) (*it)->updateGeometry();
}

}  // namespace

void FitWidthToScreen(QWidget& Dialog, int Natural, int Least, const std::function<void(int Width)>& SetWidth) {
  // A window manager's side borders.
  constexpr int kFrameSides = 8;
  SetWidth(Natural);
  const QScreen* screen = Dialog.screen();
  if (!screen) return;
  settleParts(Dialog);
  const int wanted = std::max(Dialog.sizeHint().width(), Dialog.minimumSizeHint().width());
  const int over = wanted + kFrameSides - screen->availableGeometry().width();
  if (over <= 0) return;
  // With 900 wanted on a screen 800 wide, over is 900 + 8 - 800 = 108, so a Natural of 600 becomes
  // 492 unless Least is higher.
  SetWidth(std::max(Least, Natural - over));
  settleParts(Dialog);
}

QString FormatElapsed(double Days) { return FormatGameTime(Days).trimmed(); }

// Qt stacks override cursors, so each object takes back one; the destructor does it on an early
// return or exception too.
THourglass::THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
THourglass::~THourglass() { QApplication::restoreOverrideCursor(); }

}  // namespace orv
