/*
 * Looks up program sounds in one table, lays a click-catching layer over the paused board, and
 * swaps the board's background while the win animation runs. The cover watches its area through an
 * event filter, so it follows resizes while visible. Start and Stop of the win show are paired by
 * running_, which makes a repeated call do nothing. Both change the background's state first and
 * only then hand its painter to the view.
 */
#include "mainwindow/WinShow.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/EngineContext.h"
#include "platform/Resources.h"
#include "platform/SoundPlayer.h"
#include "mainwindow/Background.h"
#include "session/PlayCommands.h"
#include "session/Settings.h"
#include "session/WinAnimation.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace orv {

namespace {

// Ties a name to two members by pointer, so one lookup serves whichever context is current and
// whichever settings are passed in.
struct NamedSound {
  const char* Name;
  QByteArray EngineContext::*Bytes;
  bool TSettings::*Switch;
};

constexpr NamedSound kSounds[] = {
    {"PLYWIN", &EngineContext::WinSound, &TSettings::Play_Win_G},
    {"SHUFFLE", &EngineContext::ShuffleSound, &TSettings::PlayShuffle},
    {"PLYSEL", &EngineContext::CardMoveSound, &TSettings::MyPlayCardMove},
    {"TURN", &EngineContext::TurnSound, &TSettings::MyPlayDeckOver},
    {"CARDDRAG", &EngineContext::CardDragSound, &TSettings::MyPlayCardDrag},
};

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid; null means an unknown name.
const NamedSound* findSound(const QString& Name) {
  for (const NamedSound& s : kSounds)
    if (Name == QLatin1String(s.Name)) return &s;
  return nullptr;
}

}  // namespace

bool SoundAllowed(const QString& Name, const TSettings& S, bool AnySound) {
  const NamedSound* s = findSound(Name);
  return s && AnySound && S.*(s->Switch);
}

// Consults no switches; SoundAllowed is the separate test for those. Empty sound bytes also give
// false, and the player is then not called.
bool PlayProgramSound(const QString& Name) {
  const NamedSound* s = findSound(Name);
  if (!s) return false;
  const QByteArray& wav = EngineContext::current().*(s->Bytes);
  if (wav.isEmpty()) return false;
  SoundPlayer::current().play(wav);
  return true;
}

// --- the pause cover ---

TPauseCover::TPauseCover(QWidget& Area, std::function<void()> OnClick)
    : QWidget(&Area), area_(Area), onClick_(std::move(OnClick)) {
  setObjectName(QStringLiteral("PauseCover"));
  // Nothing of its own is painted: the empty board shows through.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  QFont font(QStringLiteral("MS Sans Serif"), FontPoints, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  // Silver, silver, then white on top.
  const QColor colours[3] = {QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xC0, 0xC0), QColor(Qt::white)};
  for (int i = 0; i < 3; ++i) {
    // The cover owns the labels as their parent. Later children stack above earlier ones, which
    // puts the third, white label on top.
    auto* l = new QLabel(QString::fromLatin1(PlayCommands::PauseLabelText), this);
    l->setObjectName(QStringLiteral("PauseLabel%1").arg(i + 1));
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colours[i]);
    l->setPalette(p);
    l->setAutoFillBackground(false);
    // Presses go to the cover, which resumes.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout sizes the labels, and Place needs their real width and height to centre them.
    l->adjustSize();
    labels_[static_cast<size_t>(i)] = l;
  }
  area_.installEventFilter(this);
  hide();
}

void TPauseCover::SetCovering(bool On) {
  if (On) {
    // Resizes are ignored while the cover is hidden, so its geometry may be stale and is set
    // before it shows.
    Place();
    show();
    raise();
  } else {
    hide();
  }
}

void TPauseCover::Place() {
  setGeometry(0, 0, area_.width(), area_.height());
  // Centred, raised a little above the middle; the second label 2 pixels lower and
  // the white one between them.
  const int offsets[3] = {0, 2, 1};
  for (size_t i = 0; i < labels_.size(); ++i) {
    QLabel* l = labels_[i];
    const int x = (area_.width() - l->width()) / 2;
    // With an area 400 high and a label 40 high, 200 - 20 - 30 gives 150, so the labels land at
    // 150, 152 and 151.
    const int y = area_.height() / 2 - l->height() / 2 - RaiseAboveCentre + offsets[i];
    l->move(x, y);
  }
}

bool TPauseCover::eventFilter(QObject* Watched, QEvent* Event) {
  // The event is only observed: the base class's answer lets it go on to the area.
  if (Watched == &area_ && Event->type() == QEvent::Resize && isVisible()) Place();
  return QWidget::eventFilter(Watched, Event);
}

void TPauseCover::mousePressEvent(QMouseEvent* Event) {
  // An accepted press does not travel on to the area underneath.
  Event->accept();
  if (onClick_) onClick_();
}

// --- the win show ---

TWinShow::TWinShow(BoardBackground& Background, BoardScrollArea& ScrollBox, TWinAnimation& Animation)
    : bg_(Background), box_(ScrollBox), anim_(Animation) {}

TWinShow::~TWinShow() { Stop(); }

void TWinShow::installPainter() {
  BoardView& v = box_.view();
  v.setBackgroundPainter(&bg_.painter());
  v.invalidateAll();
}

void TWinShow::Start() {
  if (running_) return;
  running_ = true;
  // The tile is in place before the background is told to show it; Stop drops it only after the
  // background has been switched back.
  EngineContext::current().WinPicture = ResourceModule::program().bitmap(QString::fromLatin1(TWinAnimation::PictureName));
  bg_.showWinPicture(true);
  installPainter();
  const QWidget* area = box_.viewport();
  anim_.Begin(area->width(), area->height());
}

void TWinShow::Stop() {
  if (!running_) return;
  running_ = false;
  anim_.End();
  bg_.showWinPicture(false);
  EngineContext::current().WinPicture = QImage();
  installPainter();
}

}  // namespace orv
