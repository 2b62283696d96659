#pragma once

// Text the player types that ends up in the 8-bit records (player names, custom game
// names, comments, publishing details). The records are Windows-1252 and their fields
// have lengths counted in bytes, so a field takes only what its record can hold. What
// does not fit (a key, a paste, a drop) is refused whole where it is typed, never cut
// or replaced, and a note under the field says why.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QValidator>

class QLineEdit;

namespace orv {

// Why Text cannot be kept in a record field of MaxBytes bytes; empty when it can.
QString RecordTextRefusal(const QString& Text, int MaxBytes);

// Invalid for text the field cannot hold; remembers why the last text was refused.
class RecordTextValidator : public QValidator {
 public:
  RecordTextValidator(int MaxBytes, QObject* Parent);
  State validate(QString& Input, int& Pos) const override;
  int MaxBytes() const { return maxBytes_; }
  QString LastRefusal() const { return refusal_; }

 private:
  int maxBytes_;
  mutable QString refusal_;
};

// Watches one field: on a refusal it beeps and shows the reason in a small note just
// below the field, which goes with the next change that is taken, when the field loses
// the focus, or after a few seconds.
class RecordTextGuard : public QObject {
  Q_OBJECT
 public:
  RecordTextGuard(QLineEdit* Edit, int MaxBytes);
  // The guard of Edit, or nullptr when Edit is not a record field.
  static RecordTextGuard* Of(const QLineEdit* Edit);

  int MaxBytes() const { return validator_->MaxBytes(); }
  bool NoteShown() const { return note_ && note_->isVisible(); }
  QString Note() const { return note_ ? note_->text() : QString(); }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void refused();
  void hideNote();

  QLineEdit* edit_;
  RecordTextValidator* validator_;
  QPointer<QLabel> note_;  // a window of its own, so it may reach past the dialog
  QTimer expiry_;
};

// Makes Edit a field of a record string of at most MaxBytes bytes.
void MakeRecordTextField(QLineEdit* Edit, int MaxBytes);

}  // namespace orv
