#pragma once

// The warning shown when a game needs a screen of at least 1024 x 768 and the screen is
// smaller. "Change Screen Resolution" opens the desktop's display settings; from then on
// the box looks at the screen once a second and tells the player when it is big enough.

#include <QDialog>
#include <QSize>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace orv {

inline constexpr int kNeededScreenWidth = 1024;
inline constexpr int kNeededScreenHeight = 768;

// The warning the box opens with, and the text once the screen has the size.
QString ResolutionWarningText();
QString ResolutionChangedText(int width, int height);
bool ScreenBigEnough(QSize screen);

// Starts the desktop's display settings program; false when none could be started.
bool OpenDisplaySettings();

class TRWarnFrm : public QDialog {
    Q_OBJECT
public:
    // screenSize: how the box measures the screen (the primary screen when empty).
    explicit TRWarnFrm(std::function<QSize()> screenSize = {}, QWidget* parent = nullptr);

    // "Change Screen Resolution": opens the display settings and starts watching.
    void Button2Click();
    // One look at the screen.
    void Timer1Timer();

    // How the display settings are opened (a test replaces it).
    std::function<bool()> DisplaySettingsOpener;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* Timer1 = nullptr;

    // Closing stops the watching.
    void done(int result) override;
    void reject() override;

private:
    std::function<QSize()> screenSize_;
};

} // namespace orv
