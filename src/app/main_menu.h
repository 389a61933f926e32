#pragma once

#include <QWidget>

class QPushButton;

// The main menu: opens one workspace at a time and ends the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1();

    void btn1Click();
    void btn2Click();
    void btn3Click();

    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;

protected:
    void closeEvent(QCloseEvent* event) override;
};
