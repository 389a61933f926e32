/*
 * Builds the menu window with its three buttons and hands the screen over to one workspace at a
 * time. The 2D and 3D handlers hide the menu, then create a new workspace window and leave its
 * pointer in plane::Form2 or space::Form3. The "Zavřít" button and Ctrl+Q both go through close(),
 * so in this class closeEvent is the one place that ends the program.
 */
#include "app/main_menu.h"

#include "ui/common/app_windows.h"
#include "ui/common/error_report.h"
#include "ui/common/placement.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zerkavo"));
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 272, 182, 525, 413);

    // The window is the button's parent and so deletes it. The handler is a member pointer, called
    // through Guarded like the shortcut below.
    auto makeButton = [this](const char* name, const QString& caption, void (TForm1::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, common::Guarded([this, handler] { (this->*handler)(); }));
        return button;
    };
    btn1 = makeButton("btn1", QStringLiteral("&2D"), &TForm1::btn1Click);
    btn2 = makeButton("btn2", QStringLiteral("&3D"), &TForm1::btn2Click);
    btn3 = makeButton("btn3", QStringLiteral("&Zavřít"), &TForm1::btn3Click);
    common::PlaceAll({{btn1, QRect(24, 32, 75, 25)}, {btn2, QRect(24, 72, 75, 25)}, {btn3, QRect(24, 112, 75, 25)}});
    // Ctrl+Q as "Zavřít", also from the log viewer while the menu is shown.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, common::Guarded([this] { btn3Click(); }));
}

void TForm1::btn1Click()
{
    // Hidden, not closed: close() would reach closeEvent and end the program.
    hide();
    plane::Form2 = new TForm2();
    plane::Form2->show();
}

void TForm1::btn2Click()
{
    hide();
    space::Form3 = new TForm3();
    space::Form3->show();
}

void TForm1::btn3Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    common::EndProgram();
}
