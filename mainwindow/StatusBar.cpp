#include "mainwindow/StatusBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>

#include <algorithm>

namespace orv {

QString PlayerPanelText(const std::optional<QString>& PlayerName) {
  return PlayerName ? QStringLiteral("Player: ") + *PlayerName : QString();
}

std::optional<QString> RedealPanelText(int Rotation_Number, int Rotation_Counter) {
  if (Rotation_Counter > 0 && Rotation_Number != UnlimitedRedeals)
    return QStringLiteral("Redeals: %1").arg(Rotation_Number - Rotation_Counter);
  if (Rotation_Number == UnlimitedRedeals)
    return QStringLiteral("Redeals: Unlimited");
  return std::nullopt;
}

std::optional<QString> ScorePanelText(int Score) {
  if (Score == NoScore)
    return std::nullopt;
  return QStringLiteral("Score: $%1").arg(Score);
}

QString TipPanelText(bool YouAreStuck, bool Paused, bool TipsInStatus, const QString& StatusTip) {
  if (YouAreStuck && !Paused)
    return YouAreStuckText;
  if (TipsInStatus)
    return StatusTip;
  return QStringLiteral(" ");
}

QString LongHint(const QString& Hint) {
  const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// --- the panel rules ---

void StatusPanels::fitTipPanel(int BarWidth, int Margin) {
  const int used = widths_[Player] + widths_[Redeals] + widths_[Score] + widths_[Clock];
  widths_[Tip] = std::max(0, BarWidth - used - Margin);
}

void StatusPanels::UpdateStatusBar(const StatusBarInput& In, int BarWidth, const TextWidthFn& TextWidth) {
  const QString tail = QStringLiteral("L1");
  texts_[Player] = PlayerPanelText(In.PlayerName);
  widths_[Player] = TextWidth(texts_[Player] + tail);

  if (const auto redeals = RedealPanelText(In.Rotation_Number, In.Rotation_Counter)) {
    texts_[Redeals] = *redeals;
    widths_[Redeals] = TextWidth(*redeals + tail);
  } else {
    texts_[Redeals].clear();
    widths_[Redeals] = 0;
  }

  int margin;
  if (In.Timer) {
    widths_[Clock] = TextWidth(QStringLiteral("00:00:00     "));
    margin = 10;
  } else {
    // Without the clock the tip panel reaches past the bar's edge, so its text is
    // never cut short there.
    widths_[Clock] = 0;
    margin = -200;
  }
  fitTipPanel(BarWidth, margin);
  texts_[Tip] = TipPanelText(In.YouAreStuck, In.Paused, In.TipsInStatus, In.StatusTip);
  UpdateScorePanel(In.Score, In.Timer, BarWidth, TextWidth);
}

void StatusPanels::UpdateScorePanel(int Score, bool Timer, int BarWidth, const TextWidthFn& TextWidth) {
  const int before = widths_[StatusPanels::Score];
  if (const auto text = ScorePanelText(Score)) {
    texts_[StatusPanels::Score] = *text;
    widths_[StatusPanels::Score] = TextWidth(QStringLiteral("Score: $999LL"));
  } else {
    widths_[StatusPanels::Score] = 0;
  }
  if (widths_[StatusPanels::Score] != before)
    fitTipPanel(BarWidth, Timer ? 20 : -200);
}

// --- the widget ---

// Draws the panels side by side from the bar's left edge; what passes the right edge
// is cut off there, and a text longer than its panel ends in an ellipsis short of the
// next panel.
class StatusPanelsWidget : public QWidget {
public:
  StatusPanelsWidget(TStatusBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
  QSize sizeHint() const override { return minimumSizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const StatusPanels& panels = bar_.panels();
    const QFontMetrics fm(font());
    for (int i = 0; i < StatusPanels::Count; ++i) {
      if (!panels.visible(i))
        continue;
      const QRect r = bar_.panelRect(i);
      const bool stuck = i == StatusPanels::Tip && panels.text(i) == YouAreStuckText;
      const QColor back = stuck ? QColor(0x00, 0x00, 0x80) : palette().color(QPalette::Button);
      const QColor ink = stuck ? QColor(Qt::white) : (i == StatusPanels::Tip ? QColor(Qt::black)
                                                                              : palette().color(QPalette::WindowText));
      p.fillRect(r, back);
      // A sunken frame around every panel.
      p.setPen(palette().color(QPalette::Dark));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(palette().color(QPalette::Light));
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      p.setPen(ink);
      // Inside the panel's two-pixel frame the text sits centred on the bar's height.
      const int top = r.top() + 2 + (bar_.height() - fm.height()) / 2 - 2;
      const QRect textRect(r.left() + 2, top, r.width() - 2, fm.height());
      p.setClipRect(r.adjusted(1, 1, -1, -1));
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, bar_.shownText(i));
      p.setClipping(false);
    }
  }

private:
  TStatusBar& bar_;
};

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  // The panels are laid out to the bar's own width; a grip would sit on the clock.
  setSizeGripEnabled(false);
  setContentsMargins(0, 0, 0, 0);
  // The panels cover the whole bar (not one of its laid-out items, which would be
  // inset); a message (a hint, or an action's status tip) hides them while it shows.
  view_ = new StatusPanelsWidget(*this, this);
  view_->setGeometry(rect());
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
    view_->setVisible(message.isEmpty());
  });
  applyTextHeight();
}

int TStatusBar::textWidth(const QString& text) const {
  return fontMetrics().horizontalAdvance(text);
}

void TStatusBar::applyTextHeight() {
  setFixedHeight(fontMetrics().height() + 7);
}

QRect TStatusBar::panelRect(int panel) const {
  int x = 0;
  for (int i = 0; i < panel; ++i)
    x += panels_.width(i);
  return QRect(x, 0, panels_.width(panel), height());
}

QString TStatusBar::shownText(int panel) const {
  const QRect r = panelRect(panel);
  // The text starts 2 pixels into the panel and keeps clear of its right frame, of the
  // next panel and of the bar's edge by a few pixels.
  constexpr int kClearance = 4;
  const int right = std::min(r.left() + r.width(), width());
  const int room = right - (r.left() + 2) - kClearance;
  const QString& text = panels_.text(panel);
  if (room <= 0)
    return QString();
  return fontMetrics().elidedText(text, Qt::ElideRight, room, Qt::TextSingleLine);
}

QRect TStatusBar::messageRect() const {
  // Where the window system's bar puts its message: a little in from the left, and
  // clear of the right edge by the panels' clearance.
  return rect().adjusted(6, 0, -4, 0);
}

QString TStatusBar::shownMessage() const {
  return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, messageRect().width(), Qt::TextSingleLine);
}

// The bar is rebuilt after every command and check tick; only a change is drawn.
void TStatusBar::UpdateStatusBar(const StatusBarInput& In) {
  last_ = In;
  const StatusPanels before = panels_;
  panels_.UpdateStatusBar(In, width(), [this](const QString& t) { return textWidth(t); });
  // The tip panel stays empty while the game is paused, however the bar is rebuilt
  // (the board may still report a tip of a hidden pile, a score or a redeal, and the
  // bar is laid out again for a new width or font); resuming rebuilds it from the board.
  if (In.Paused)
    panels_.setText(StatusPanels::Tip, QString());
  if (!(panels_ == before))
    view_->update();
}

void TStatusBar::UpdateScorePanel(int Score) {
  last_.Score = Score;
  const StatusPanels before = panels_;
  panels_.UpdateScorePanel(Score, last_.Timer, width(), [this](const QString& t) { return textWidth(t); });
  if (!(panels_ == before))
    view_->update();
}

void TStatusBar::setClockText(const QString& text) {
  setPanelText(StatusPanels::Clock, text);
}

void TStatusBar::setPanelText(int panel, const QString& text) {
  if (panels_.text(panel) == text)
    return;
  panels_.setText(panel, text);
  view_->update(panelRect(panel));
}

void TStatusBar::AppHint(const QString& Hint) {
  const QString text = LongHint(Hint);
  if (text.isEmpty())
    clearMessage();
  else
    showMessage(text);
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  view_->setGeometry(rect());
  UpdateStatusBar(last_);
}

// The window system's bar would cut a long hint off mid-letter at its edge; it ends in
// an ellipsis here, as a panel's text does.
void TStatusBar::paintEvent(QPaintEvent* event) {
  if (currentMessage().isEmpty()) {
    QStatusBar::paintEvent(event);
    return;
  }
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opt, &p, this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownMessage());
}

void TStatusBar::changeEvent(QEvent* event) {
  QStatusBar::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    applyTextHeight();
    UpdateStatusBar(last_);
  }
}

// --- the card count ---

DeckInfoLabel::DeckInfoLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
  setMinimumWidth(fontMetrics().horizontalAdvance(QString(ErasedLength, QLatin1Char(' '))));
  setContentsMargins(0, 0, 2, 0);
}

void DeckInfoLabel::ShowDeckInfo(const QString& text) {
  setText(text);
}

void DeckInfoLabel::EraseDeckInfo() {
  setText(QString(ErasedLength, QLatin1Char(' ')));
}

}  // namespace orv
