#include "dialogs/RecordTextField.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

#include "platform/Ansi.h"

namespace orv {

namespace {

constexpr int kNoteMilliseconds = 6000;
constexpr int kShownLetters = 8;

// The characters of Text the records cannot hold, each once, in the order typed.
QString unstorable(const QString& Text) {
  QString out;
  int shown = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    // A letter outside the basic plane comes as two halves: judged and shown together.
    const qsizetype length = Text[i].isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
    const QString letter = Text.mid(i, length);
    i += length - 1;
    if (isAnsiRepresentable(letter) || out.contains(letter)) continue;
    if (++shown > kShownLetters) return out + QStringLiteral("...");
    out += letter;
  }
  return out;
}

}  // namespace

QString RecordTextRefusal(const QString& Text, int MaxBytes) {
  if (!isAnsiRepresentable(Text))
    return QStringLiteral("\"%1\" cannot be saved. Use letters of Western European languages, digits and common signs.")
        .arg(unstorable(Text));
  // Every character the code page holds takes one byte.
  if (toAnsi(Text).size() > MaxBytes) return QStringLiteral("Only %1 characters fit here.").arg(MaxBytes);
  return QString();
}

QString NumberTextRefusal(const QString& Text, int MaxDigits) {
  for (const QChar c : Text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("Only digits can be typed here.");
  if (MaxDigits > 0 && Text.size() > MaxDigits) return QStringLiteral("Only %1 digits fit here.").arg(MaxDigits);
  return QString();
}

ExplainingValidator::ExplainingValidator(QString (*Refusal)(const QString&, int), int Limit, QObject* Parent)
    : QValidator(Parent), why_(Refusal), limit_(Limit) {}

QValidator::State ExplainingValidator::validate(QString& Input, int& /*Pos*/) const {
  const QString why = why_(Input, limit_);
  if (why.isEmpty()) return Acceptable;
  refusal_ = why;
  return Invalid;
}

RecordTextGuard::RecordTextGuard(QLineEdit* Edit, ExplainingValidator* Validator)
    : QObject(Edit), Beep([] { QApplication::beep(); }), edit_(Edit), validator_(Validator),
      note_(new QLabel(Edit, Qt::ToolTip)) {
  // The length is the validator's to judge: the edit's own limit would cut a paste
  // without a word.
  edit_->setMaxLength(32767);
  edit_->setValidator(validator_);
  note_->setForegroundRole(QPalette::ToolTipText);
  note_->setBackgroundRole(QPalette::ToolTipBase);
  note_->setAutoFillBackground(true);
  note_->setFrameStyle(QFrame::Box | QFrame::Plain);
  note_->setMargin(3);
  note_->setWordWrap(true);
  expiry_.setSingleShot(true);
  expiry_.setInterval(kNoteMilliseconds);
  connect(&expiry_, &QTimer::timeout, this, [this] { hideNote(); });
  connect(edit_, &QLineEdit::inputRejected, this, [this] { refused(); });
  connect(edit_, &QLineEdit::textEdited, this, [this] { hideNote(); });
  edit_->installEventFilter(this);
}

RecordTextGuard* RecordTextGuard::Of(const QLineEdit* Edit) {
  return Edit ? Edit->findChild<RecordTextGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void RecordTextGuard::refused() { Refuse(validator_->LastRefusal()); }

void RecordTextGuard::Refuse(const QString& Why) {
  if (Why.isEmpty() || !note_ || !edit_->isVisible()) return;
  if (Beep) Beep();
  note_->setText(Why);
  // As wide as the field (a narrow one gets a little more room), as high as the text.
  const int width = std::max(edit_->width(), 240);
  note_->resize(width, note_->heightForWidth(width));
  note_->move(edit_->mapToGlobal(QPoint(0, edit_->height() + 1)));
  note_->show();
  expiry_.start();
  // The note stands on the screen, not in the dialog: it goes when the dialog moves or
  // closes.
  edit_->window()->installEventFilter(this);
}

void RecordTextGuard::hideNote() {
  expiry_.stop();
  if (note_) note_->hide();
}

bool RecordTextGuard::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (Watched == edit_ && (type == QEvent::FocusOut || type == QEvent::Hide)) hideNote();
  if (Watched == edit_->window() && Watched != edit_ && (type == QEvent::Hide || type == QEvent::Move)) hideNote();
  return QObject::eventFilter(Watched, Event);
}

void MakeRecordTextField(QLineEdit* Edit, int MaxBytes) {
  new RecordTextGuard(Edit, new ExplainingValidator(RecordTextRefusal, MaxBytes, Edit));
}

void MakeNumberField(QLineEdit* Edit, int MaxDigits) {
  new RecordTextGuard(Edit, new ExplainingValidator(NumberTextRefusal, MaxDigits, Edit));
}

}  // namespace orv
