#include "dialogs/RecordTextField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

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

// Makes the next change a step of its own for Ctrl+Z, as the edit's own paste does:
// moving the caret ends a step, and the selection is put back as it was.
void endUndoStep(QLineEdit* Edit) {
  const int caret = Edit->cursorPosition();
  if (Edit->hasSelectedText()) {
    const int start = Edit->selectionStart(), end = Edit->selectionEnd();
    Edit->setCursorPosition(caret == start ? end : start);
    if (caret == start)
      Edit->setSelection(end, start - end);
    else
      Edit->setSelection(start, end - start);
  } else if (!Edit->text().isEmpty()) {
    Edit->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    Edit->setCursorPosition(caret);
  }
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

RecordTextGuard::RecordTextGuard(QLineEdit* Edit, ExplainingValidator* Validator, bool DropBlanks)
    : QObject(Edit), Beep([] { QApplication::beep(); }), edit_(Edit), host_(Edit), validator_(Validator),
      dropBlanks_(DropBlanks), note_(new QLabel(Edit, Qt::ToolTip)) {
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
  // A combo box keeps the focus and hands its keys and its context menu to its edit
  // directly, past any filter there: a paste is seen where it arrives.
  if (auto* combo = qobject_cast<QComboBox*>(Edit->parentWidget()); combo && combo->lineEdit() == Edit) {
    host_ = combo;
    combo->installEventFilter(this);
  }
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

QString RecordTextGuard::bare(const QString& Text) const {
  const QString trimmed = Text.trimmed();
  return dropBlanks_ && !trimmed.isEmpty() && trimmed.size() < Text.size() ? trimmed : QString();
}

bool RecordTextGuard::pasteBare(const QString& Pasted) {
  const QString text = bare(Pasted);
  if (text.isNull()) return false;
  endUndoStep(edit_);
  edit_->insert(text);
  endUndoStep(edit_);
  return true;
}

bool RecordTextGuard::dropBare(QDropEvent* Drop) {
  const QString text = Drop->mimeData()->hasText() ? bare(Drop->mimeData()->text()) : QString();
  if (text.isNull()) return false;
  // The edit takes the drop as its own, where it was let go, with the text it brings
  // but for the blanks.
  QMimeData data;
  data.setText(text);
  QDropEvent trimmed(Drop->position(), Drop->possibleActions(), &data, Drop->buttons(), Drop->modifiers());
  trimmed.setDropAction(Drop->dropAction());
  static_cast<QObject*>(edit_)->event(&trimmed);
  Drop->setDropAction(trimmed.dropAction());
  Drop->setAccepted(trimmed.isAccepted());
  return true;
}

void RecordTextGuard::contextMenu(QContextMenuEvent* Event) {
  QMenu* menu = edit_->createStandardContextMenu();
  // The menu's Paste pastes as the keys do. (The edit ties it to its paste by name or by
  // pointer, depending on the version.)
  for (QAction* action : menu->actions())
    if (QObject::disconnect(action, nullptr, edit_, SLOT(paste())) ||
        QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste))
      connect(action, &QAction::triggered, edit_, [this] {
        if (!pasteBare(QGuiApplication::clipboard()->text())) edit_->paste();
      });
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(Event->globalPos());
}

bool RecordTextGuard::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (dropBlanks_ && !edit_->isReadOnly()) {
    if (type == QEvent::KeyPress && (Watched == edit_ || Watched == host_) &&
        static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Paste) &&
        pasteBare(QGuiApplication::clipboard()->text())) {
      Event->accept();
      return true;
    }
    if (Watched == edit_ && type == QEvent::Drop && dropBare(static_cast<QDropEvent*>(Event))) return true;
    if (type == QEvent::ContextMenu && (Watched == edit_ || Watched == host_) &&
        static_cast<QWidget*>(Watched)->contextMenuPolicy() == Qt::DefaultContextMenu) {
      contextMenu(static_cast<QContextMenuEvent*>(Event));
      return true;
    }
    // The middle button pastes the selection where the system has one.
    if (Watched == edit_ && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection() &&
        !bare(QGuiApplication::clipboard()->text(QClipboard::Selection)).isNull()) {
      edit_->deselect();
      pasteBare(QGuiApplication::clipboard()->text(QClipboard::Selection));
      return true;
    }
  }
  if (Watched == edit_ && (type == QEvent::FocusOut || type == QEvent::Hide)) hideNote();
  if (Watched == edit_->window() && Watched != edit_ && (type == QEvent::Hide || type == QEvent::Move)) hideNote();
  return QObject::eventFilter(Watched, Event);
}

void MakeRecordTextField(QLineEdit* Edit, int MaxBytes) {
  new RecordTextGuard(Edit, new ExplainingValidator(RecordTextRefusal, MaxBytes, Edit));
}

void MakeNumberField(QLineEdit* Edit, int MaxDigits) {
  new RecordTextGuard(Edit, new ExplainingValidator(NumberTextRefusal, MaxDigits, Edit), true);
}

}  // namespace orv
