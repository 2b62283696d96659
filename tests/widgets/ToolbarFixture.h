#pragma once

// A form laid out like the main window: four docks around a central area, on the offscreen
// platform, with one fixed work area and an application that counts as active.

#include "widgets/toolbars/DockBar.h"
#include "widgets/toolbars/DockBarTlbr.h"

#include <QApplication>
#include <QGridLayout>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Rectangles in a failure's message as the geometry they are, not as their bytes.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace orv::test {

// A control of a fixed size, standing in for a toolbar button.
class FixedItem : public QWidget {
    Q_OBJECT

public:
    FixedItem(QWidget* parent, int w, int h) : QWidget(parent) { resize(w, h); }
};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenWorkAreasOverride({QRect(0, 0, 1024, 768)});
        SetAppActiveProbe([this] { return appActive; });
        form = std::make_unique<QWidget>();
        form->setObjectName("Main_F");
        auto grid = new QGridLayout(form.get());
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        dock1 = new TToolDock(form.get(), dpTop);
        dock1->setObjectName("Dock1");
        dock1->SetBoundLines(blTop);
        dock2 = new TToolDock(form.get(), dpBottom);
        dock2->setObjectName("Dock2");
        dock2->SetBoundLines(blBottom);
        dock3 = new TToolDock(form.get(), dpRight);
        dock3->setObjectName("Dock3");
        dock3->SetBoundLines(blRight);
        dock4 = new TToolDock(form.get(), dpLeft);
        dock4->setObjectName("Dock4");
        dock4->SetBoundLines(blLeft);
        centre = new QWidget(form.get());
        centre->setMinimumSize(100, 100);
        grid->addWidget(dock1, 0, 0, 1, 3);
        grid->addWidget(dock4, 1, 0);
        grid->addWidget(centre, 1, 1);
        grid->addWidget(dock3, 1, 2);
        grid->addWidget(dock2, 2, 0, 1, 3);
        grid->setRowStretch(1, 1);
        grid->setColumnStretch(1, 1);
        form->setGeometry(100, 100, 600, 400);
        form->show();
        settle();
    }

    void TearDown() override
    {
        form.reset();
        SetAppActiveProbe(nullptr);
        SetScreenWorkAreasOverride({});
    }

    // Lets queued layouts and the grid layout run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A toolbar with buttons of the given heights (and width 23), added in one batch.
    TToolbar* makeBar(const QString& name, TToolDock* dock, std::initializer_list<int> heights, int width = 23)
    {
        auto bar = new TToolbar;
        bar->setObjectName(name);
        bar->DisableArrange();
        for (int h : heights)
            new FixedItem(bar, width, h);
        if (dock)
            bar->SetDockedTo(dock);
        bar->EnableArrange();
        return bar;
    }

    QRect globalRect(const QWidget* w) const { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

    bool appActive = true;
    std::unique_ptr<QWidget> form;
    TToolDock* dock1 = nullptr;
    TToolDock* dock2 = nullptr;
    TToolDock* dock3 = nullptr;
    TToolDock* dock4 = nullptr;
    QWidget* centre = nullptr;
};

} // namespace orv::test
