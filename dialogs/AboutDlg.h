#pragma once

// The about box: the program's picture with the version, the build, a link to the
// maker's home page and one to the support address.

#include <QDialog>
#include <QImage>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace orv {

class TOrvURLLabel;

struct AboutInfo {
    QString ProgramFolder;  // where the add-on library would lie; empty: the program's folder
    QString HomePage = QStringLiteral("https://www.kestroduziz.example/");
    QString SupportEmail = QStringLiteral("support@kestroduziz.example");
};

// The add-on picture library ("ORVPlus.rcc", any letter case) lies in folder.
bool AddOnLibraryPresent(const QString& folder);
// "Version <major>.<minor>", with " +" when the add-on library is there.
QString AboutVersionText(bool addOn);
// "Build <full version>".
QString AboutBuildText();
// The home page's address with the query that tells the site where the visitor came from.
QString HomePageUrl(const QString& homePage);
QString MailUrl(const QString& address);
// The picture of the box: the program's "SPLASH" bitmap, or one drawn here when the
// resources do not hold it.
QImage AboutPicture();

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const AboutInfo& info = AboutInfo(), QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label2 = nullptr;
    TOrvURLLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    TOrvURLLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace orv
