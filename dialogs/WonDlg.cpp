/*
 * Builds the box shown after a won game and turns its buttons into the result that its modal run
 * returns. The constructor creates and wires every widget; the caller then fills in the texts with
 * SetLabels and hands over its commands through the three setters. The click handlers look at the
 * stored commands only when clicked, so setting them after construction is enough. Closing goes
 * through done() with a ModalResult value. Editing the comment is a separate path that rewrites
 * the last log record and leaves the box open.
 */
#include "dialogs/WonDlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/CommentDlg.h"
#include "dialogs/DialogGlyphs.h"
#include "dialogs/ThemedMembers.h"
#include "dialogs/DialogCommon.h"
#include "platform/HelpViewer.h"
#include "session/records/PlayerStats.h"

namespace orv {

namespace {

// Three fanned aces: the picture beside the heading.
QPixmap drawnWinPicture() {
  QPixmap pm(96, 96);
  // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const struct {
    qreal angle;
    QChar suit;
    QColor colour;
  } cards[] = {{-20, QChar(0x2660), Qt::black}, {0, QChar(0x2665), QColor(200, 0, 0)}, {20, QChar(0x2666), QColor(200, 0, 0)}};
  // Later cards paint over earlier ones, so the diamond ends on top. The save and restore around
  // each card stop the rotations from adding up.
  for (const auto& c : cards) {
    p.save();
    p.translate(48, 84);
    p.rotate(c.angle);
    // The card is placed relative to the pivot at (48, 84), which lies 16 pixels below its lower
    // edge. The unrotated middle card therefore covers x 28 to 68 and y 12 to 68, and the outer
    // two swing about that same point.
    const QRectF card(-20, -72, 40, 56);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(card, 4, 4);
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c.colour);
    p.drawText(QRectF(card.left() + 3, card.top() + 2, 12, 12), Qt::AlignCenter, QStringLiteral("A"));
    f.setPixelSize(24);
    p.setFont(f);
    p.drawText(card, Qt::AlignCenter, QString(c.suit));
    p.restore();
  }
  // A gold star over the fan.
  QPainterPath star;
  const QPointF centre(78, 18);
  // Ten corners 36 degrees apart alternate between radius 14 (tips) and 6 (notches). The angle
  // starts at 90 degrees and the sine is subtracted because y grows downwards, so corner 0 lands
  // at (78, 4) and the star points up.
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 == 0 ? 14 : 6;
    const qreal a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF pt(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
    i == 0 ? star.moveTo(pt) : star.lineTo(pt);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(150, 100, 0), 1));
  p.setBrush(QColor(255, 200, 30));
  p.drawPath(star);
  return pm;
}

QLabel* rowLabel(const QString& Text, QWidget* Parent) {
  auto* l = new QLabel(Text, Parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setMinimumWidth(110);
  return l;
}

}  // namespace

// Options is moved into Opts before the body runs, so the body must read Opts. The widgets are
// owned by the dialog through Qt's parent links and need no deleting here.
TWinDlg::TWinDlg(TWinDlgOptions Options, QWidget* Parent) : QDialog(Parent), Opts(std::move(Options)) {
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  Label1 = new QLabel(QStringLiteral("Congratulations!!!"), this);
  QFont heading = Label1->font();
  heading.setPointSizeF(heading.pointSizeF() * 1.6);
  heading.setBold(true);
  Label1->setFont(heading);
  Label1->setStyleSheet(QStringLiteral("color: #1a4fa0;"));
  Image1 = new QLabel(this);
  Image1->setPixmap(drawnWinPicture());
  Image1->setFixedSize(96, 96);

  TimeLabel1 = rowLabel(QStringLiteral(" Your time:"), this);
  TimeLabel2 = rowLabel(QString(), this);
  StaticText1 = rowLabel(QStringLiteral(" Your best time:"), this);
  TimeLabel4 = rowLabel(QString(), this);
  StaticText2 = rowLabel(QStringLiteral(" Best time:"), this);
  TimeLabel6 = rowLabel(QString(), this);
  StaticText3 = rowLabel(QStringLiteral(" Won:"), this);
  WonLabel = rowLabel(QString(), this);
  StaticText5 = rowLabel(QStringLiteral(" Lost:"), this);
  LostLabel = rowLabel(QString(), this);
  StaticText7 = rowLabel(QStringLiteral(" Total:"), this);
  TotalLabel = rowLabel(QString(), this);
  StaticText4 = rowLabel(QStringLiteral(" Best W/L ratio:"), this);
  BestWLLabel = rowLabel(QString(), this);

  QFont noteFont = font();
  noteFont.setBold(true);
  // The loop goes over the addresses of the members, so that each new label is stored in its own
  // field.
  for (QLabel** l : {&lbBest1, &lbBest2, &lbBest3}) {
    *l = new QLabel(this);
    (*l)->setFont(noteFont);
    (*l)->setStyleSheet(QStringLiteral("color: #c00000;"));
    (*l)->setAlignment(Qt::AlignCenter);
  }

  Bevel6 = new QFrame(this);
  Bevel6->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatDisabledLabel = new QLabel(QStringLiteral("Statistics disabled"), Bevel6);
  StatDisabledLabel->setAlignment(Qt::AlignCenter);
  // The help viewer does not exist yet.
  StatDisabledButton = new QPushButton(QStringLiteral("More information..."), Bevel6);
  connect(StatDisabledButton, &QPushButton::clicked, this, [this] { StatDisabledButtonClick(); });
  // A default only: the member is public, and the click handler calls whatever it holds at that
  // moment.
  ShowHelp = [](int Context) { return HelpViewer::Instance().ShowContext(Context); };
  auto* bevel6Layout = new QVBoxLayout(Bevel6);
  bevel6Layout->addWidget(StatDisabledLabel);
  bevel6Layout->addWidget(StatDisabledButton, 0, Qt::AlignHCenter);

  NewGameBtn = new QPushButton(QStringLiteral("&New Game"), this);
  NewGameBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  // Enabled when the caller hands in the statistics and hi-scores dialogs.
  StatBtn = ThemedButton(QStringLiteral("&Statistics..."), this);
  // With no glyph to be had, the button keeps its text alone.
  if (const QPixmap glyph = DialogGlyph(QStringLiteral("06"), Opts.OldTBStyle); !glyph.isNull())
    StatBtn->SetGlyph(glyph.toImage());
  StatBtn->setEnabled(false);
  BitBtn1 = new QPushButton(QStringLiteral("&Hi-Scores..."), this);
  BitBtn1->setEnabled(false);
  BitBtn2 = new QPushButton(QStringLiteral("Select Direzuvev..."), this);
  BitBtn2->setEnabled(false);

  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(2);
  rows->setVerticalSpacing(2);
  const QLabel* pairs[][2] = {{TimeLabel1, TimeLabel2},   {StaticText1, TimeLabel4}, {StaticText2, TimeLabel6},
                              {StaticText3, WonLabel},    {StaticText5, LostLabel},  {StaticText7, TotalLabel},
                              {StaticText4, BestWLLabel}};
  int r = 0;
  for (const auto& pair : pairs) {
    // The table holds pointers to const, while addWidget needs a mutable widget.
    rows->addWidget(const_cast<QLabel*>(pair[0]), r, 0);
    rows->addWidget(const_cast<QLabel*>(pair[1]), r, 1);
    ++r;
  }
  // The notice takes the same cells as the four statistics rows: rows 3 to 6, both columns. This
  // works because only one of the two is made visible below; a row added above them must shift
  // this position too.
  rows->addWidget(Bevel6, 3, 0, 4, 2);

  auto* notes = new QVBoxLayout;
  notes->addWidget(lbBest1);
  notes->addWidget(lbBest2);
  notes->addWidget(lbBest3);
  notes->addStretch();

  auto* head = new QHBoxLayout;
  head->addWidget(Image1);
  head->addWidget(Label1, 1, Qt::AlignCenter);

  auto* middle = new QHBoxLayout;
  middle->addLayout(rows);
  middle->addLayout(notes, 1);

  auto* buttons = new QGridLayout;
  buttons->addWidget(NewGameBtn, 0, 0);
  buttons->addWidget(StatBtn, 0, 1);
  buttons->addWidget(BitBtn1, 0, 2);
  buttons->addWidget(BitBtn2, 1, 0, 1, 2);
  buttons->addWidget(CancelBtn, 1, 2);

  auto* top = new QVBoxLayout(this);
  top->addLayout(head);
  top->addLayout(middle);
  top->addLayout(buttons);

  StatisticsRows = {StaticText3, WonLabel, StaticText5, LostLabel, StaticText7, TotalLabel, StaticText4, BestWLLabel};
  // Exactly 1 counts as on; any other value hides the eight labels and shows the notice instead.
  const bool statistics = Opts.StatisticsOn == 1;
  for (QWidget* w : StatisticsRows) w->setVisible(statistics);
  Bevel6->setVisible(!statistics);

  connect(NewGameBtn, &QPushButton::clicked, this, [this] { done(ModalResult::PlayChosen); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(StatBtn, &QPushButton::clicked, this, [this] {
    if (!Statistics) return;
    const int result = Statistics();
    // Other results, such as a plain close of the statistics, leave this box open.
    if (result == ModalResult::Replay || result == ModalResult::PlayChosen) done(result);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (HiScores) HiScores();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // The command runs while this box is still open; the box closes only after it returns.
    if (SelectGame) SelectGame();
    done(ModalResult::Cancel);
  });

  // The empty optional means cancelled, which differs from an empty text confirmed with Ok: that
  // one is a value and gets written.
  AskComment = [this](const QString& Current) -> std::optional<QString> {
    TfmComment box(this);
    box.Edit1->setText(Current);
    if (box.exec() != ModalResult::Ok) return std::nullopt;
    return box.Comment();
  };
}

void TWinDlg::SetSelectGameCommand(std::function<void()> Command) {
  SelectGame = std::move(Command);
  // Tests the member, since Command has been moved from. Passing an empty function disables the
  // button again.
  BitBtn2->setEnabled(static_cast<bool>(SelectGame));
}

void TWinDlg::SetStatisticsCommand(std::function<int()> Command) {
  Statistics = std::move(Command);
  StatBtn->setEnabled(static_cast<bool>(Statistics));
}

void TWinDlg::SetHiScoresCommand(std::function<void()> Command) {
  HiScores = std::move(Command);
  BitBtn1->setEnabled(static_cast<bool>(HiScores));
}

void TWinDlg::StatDisabledButtonClick() {
  if (ShowHelp) ShowHelp(HelpContext::StatisticsDisabled);
}

// QDialog's own version would finish with 0 (Rejected), not with the result that the Cancel button
// gives.
void TWinDlg::reject() { done(ModalResult::Cancel); }

void TWinDlg::SetLabels(const TWinLabels& L) {
  TimeLabel2->setText(L.Time);
  TimeLabel4->setText(L.YourBest);
  TimeLabel6->setText(L.BestTime);
  WonLabel->setText(L.Won);
  LostLabel->setText(L.Lost);
  TotalLabel->setText(L.Total);
  BestWLLabel->setText(L.BestWL);
  QLabel* notes[] = {lbBest1, lbBest2, lbBest3};
  // Unused labels are cleared, so a second call leaves no old note behind: with one note, the
  // second and third go blank. Notes past the third are not shown.
  for (int i = 0; i < 3; ++i) notes[i]->setText(i < L.Notes.size() ? L.Notes[i] : QString());
}

// Reads and checks the last record, asks for the text, then reads the record again and replaces
// only its comment. The fields written back are thus those in the log after the comment box has
// closed, not the copy taken before it opened.
void TWinDlg::EditComment() {
  if (!Opts.Log) return;
  // The record must be this game's win: when appending it failed, the last record is
  // another game's, and its comment is not this box's to change.
  LogRecord last;
  // An unreadable log ends the edit before the player is asked for anything.
  if (!ReadLastLogRecord(*Opts.Log, last)) return;
  if (last.Result != 1 || last.GameNumber != Opts.GameNumber || last.DealNumber != Opts.DealNumber) return;
  const std::optional<QString> comment = AskComment ? AskComment(last.Comment) : std::nullopt;
  if (!comment) return;  // Cancel keeps what was there
  LogRecord again;
  if (!ReadLastLogRecord(*Opts.Log, again)) return;
  again.Comment = *comment;
  // The log keeps at most 40 bytes; the encoder cuts longer text.
  WriteLastLogRecord(*Opts.Log, again);
}

void TWinDlg::keyPressEvent(QKeyEvent* Event) {
  // Other modifiers may be held along with Alt.
  if (Event->key() == Qt::Key_M && (Event->modifiers() & Qt::AltModifier)) {
    EditComment();
    Event->accept();
    return;
  }
  // The remaining keys must reach QDialog, which handles Esc and lets Enter press the default
  // button, New Game.
  QDialog::keyPressEvent(Event);
}

}  // namespace orv
