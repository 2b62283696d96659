#pragma once

#include <QDialog>

namespace orv {

// "Move to empty column...": asked when a run is clicked onto an empty pile. Its
// results are the modal results the game code expects: 1 move the column (the
// default button), 6 move the single card, 2 cancel.
class TEmptyColDlg : public QDialog {
public:
    explicit TEmptyColDlg(QWidget* parent = nullptr);
};

} // namespace orv
