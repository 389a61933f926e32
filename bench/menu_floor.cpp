// The floor of start-up and memory: the least Qt program that shows the main
// menu's window, with its caption, place, size, font and three buttons.
#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zerkavo"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    window.setFont(font);
    window.move(272, 182);
    window.resize(525 - 8, 413 - 27);
    const char* captions[] = {"2D", "3D", "Zavřít"};
    for (int i = 0; i < 3; ++i)
        (new QPushButton(QString::fromUtf8(captions[i]), &window))->setGeometry(24, 32 + 40 * i, 75, 25);
    window.show();
    return QApplication::exec();
}
