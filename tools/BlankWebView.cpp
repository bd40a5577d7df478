// The yardstick of the memory figures (scripts/memory-after-study.sh): a program that shows
// one web view in a window of the program's size and nothing else. The view draws a small local
// page, so that a renderer process runs beside it as one runs beside the program's study screen;
// an empty view never starts one and would weigh the program against less than a web page.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString pagePath = folder.filePath(QStringLiteral("page.html"));
    QFile page(pagePath);
    if (!folder.isValid() || !page.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "baseline page not written\n";
        return 1;
    }
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>page</title></head>"
                              "<body><h1>单词</h1><p>释义 word</p></body></html>")
                   .toUtf8());
    page.close();

    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("Blank web view"));
    view.resize(480, 820);
    // The script waits for this line before it measures.
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool ok) {
        QTextStream(stdout) << (ok ? "baseline page loaded" : "baseline page failed") << Qt::endl;
    });
    view.load(QUrl::fromLocalFile(pagePath));
    view.show();
    return application.exec();
}
