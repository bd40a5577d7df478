// The yardstick of the memory figures (scripts/memory-after-study.sh): a program that shows
// one blank web view in a window of the program's size, and nothing else.
#include <QApplication>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("Blank web view"));
    view.resize(480, 820);
    view.setHtml(QStringLiteral("<html><body></body></html>"));
    view.show();
    return application.exec();
}
