#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glebar"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Registru agricol"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
