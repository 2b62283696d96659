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
    return QStringLiteral("\"%1\" cannot be saved. Use Latin letters (accented ones too), digits and common signs.")
        .arg(unstorable(Text));
  // Every character the code page holds takes one byte.
  if (toAnsi(Text).size() > MaxBytes) return QStringLiteral("Only %1 characters fit here.").arg(MaxBytes);
  return QString();
}

RecordTextValidator::RecordTextValidator(int MaxBytes, QObject* Parent) : QValidator(Parent), maxBytes_(MaxBytes) {}

QValidator::State RecordTextValidator::validate(QString& Input, int& /*Pos*/) const {
  const QString why = RecordTextRefusal(Input, maxBytes_);
  if (why.isEmpty()) return Acceptable;
  refusal_ = why;
  return Invalid;
}

RecordTextGuard::RecordTextGuard(QLineEdit* Edit, int MaxBytes)
    : QObject(Edit), edit_(Edit), validator_(new RecordTextValidator(MaxBytes, Edit)), note_(new QLabel(Edit, Qt::ToolTip)) {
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

void RecordTextGuard::refused() {
  const QString why = validator_->LastRefusal();
  if (why.isEmpty() || !note_) return;
  QApplication::beep();
  note_->setText(why);
  // As wide as the field (a narrow one gets a little more room), as high as the text.
  const int width = std::max(edit_->width(), 240);
  note_->resize(width, note_->heightForWidth(width));
  note_->move(edit_->mapToGlobal(QPoint(0, edit_->height() + 1)));
  note_->show();
  expiry_.start();
}

void RecordTextGuard::hideNote() {
  expiry_.stop();
  if (note_) note_->hide();
}

bool RecordTextGuard::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edit_ && (Event->type() == QEvent::FocusOut || Event->type() == QEvent::Hide)) hideNote();
  return QObject::eventFilter(Watched, Event);
}

void MakeRecordTextField(QLineEdit* Edit, int MaxBytes) { new RecordTextGuard(Edit, MaxBytes); }

}  // namespace orv
