#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window("vuriv かすみわ");
    window.setWindowTitle("vuriv かすみわ");
    window.resize(640, 400);
    window.show();
    return app.exec();
}
