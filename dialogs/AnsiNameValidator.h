#pragma once

// Names that end up in the records' 8-bit strings (custom games, players): only
// characters that encoding can store, and at most MaxBytes of it, so the name the
// user sees checked is the name that is stored.

#include <QValidator>

#include "platform/Ansi.h"

namespace orv {

class AnsiNameValidator : public QValidator {
 public:
  AnsiNameValidator(int MaxBytes, QObject* Parent) : QValidator(Parent), maxBytes_(MaxBytes) {}
  State validate(QString& Input, int& /*Pos*/) const override {
    if (!isAnsiRepresentable(Input) || toAnsi(Input).size() > maxBytes_) return Invalid;
    return Acceptable;
  }

 private:
  int maxBytes_;
};

}  // namespace orv
