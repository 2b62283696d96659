#pragma once

// Fields whose text ends up in the records or the settings. Names, comments and
// publishing details go into the 8-bit records: Windows-1252, with lengths counted in
// bytes. Numbers go into the settings as numbers. A field takes only what its record
// can hold: what does not fit (a key, a paste, a drop) is refused whole where it is
// typed, never cut or replaced, and a note under the field says why.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <functional>

class QContextMenuEvent;
class QDropEvent;
class QLineEdit;

namespace orv {

// Why Text cannot be kept in a record string of MaxBytes bytes; empty when it can.
QString RecordTextRefusal(const QString& Text, int MaxBytes);
// Why Text is not a number of at most MaxDigits digits (0: any count); empty when it is.
QString NumberTextRefusal(const QString& Text, int MaxDigits);

// Invalid for text the field cannot hold; remembers why the last text was refused.
class ExplainingValidator : public QValidator {
 public:
  // Refusal answers why Text cannot be taken, or nothing; Limit is its bytes or digits.
  ExplainingValidator(QString (*Refusal)(const QString& Text, int Limit), int Limit, QObject* Parent);
  State validate(QString& Input, int& Pos) const override;
  int Limit() const { return limit_; }
  QString LastRefusal() const { return refusal_; }

 private:
  QString (*why_)(const QString&, int);
  int limit_;
  mutable QString refusal_;
};

// Watches one field: on a refusal it beeps and shows the reason in a small note just
// below the field, which goes with the next change that is taken, when the field is
// hidden or loses the focus, or after a few seconds.
// With DropBlanks, blanks around a pasted or dropped text are dropped before the field
// judges it (a number copied from elsewhere often brings a blank or a line end along);
// what is left is then taken or refused whole as any paste. Blanks typed are typing.
class RecordTextGuard : public QObject {
  Q_OBJECT
 public:
  RecordTextGuard(QLineEdit* Edit, ExplainingValidator* Validator, bool DropBlanks = false);
  // The guard of Edit, or nullptr when Edit is not such a field.
  static RecordTextGuard* Of(const QLineEdit* Edit);

  int Limit() const { return validator_->Limit(); }
  bool NoteShown() const { return note_ && note_->isVisible(); }
  QString Note() const { return note_ ? note_->text() : QString(); }
  // Refuses an input the field's owner judged itself (a key it swallowed), with the
  // same sound and note as a refused paste.
  void Refuse(const QString& Why);

  // The sound of a refusal (the system beep unless the owner or a test replaces it).
  std::function<void()> Beep;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void refused();
  void hideNote();
  // Text without the blanks around it, or a null text when there are none to drop.
  QString bare(const QString& Text) const;
  // Puts Pasted into the field as a paste does, without the blanks around it; false when
  // there are none, so the edit's own paste goes ahead.
  bool pasteBare(const QString& Pasted);
  bool dropBare(QDropEvent* Drop);
  void contextMenu(QContextMenuEvent* Event);

  QLineEdit* edit_;
  QWidget* host_;  // the edit, or the combo box that hands it its keys and its menu
  ExplainingValidator* validator_;
  bool dropBlanks_;
  QPointer<QLabel> note_;  // a window of its own, so it may reach past the dialog
  QTimer expiry_;
};

// Makes Edit a field of a record string of at most MaxBytes bytes.
void MakeRecordTextField(QLineEdit* Edit, int MaxBytes);
// Makes Edit a field of a number of at most MaxDigits digits (0: any count); blanks
// around a pasted or dropped number are dropped.
void MakeNumberField(QLineEdit* Edit, int MaxDigits);

}  // namespace orv
