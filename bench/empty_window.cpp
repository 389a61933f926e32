// The floor of start-up and memory: an empty Qt window and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(517, 386);
    window.show();
    return QApplication::exec();
}
