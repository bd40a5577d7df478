// Opens the program's screens one after another in the host's window and saves a picture of
// each, for looking at the program at a given window size and in a given collection state.
// The window and the application are made as the host makes them (MainWindow, the application's
// root widget in its view); every screen is reached through the program's own pages and
// navigation, and pictured once it has settled: its web pages have loaded and the window has
// stopped changing. Pictures are taken of the window on its screen, so web views show.
//
//   brilo_screen_tour --size 1280x800 --state normal --out <folder> [--only home,study-front]
//
// The states: "normal" (a collection the caller made, e.g. with brilo_sample_collection),
// "empty" (a new collection) and "failed" (every service address on a local server that drops
// each connection). "offline" keeps a session with every address on a closed port; "refused"
// keeps a session that the server answers with 401 on every request. "large" is a collection the
// caller made hundreds of thousands of cards large (brilo_sample_collection --history 30 37500):
// the deck page and its directory tab over it, and the whole list 全部卡片 of its deck paused at
// once (while the change runs, and once it has ended). Every state keeps the network local: the
// addresses point at a closed port or at the tour's server.
// Pictures go to <out>/<screen>-<state>.png; the list of what was pictured (and what could not
// be) goes to standard output. The exit status is 1 when a picture could not be saved.
#include "App.h"
#include "LxTabBarWidget.h"
#include "MainWindow.h"
#include "MyApp.h"
#include "SarviStart.h"
#include "AppMain.h"
#include "AppUrlSchemes.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/files/FileZip.h"
#include "component/Navigator.h"
#include "component/ImageCropDialog.h"
#include "component/OverlayRoute.h"
#include "component/QtAudioRecorder.h"
#include "component/Toast.h"
#include "page/Login/LxLoginWidget.h"
#include "page/Mine/LxMineAudioManagerWidget.h"
#include "page/Mine/LxMineMediaManagerWidget.h"
#include "page/Mine/LxMinePersonWidget.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxPopOverMoreWidget.h"
#include "page/deck/PopOverRow.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/LxCreatDeckWidget.h"
#include "page/home/LxHomeDeckCellWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/import/LxAICreatCardsWidget.h"
#include "page/import/LxExcelImportWidget.h"
#include "page/import/LxImageImportWidget.h"
#include "page/import/LxPDFImportWidget.h"
#include "page/import/LxTextImportWidget.h"
#include "page/import/LxWordViewWidget.h"
#include "page/study/LxStudyRecordWidget.h"
#include "page/study/LxStudyWidget.h"
#include "service/cards/CardBatchJob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QTcpSocket>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <QPainter>
#include <QPushButton>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Runs the event loop until the condition holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The tour runs inside one event of the main loop, where deleteLater waits for good
        // unless asked for: closed pages must really go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Whether the two pictures differ in no more pixels than a text caret covers.
bool nearlySame(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    constexpr int kCaretPixels = 120;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::memcmp(rowA, rowB, size_t(a.bytesPerLine())) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            if (rowA[x] != rowB[x] && ++differing > kCaretPixels)
                return false;
    }
    return true;
}

// A local server for the failed states and the pages that list what the server holds.
// Drop closes every connection as it comes in; Refuse answers every request with 401 and an
// envelope that says the session is not valid; Rows answers the leaderboard's and the resource
// pages' requests with rows in the shape the server sends (and the pictures they point at),
// and every other request with a plain 404, as a server that does not know the path would.
class LocalServer : public QTcpServer
{
public:
    enum class Mode { Drop, Refuse, Rows };

    explicit LocalServer(Mode mode)
        : m_mode(mode)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                if (m_mode == Mode::Drop) {
                    socket->abort();
                    socket->deleteLater();
                    continue;
                }
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request without a body: everything up to the blank line.
                    QByteArray& request = m_pending[socket];
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_mode == Mode::Refuse ? reply(401, "Unauthorized", "application/json",
                                                                R"({"result_code":401,"result_info":"unauthorized"})")
                                                          : answer(request));
                    m_pending.remove(socket);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    static QByteArray reply(int status, const QByteArray& reason, const QByteArray& type, const QByteArray& body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: " + type
            + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    static QByteArray envelope(const QJsonValue& data)
    {
        return QJsonDocument(QJsonObject { { "result_code", 1 }, { "result_info", "ok" }, { "data", data } })
            .toJson(QJsonDocument::Compact);
    }
    // A small picture in one colour with a light circle: covers and avatars.
    static QByteArray picture(int seed)
    {
        static const char* colours[] = { "#7FB3D5", "#F5B041", "#82E0AA", "#C39BD3", "#F1948A", "#76D7C4" };
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(QColor(colours[seed % std::size(colours)]));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawEllipse(QPoint(80, 80), 44, 44);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    QByteArray answer(const QByteArray& request) const
    {
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        if (words.size() != 3 || !words.at(2).startsWith("HTTP/1."))
            return reply(400, "Bad Request", "text/plain", "bad request");
        const QUrl url(QString::fromLatin1(words.at(1)));
        const QUrlQuery query(url);
        const QString path = url.path();
        const bool get = words.at(0) == "GET";
        if (path.startsWith(u"/picture/") && get)
            return reply(200, "OK", "image/png", picture(path.section('/', -1).section('.', 0, 0).toInt()));
        if (!path.startsWith(u"/api/"))
            return reply(404, "Not Found", "text/plain", "not found");
        if (!get)
            return reply(405, "Method Not Allowed", "text/plain", "method not allowed");
        const QString pictures = base() + QStringLiteral("/picture/%1.png");
        if (path == u"/api/user/userStudyDayLeaderboards") {
            static const char* names[] = { "晨读的小林", "Lena", "山田花子", "每天一百词", "阿哲", "Marco Rossi",
                "背单词的猫", "考研加油鸭", "Sophie", "李同学", "早起打卡", "Noah" };
            QJsonArray list;
            for (int i = 0; i < int(std::size(names)); ++i)
                list.append(QJsonObject { { "username", QString::fromUtf8(names[i]) }, { "avatar", pictures.arg(i) },
                    { "study_days", QString::number(412 - i * 31) } });
            return reply(200, "OK", "application/json", envelope(QJsonObject { { "list", list } }));
        }
        if (path == u"/api/resource/ResourceStage") {
            QJsonArray stages;
            int id = 1;
            for (const char* stage : { "小学", "初中", "高中", "大学", "语言" })
                stages.append(QJsonObject { { "stage_id", id++ }, { "stage", QString::fromUtf8(stage) } });
            return reply(200, "OK", "application/json", envelope(stages));
        }
        if (path == u"/api/resource/ResourceLabel") {
            QJsonArray labels;
            int id = 1;
            for (const char* label : { "英语", "日语", "数学", "历史", "医学", "考试" })
                labels.append(QJsonObject { { "label_id", id++ }, { "label", QString::fromUtf8(label) } });
            return reply(200, "OK", "application/json", envelope(labels));
        }
        if (path == u"/api/resource/ResourceContent") {
            bool pageOk = false, limitOk = false;
            const int page = query.queryItemValue("page").toInt(&pageOk);
            const int limit = query.queryItemValue("limit").toInt(&limitOk);
            if (!pageOk || !limitOk || page < 1 || limit < 1)
                return reply(200, "OK", "application/json", R"({"result_code":400,"result_info":"page and limit"})");
            static const char* titles[] = { "四级核心词汇 2500", "日语五十音图", "高中化学方程式", "中国历史朝代年表",
                "雅思口语高频话题", "医学解剖学名词", "古诗词名句默写", "考研政治必背知识点", "托福阅读同义替换",
                "初中物理公式" };
            QJsonArray rows;
            const int first = (page - 1) * limit;
            for (int i = first; i < std::min<int>(first + limit, int(std::size(titles))); ++i)
                rows.append(QJsonObject { { "resource_id", 100 + i }, { "title", QString::fromUtf8(titles[i]) },
                    { "cover_img", pictures.arg(i + 3) }, { "study_num", 12000 / (i + 1) },
                    { "price", i % 3 == 1 ? "9.90" : "0.00" } });
            return reply(200, "OK", "application/json", envelope(rows));
        }
        return reply(404, "Not Found", "application/json", R"({"result_code":404,"result_info":"not found"})");
    }

    Mode m_mode;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

class Tour
{
public:
    Tour(MainWindow& window, QString state, QString outDir)
        : m_window(window)
        , m_state(std::move(state))
        , m_out(std::move(outDir))
    {
    }

    MyApp* root() const { return m_window.findChild<MyApp*>(); }
    Navigator* navigator() const { return root() ? root()->navigator() : nullptr; }
    LxTabBarWidget* shell() const
    {
        MyApp* app = root();
        return app ? qobject_cast<LxTabBarWidget*>(app->startPage()->rootWidget()) : nullptr;
    }
    Sarvi_HomeWidget* home() const
    {
        LxTabBarWidget* tabs = shell();
        return tabs ? qobject_cast<Sarvi_HomeWidget*>(tabs->currentPage()) : nullptr;
    }
    QWidget* top() const { return navigator() ? navigator()->top() : nullptr; }
    template <typename T> T* topAs() const { return qobject_cast<T*>(top()); }

    // The visible control that shows the text (a button, or a label whose parent is clicked).
    QWidget* findText(const QString& text, QWidget* within = nullptr) const
    {
        QWidget* scope = within ? within : &m_window;
        for (QAbstractButton* button : scope->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().trimmed() == text)
                return button;
        for (QLabel* label : scope->findChildren<QLabel*>())
            if (label->isVisible() && label->text().trimmed() == text)
                return label;
        return nullptr;
    }
    bool click(const QString& text, QWidget* within = nullptr)
    {
        QWidget* target = nullptr;
        waitFor([&] { return (target = findText(text, within)) != nullptr; }, 5000);
        if (!target)
            return false;
        click(target);
        return true;
    }
    void click(QWidget* target)
    {
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

    // Waits until the window has settled: every visible web page has loaded its document, and
    // the window's picture has stayed the same (but for a caret) for `quietMs`, at least two
    // seconds when a web page shows. Gives up after `timeoutMs` and says so.
    QImage settledPicture(int quietMs = 700, int timeoutMs = 20000)
    {
        QElapsedTimer total;
        total.start();
        QImage last;
        QElapsedTimer still;
        still.start();
        while (total.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!webPagesLoaded()) {
                still.restart();
                continue;
            }
            const QImage now = grab();
            if (!nearlySame(now, last)) {
                last = now;
                still.restart();
            } else if (still.elapsed() >= (m_webShown ? std::max(quietMs, 2000) : quietMs)) {
                return now;
            }
            waitFor([] { return false; }, 100); // the next look, with events running meanwhile
        }
        m_unsettled = true;
        return last.isNull() ? grab() : last;
    }

    // `keepsMoving`: the screen shows a busy indicator, so it never stands still; it is pictured
    // once its transitions have had their time.
    void shot(const QString& name, bool keepsMoving = false)
    {
        m_unsettled = false;
        if (keepsMoving)
            waitFor([] { return false; }, 1500);
        const QImage picture = keepsMoving ? grab() : settledPicture();
        const QString path = QDir(m_out).filePath(name + "-" + m_state + ".png");
        const bool saved = picture.save(path);
        m_failed = m_failed || !saved;
        out() << (saved ? "saved " : "NOT SAVED ") << path << (m_unsettled ? "  (still changing)" : "") << "\n";
        out().flush();
    }
    void skip(const QString& name, const QString& why)
    {
        out() << "skipped " << name << "-" << m_state << ": " << why << "\n";
        out().flush();
    }

    // Back to the home tab: menus and overlays closed, pushed pages popped.
    void reset()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (OverlayRoute* route : m_window.findChildren<OverlayRoute*>())
            route->close();
        waitFor([&] { return m_window.findChildren<OverlayRoute*>().isEmpty(); }, 3000);
        if (Navigator* nav = navigator()) {
            // Popped pages are gone once deleted: the pages that opened them check that.
            QList<QPointer<QWidget>> popped;
            for (int i = 1; i < nav->count(); ++i)
                popped << nav->widget(i);
            if (nav->count() > 1)
                nav->pop(nav->widget(1));
            waitFor([&] {
                return nav->count() == 1
                    && std::all_of(popped.begin(), popped.end(), [](const QPointer<QWidget>& page) { return page.isNull(); });
            }, 5000);
        }
        // Toasts of the screen before are not this screen's.
        for (QLabel* toast : m_window.findChildren<QLabel*>("toast"))
            delete toast;
        if (LxTabBarWidget* tabs = shell())
            tabs->selectTab(0);
        waitFor([&] { return home() != nullptr; }, 5000);
    }

    bool wantsAny(const QStringList& names) const
    {
        if (m_only.isEmpty())
            return true;
        for (const QString& name : names)
            if (m_only.contains(name))
                return true;
        return false;
    }
    bool wants(const QString& name) const { return m_only.isEmpty() || m_only.contains(name); }
    // Runs the step with the server address on the tour's server that answers with rows, when
    // there is one, and puts the address back after it.
    void withRows(const std::function<void()>& step)
    {
        if (m_rowsBase.isEmpty())
            return step();
        Preferences& sp = app().sp();
        const QString before = sp.getString(ServiceConfig::kServerBaseUrlKey).value_or(QString());
        sp.setString(ServiceConfig::kServerBaseUrlKey, m_rowsBase);
        step();
        sp.setString(ServiceConfig::kServerBaseUrlKey, before);
    }
    void setRowsBase(QString base) { m_rowsBase = std::move(base); }
    bool signedOut() const { return m_signedOut; }
    void setSignedOut(bool signedOut) { m_signedOut = signedOut; }
    void setOnly(QStringList only) { m_only = std::move(only); }
    const QString& state() const { return m_state; }
    bool anyFailed() const { return m_failed; }

private:
    QImage grab() const
    {
        QScreen* screen = m_window.screen();
        return screen->grabWindow(m_window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Whether every visible web page has loaded; notes whether one is shown: a page's first
    // paint can come well after its load on a busy machine, so such a screen waits longer.
    bool webPagesLoaded()
    {
        m_webShown = false;
        for (QWebEngineView* view : m_window.findChildren<QWebEngineView*>()) {
            if (!view->isVisible() || !view->page())
                continue;
            m_webShown = true;
            if (!m_watched.contains(view)) {
                m_watched.insert(view, false);
                QPointer<QWebEngineView> watched(view);
                QObject::connect(view, &QWebEngineView::loadStarted, view, [this, watched] { m_watched[watched] = false; });
                QObject::connect(view, &QWebEngineView::loadFinished, view, [this, watched] { m_watched[watched] = true; });
                // A page loaded before the tour looked at it: ask the document itself.
                view->page()->runJavaScript(QStringLiteral("document.readyState"), [this, watched](const QVariant& r) {
                    if (watched && r.toString() == QLatin1String("complete"))
                        m_watched[watched] = true;
                });
            }
            if (!m_watched.value(view))
                return false;
        }
        return true;
    }

    MainWindow& m_window;
    QString m_state;
    QString m_out;
    QStringList m_only;
    QString m_rowsBase;
    bool m_signedOut = false;
    bool m_unsettled = false;
    bool m_failed = false;
    bool m_webShown = false;
    QHash<QWebEngineView*, bool> m_watched;
};

// Types the text into the widget key by key (QTest's key clicks take ASCII only).
void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

// A picture file to pick (a sun over the sea) in the temporary folder.
QString writePicture()
{
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(QColor("#7FB3D5"));
    QPainter painter(&picture);
    painter.setBrush(QColor("#F5B041"));
    painter.drawEllipse(QPoint(600, 400), 260, 260);
    painter.end();
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("brilo-tour-picture.png"));
    picture.save(path);
    return path;
}

// A PDF of three A5 pages of study notes in the temporary folder.
QString writePdf()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("brilo-tour-notes.pdf"));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(72);
    QPainter painter(&writer);
    const QStringList titles { QStringLiteral("第一章 细胞的结构"), QStringLiteral("第二章 光合作用"),
        QStringLiteral("第三章 呼吸作用") };
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0)
            writer.newPage();
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(36, 40, 350, 40), Qt::AlignLeft, titles.at(i));
        font.setPixelSize(13);
        font.setBold(false);
        painter.setFont(font);
        painter.drawText(QRect(36, 100, 350, 400), Qt::TextWordWrap,
            QStringLiteral("要点：细胞膜、细胞质和细胞核是细胞的基本结构。叶绿体把光能转化为化学能，"
                           "线粒体是有氧呼吸的主要场所。\n\n复习题：1. 说出细胞膜的功能。2. 写出光合作用的总反应式。"));
        painter.setPen(QColor("#7FB3D5"));
        painter.drawRect(36, 330, 350, 150);
        painter.drawText(QRect(36, 330, 350, 150), Qt::AlignCenter, QStringLiteral("图 %1").arg(i + 1));
    }
    painter.end();
    return path;
}

// A .docx of a few paragraphs (a title, questions and answers) in the temporary folder.
QString writeDocx()
{
    QTemporaryDir parts;
    const QList<std::pair<QString, QByteArray>> files {
        { "[Content_Types].xml",
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
            R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
            R"(</Types>)" },
        { "_rels/.rels",
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
            R"(</Relationships>)" },
    };
    QByteArray body;
    const auto paragraph = [&body](const QString& text, bool bold = false) {
        body += "<w:p><w:r>" + QByteArray(bold ? "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>" : "")
            + "<w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
    };
    paragraph(QStringLiteral("古诗词复习"), true);
    // A banner wider than the page: the page draws it at its own width.
    body += R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="22860000" cy="4762500"/><wp:docPr id="1" name="banner"/>)"
            R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
            R"(<pic:nvPicPr><pic:cNvPr id="1" name="banner.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
            R"(<pic:blipFill><a:blip r:embed="rIdBanner"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData>)"
            R"(</a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    const QStringList lines { QStringLiteral("“床前明月光”的下一句是什么？"), QStringLiteral("疑是地上霜。"),
        QStringLiteral("《静夜思》的作者是谁？"), QStringLiteral("李白，唐代诗人，被称为“诗仙”。"),
        QStringLiteral("“春眠不觉晓”出自哪首诗？"), QStringLiteral("孟浩然《春晓》。") };
    for (const QString& line : lines)
        paragraph(line);
    const QByteArray document
        = R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
          R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
          R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
          R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)"
        + body + "</w:body></w:document>";
    const QByteArray relationships
        = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rIdBanner" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/banner.png"/>)"
          R"(</Relationships>)";
    QImage banner(2400, 500, QImage::Format_RGB32);
    banner.fill(QColor("#D6EAF8"));
    QPainter painter(&banner);
    QFont font = painter.font();
    font.setPixelSize(80);
    painter.setFont(font);
    painter.setPen(QColor("#1B4F72"));
    painter.drawText(banner.rect(), Qt::AlignCenter, QStringLiteral("床前明月光 · 疑是地上霜 · 举头望明月 · 低头思故乡"));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    banner.save(&buffer, "PNG");
    QStringList names;
    for (const auto& [name, content] : files
             + QList<std::pair<QString, QByteArray>> { { "word/document.xml", document },
                 { "word/_rels/document.xml.rels", relationships }, { "word/media/banner.png", png } }) {
        const QString file = QDir(parts.path()).filePath(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return {};
        names << name;
    }
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("brilo-tour-poems.docx"));
    return writeFolderFilesZip(path, parts.path(), names).ok() ? path : QString();
}

// Runs the script in the web view and waits for its answer.
QVariant js(QWebEngineView* view, const QString& script)
{
    std::optional<QVariant> result;
    view->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    waitFor([&] { return result.has_value(); }, 20000);
    return result.value_or(QVariant());
}

// Opens the card editor (on a new note, or on the note given) and waits for its page.
LxCreatCardsWidget* openEditor(Tour& t, std::optional<QVariantMap> card)
{
    auto* editor = new LxCreatCardsWidget(std::nullopt, std::move(card), [] {});
    bool ready = false;
    QObject::connect(editor, &LxCreatCardsWidget::editorInfoSent, editor, [&ready] { ready = true; });
    app().routerPush(t.home(), editor);
    waitFor([&] { return ready; }, 30000);
    QObject::disconnect(editor, &LxCreatCardsWidget::editorInfoSent, nullptr, nullptr);
    return editor;
}

// The card editor and its tools: the link dialog, a table, the colour and style panels, a note
// with typeset formulas and tags, and the crop dialog of a picture.
void editorTour(Tour& t)
{
    const auto focusField = [](LxCreatCardsWidget* editor) {
        js(editor->webView(),
            "(function(){var f=document.querySelectorAll('.lx-field-body')[0];f.focus();"
            "var r=document.createRange();r.selectNodeContents(f);r.collapse(false);"
            "var s=getSelection();s.removeAllRanges();s.addRange(r);setCkeditorFirstPosition();})()");
    };
    if (t.wants("editor")) {
        openEditor(t, std::nullopt);
        t.shot("editor");
        t.reset();
    }
    if (t.wants("editor-link")) {
        LxCreatCardsWidget* editor = openEditor(t, std::nullopt);
        if (auto* link = editor->findChild<QToolButton*>(QStringLiteral("tool_链接"))) {
            link->click();
            t.shot("editor-link");
        } else {
            t.skip("editor-link", "no link tool");
        }
        t.reset();
    }
    if (t.wants("editor-table")) {
        LxCreatCardsWidget* editor = openEditor(t, std::nullopt);
        focusField(editor);
        if (QToolButton* table = editor->toolButton(changeLangeString("表格"))) {
            table->click();
            t.shot("editor-table");
        } else {
            t.skip("editor-table", "no table tool");
        }
        t.reset();
    }
    const struct
    {
        const char* name;
        const char* tool;
    } panels[] = { { "editor-colour", "颜色" }, { "editor-style", "样式" } };
    for (const auto& panel : panels) {
        if (!t.wants(panel.name))
            continue;
        LxCreatCardsWidget* editor = openEditor(t, std::nullopt);
        if (QToolButton* tool = editor->toolButton(changeLangeString(panel.tool))) {
            tool->click();
            t.shot(panel.name);
        } else {
            t.skip(panel.name, "no such tool");
        }
        t.reset();
    }
    if (t.wants("editor-formula")) {
        // A note with an inline and a block formula, and two tags.
        DbService& db = app().db();
        const qint64 nid = db.newId("notes");
        const QString front = QStringLiteral(R"(圆的面积 <span class="lx-math">\(\pi r^2\)</span> 与 \[\sum_{i=1}^{n} i\])");
        db.insert("notes",
            { { "id", nid }, { "guid", db.newGuid() }, { "mid", 1000000000000LL }, { "mod", 5 }, { "usn", -1 },
                { "tags", QStringLiteral(" 数学 公式 ") }, { "flds", front + QChar(0x1f) + QStringLiteral("背面") },
                { "sfld", QStringLiteral("圆的面积") }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
        const qint64 cid = db.newId("cards");
        db.insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", 1 }, { "ord", 0 }, { "mod", 5 }, { "usn", -1 }, { "type", 0 },
                { "queue", 0 }, { "due", 999 }, { "ivl", 0 }, { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 },
                { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        openEditor(t, db.queryOne("cards", "id = ?", { cid }).value_or(QVariantMap()));
        t.shot("editor-formula");
        t.reset();
    }
    if (t.wants("editor-crop")) {
        const QString path = writePicture();
        QPointer<ImageCropDialog> crop = ImageCropDialog::open(t.home(), path, [](const std::optional<QString>&) {});
        t.shot("editor-crop");
        if (crop)
            crop->cancel();
        t.reset();
        QFile::remove(path);
    }
}

// The voice recording sheet over the card editor, opened as the editor opens it, with the
// program's recorder whose check that the finished file plays never answers: given up after a
// second, the sheet says that it could not tell.
void recordSheetTour(Tour& t)
{
    class UnansweredCheckRecorder : public QtAudioRecorder
    {
    public:
        UnansweredCheckRecorder()
            : QtAudioRecorder([](QObject*, const QString&, std::function<void(const QString&)>) {}, 1000)
        {
        }
        // Without a microphone the backend records silence: enough for the check to decide.
        bool hasInput() const override { return true; }
    };
    LxCreatCardsWidget* editor = openEditor(t, std::nullopt);
    LxStudyRecordWidget::Devices devices;
    auto owned = std::make_unique<UnansweredCheckRecorder>();
    const UnansweredCheckRecorder* recorder = owned.get();
    devices.recorder = std::move(owned);
    QPointer<LxStudyRecordWidget> sheet
        = new LxStudyRecordWidget(QString(), [](const QString&) {}, [] {}, std::move(devices));
    App::ModalOptions options;
    options.height = LxStudyRecordWidget::kSheetHeight;
    app().modalPage(editor, sheet, options);
    const auto tap = [&](const char* name) {
        if (auto* button = sheet->findChild<QToolButton*>(QString::fromLatin1(name)))
            t.click(button);
    };
    // Some sound in the file, so that the check is what decides; a backend that now and then
    // takes no sound in ends the try, and the user records again.
    bool recorded = false;
    for (int attempt = 0; attempt < 3 && sheet && !recorded; ++attempt) {
        waitFor([&] { return !sheet || !sheet->flow().finishing(); }, 30000);
        tap("recordCentre");
        waitFor([&] { return !sheet || recorder->recordedMs() >= 500 || !sheet->flow().recording(); }, 60000);
        recorded = sheet && sheet->flow().recording();
    }
    if (!recorded) {
        t.skip("record-check-given-up", "the recorder took no sound in");
        t.reset();
        return;
    }
    tap("recordRight");
    waitFor([&] { return !sheet || !sheet->flow().finishing(); }, 60000);
    if (!sheet || sheet->flow().problem() != QString::fromUtf8(AudioRecordFlow::kUnchecked)) {
        t.skip("record-check-given-up",
            QStringLiteral("the sheet says \"%1\"").arg(sheet ? sheet->flow().problem() : QString()));
        t.reset();
        return;
    }
    t.shot("record-check-given-up");
    t.reset();
}

// Holds each batch change on its worker, nothing written yet, until let go: the working note
// stays up to be pictured. A held change goes on by itself after two minutes, so the tour ends.
class BatchHold
{
public:
    BatchHold()
    {
        CardBatchJob::setWorkHookForTesting([state = m_state] {
            std::unique_lock lock(state->mutex);
            state->held = true;
            state->changed.wait_for(lock, std::chrono::minutes(2), [&] { return state->released; });
        });
    }
    ~BatchHold()
    {
        release();
        CardBatchJob::setWorkHookForTesting({});
    }
    BatchHold(const BatchHold&) = delete;
    BatchHold& operator=(const BatchHold&) = delete;

    bool held() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->held;
    }
    void release()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// On the deck page's directory tab: the list 全部卡片 selected whole and paused as a user does it
// (全选, 批量暂停, 确定), pictured while the change is held on its worker behind the working note,
// then once it has ended (its toast kept up long enough to be pictured).
void batchTour(Tour& t, LxDeckDetailWidget* deck)
{
    LxDeckDetailMenuWidget* directory = deck->directoryTab();
    if (!directory) {
        t.skip("deck-batch-working", "no directory tab");
        return;
    }
    deck->setTabIndex(1);
    if (auto* chip = directory->findChild<QPushButton*>(QStringLiteral("menuChip1")))
        t.click(chip);
    else
        directory->setMenuTypeIndex(1);
    waitFor([&] { return directory->menuTypeIndex() == 1 && !directory->isLoading(); }, 60000);
    // What the card menu's 批量选中 does.
    directory->setSelectionMode(true);
    CardBatchController* batch = directory->batch();
    if (auto* selectAll = directory->findChild<QPushButton*>(QStringLiteral("selectAll")); selectAll && selectAll->isVisible())
        t.click(selectAll);
    else
        directory->selectAllCards();
    waitFor([&] { return !batch->isReadingIds() && !batch->selection().ids().isEmpty(); }, 60000);
    if (batch->selection().ids().isEmpty()) {
        t.skip("deck-batch-working", "全选 selected nothing");
        return;
    }
    auto* more = directory->findChild<LxPopOverMoreWidget*>(QStringLiteral("batchMore"));
    if (!more) {
        t.skip("deck-batch-working", "no batch menu");
        return;
    }
    BatchHold hold;
    t.click(more);
    PopOverRow* pause = more->popOver() ? more->popOver()->findChild<PopOverRow*>(QStringLiteral("moreRow1")) : nullptr;
    if (!pause || pause->text() != changeLangeString("批量暂停")) {
        t.skip("deck-batch-working", "no row 批量暂停 in the batch menu");
        return;
    }
    t.click(pause);
    QPushButton* ok = nullptr;
    waitFor([&] {
        for (OverlayRoute* route : t.root()->window()->findChildren<OverlayRoute*>())
            if (route->isVisible() && (ok = route->findChild<QPushButton*>(QStringLiteral("confirmOk"))))
                return true;
        return false;
    }, 5000);
    if (!ok) {
        t.skip("deck-batch-working", "批量暂停 asked nothing");
        return;
    }
    t.click(ok);
    if (!waitFor([&] { return hold.held(); }, 30000)) {
        t.skip("deck-batch-working", "the change did not start on a worker");
        return;
    }
    if (t.wants("deck-batch-working"))
        t.shot("deck-batch-working", true);
    Toast::setDisplayTimeForTesting(60000);
    hold.release();
    waitFor([&] { return !batch->isWorking(); }, 300000);
    // The list is read again after the change.
    waitFor([&] { return !directory->isLoading(); }, 60000);
    if (t.wants("deck-batch-done"))
        t.shot("deck-batch-done");
    Toast::setDisplayTimeForTesting(0);
}

void runTour(Tour& t)
{
    const QString state = t.state();
    const bool failed = state != "normal" && state != "empty" && state != "large";

    // The sign-in page a first start shows; a failed code request where the server fails.
    const bool signedIn = (state == "offline" || state == "refused") && !t.signedOut();
    if (!signedIn) {
        waitFor([&] { return t.root()->findChild<LxLoginWidget*>() != nullptr; }, 20000);
        if (t.wants("sign-in"))
            t.shot("sign-in");
        LxLoginWidget* login = t.root()->findChild<LxLoginWidget*>();
        if (login) {
            for (QLineEdit* field : login->findChildren<QLineEdit*>()) {
                if (field->isVisible()) {
                    QTest::keyClicks(field, "13800138000");
                    break;
                }
            }
        }
        if (failed && login && t.wants("sign-in-code")) {
            login->getCode();
            t.shot("sign-in-code");
        }
        // "暂不登录" comes only once a sign-in request could not reach the server: the code
        // request goes to the tour's closed address (or its failing server).
        if (login && !login->offersWayWithoutAccount())
            login->getCode();
        waitFor([&] { return t.findText(changeLangeString("暂不登录")) != nullptr; }, 20000);
        t.click(changeLangeString("暂不登录"));
    }
    if (!waitFor([&] { return t.home() != nullptr; }, 20000)) {
        t.skip("home", "the tab shell did not open");
        return;
    }

    Sarvi_HomeWidget* home = t.home();
    // A large collection's deck list takes a while to be counted.
    waitFor([&] { return !home->decks().isEmpty() || state == "empty"; }, 60000);
    if (t.wants("home"))
        t.shot("home");
    const bool hasDecks = !t.home()->decks().isEmpty();

    if (t.wants("home-menu")) {
        auto* cell = t.home()->findChild<LxHomeDeckCellWidget*>();
        if (cell && cell->parentWidget()) {
            // A right click on the row (the cell's holder takes the menu).
            QWidget* row = cell->parentWidget();
            const QPoint at(row->width() / 3, row->height() / 2);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, row->mapToGlobal(at));
            QCoreApplication::sendEvent(row, &menu);
            waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
            t.shot("home-menu");
            t.reset();
        } else {
            t.skip("home-menu", "no deck row");
        }
    }

    // The deck page and its tabs, then the study card.
    if (t.wantsAny({ "deck", "deck-cards", "deck-notes", "deck-favourites", "deck-batch-working", "deck-batch-done",
            "study-front", "study-back", "study-flag" })) {
        if (!hasDecks) {
            t.skip("deck", "no deck");
        } else {
            // The first deck with cards (the list starts with the empty Default deck).
            const QList<DecksModel>& decks = t.home()->decks();
            int index = 0;
            while (index + 1 < decks.size() && decks.at(index).totalCount == 0)
                ++index;
            t.home()->openDeck(index);
            auto* deck = [&]() -> LxDeckDetailWidget* {
                LxDeckDetailWidget* page = nullptr;
                waitFor([&] { return (page = t.topAs<LxDeckDetailWidget>()) != nullptr; }, 5000);
                return page;
            }();
            if (deck) {
                // Over many notes the counts and the lists come from a worker.
                waitFor([&] { return deck->hasDeckModel() && !deck->isReadingCounts() && !deck->isLoading(); }, 60000);
                t.shot("deck");
                const char* tabs[] = { "deck-cards", "deck-notes", "deck-favourites" };
                for (int i = 0; i < 3; ++i) {
                    if (!t.wants(tabs[i]))
                        continue;
                    deck->setTabIndex(i + 1);
                    // The directory reads its tree on a worker.
                    if (LxDeckDetailMenuWidget* directory = deck->directoryTab(); directory && i == 0)
                        waitFor([directory] {
                            CardGridView* first = directory->sectionGrid(0);
                            return !directory->isLoading() && (!first || first->cellAt(0));
                        }, 60000);
                    t.shot(tabs[i]);
                }
                if (t.state() == "large" && t.wantsAny({ "deck-batch-working", "deck-batch-done" }))
                    batchTour(t, deck);
                deck->setTabIndex(0);
                if (t.wantsAny({ "study-front", "study-back", "study-flag" })) {
                    deck->startStudy();
                    LxStudyWidget* study = nullptr;
                    if (waitFor([&] { return (study = t.topAs<LxStudyWidget>()) != nullptr; }, 5000)) {
                        waitFor([&] { return !study->currentCard().isEmpty(); }, 10000);
                        t.shot("study-front");
                        study->onTapShowAnswer();
                        waitFor([&] { return study->isAnswerShown(); }, 5000);
                        t.shot("study-back");
                        if (t.click(changeLangeString("标记"), study)) {
                            waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
                            t.shot("study-flag");
                        } else {
                            t.skip("study-flag", "no 标记 button");
                        }
                    } else {
                        t.skip("study-front", "the study page did not open");
                    }
                }
            }
            t.reset();
        }
    }

    // The deck editor of the first deck (its cover), and a picked cover whose upload ends.
    if (t.wantsAny({ "deck-editor", "deck-editor-upload" })) {
        if (hasDecks)
            t.home()->creatDecks(t.home()->decks().first());
        else
            t.home()->creatDecks(std::nullopt);
        LxCreatDeckWidget* editor = nullptr;
        waitFor([&] { return (editor = t.topAs<LxCreatDeckWidget>()) != nullptr; }, 5000);
        if (!editor)
            t.skip("deck-editor", "the deck editor did not open");
        if (editor && t.wants("deck-editor"))
            t.shot("deck-editor");
        if (editor && t.wants("deck-editor-upload")) {
            const QString path = writePicture();
            editor->pickedPicture(path);
            waitFor([&] { return !editor->isUploading(); }, 20000);
            t.shot("deck-editor-upload");
            QFile::remove(path);
        }
        t.reset();
    }

    // Pages pushed from the home tab, and what is pictured after a step on some of them.
    struct Pushed
    {
        const char* name;
        std::function<QWidget*()> make;
        const char* stepName = nullptr;
        std::function<void(QWidget*)> step = {};
    };
    const QList<Pushed> pages = {
        { "import-pictures", [] { return new LxImageImportWidget([] {}); }, "import-pictures-tiles",
            [](QWidget* page) {
                // Three pictures chosen at once.
                QStringList paths;
                for (int i = 0; i < 3; ++i) {
                    const QString path = writePicture();
                    const QString copy = QDir(QDir::tempPath()).filePath(QStringLiteral("brilo-tour-%1.png").arg(i));
                    QFile::remove(copy);
                    QFile::rename(path, copy);
                    paths << copy;
                }
                static_cast<LxImageImportWidget*>(page)->addPickedPaths(-1, paths);
            } },
        { "import-pdf", [] { return new LxPDFImportWidget([] {}); }, "import-pdf-loaded",
            [](QWidget* page) {
                auto* pdf = static_cast<LxPDFImportWidget*>(page);
                pdf->loadPdf(writePdf());
                waitFor([pdf] { return pdf->pageCount() > 0; }, 10000);
            } },
        { "import-ai", [] { return new LxAICreatCardsWidget([] {}); }, "import-ai-failed",
            [](QWidget* page) {
                // A text file sent to the generator, whose server fails.
                const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("brilo-tour-words.txt"));
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write("光合作用是植物利用光能把二氧化碳和水合成有机物的过程。\n");
                file.close();
                static_cast<LxAICreatCardsWidget*>(page)->uploadFile(path);
            } },
        { "import-word", [] { return new LxWordViewWidget([] {}); }, "import-word-loaded",
            [](QWidget* page) {
                auto* word = static_cast<LxWordViewWidget*>(page);
                bool shown = false;
                const QMetaObject::Connection watch = QObject::connect(word, &LxWordViewWidget::pageMessage, word, [&shown](const QString& channel, const QString& text) {
                    if (channel == "loadNotification" && (text.startsWith("converted:") || text.startsWith("failed:")))
                        shown = true;
                });
                waitFor([word] { return !word->pagePath().isEmpty(); }, 20000);
                word->openDocument(writeDocx());
                waitFor([&shown] { return shown; }, 20000);
                QObject::disconnect(watch);
            } },
        { "import-text", [] { return new LxTextImportWidget([] {}); } },
        { "import-sheet", [] { return new LxExcelImportWidget([] {}); } },
        { "person", [] { return new LxMinePersonWidget; } },
        { "study-record", [] { return new LxEasyStudyDataWidget; } },
        { "audio-cache", [] { return new LxMineAudioManagerWidget; } },
        { "media", [] { return new LxMineMediaManagerWidget; } },
    };
    for (const Pushed& page : pages) {
        const bool stepWanted = page.stepName && t.wants(page.stepName);
        if (!t.wants(page.name) && !stepWanted)
            continue;
        QWidget* shown = page.make();
        app().routerPush(t.home(), shown);
        if (auto* record = qobject_cast<LxEasyStudyDataWidget*>(shown))
            waitFor([record] { return !record->isLoading(); }, 20000);
        if (t.wants(page.name))
            t.shot(page.name);
        if (stepWanted) {
            page.step(shown);
            t.shot(page.stepName);
        }
        t.reset();
    }

    if (t.wantsAny({ "editor", "editor-link", "editor-table", "editor-colour", "editor-style", "editor-formula",
            "editor-crop" }))
        editorTour(t);

    if (t.wants("record-check-given-up"))
        recordSheetTour(t);

    if (t.wantsAny({ "search", "search-chip" })) {
        t.home()->openSearch();
        LxDeckSeachWidget* search = nullptr;
        waitFor([&] { return (search = t.topAs<LxDeckSeachWidget>()) != nullptr; }, 5000);
        if (search) {
            waitFor([&] { return !search->isSearching(); }, 20000);
            t.shot("search");
            if (t.wants("search-chip")) {
                // A keyword typed in the field, then the type chip 新卡 chosen.
                for (QLineEdit* field : search->findChildren<QLineEdit*>()) {
                    if (field->isVisible()) {
                        typeText(field, changeLangeString("学习"));
                        QTest::keyClick(field, Qt::Key_Return);
                        break;
                    }
                }
                waitFor([&] { return !search->isSearching(); }, 20000);
                if (!t.click(changeLangeString("新卡"), search))
                    t.skip("search-chip", "no chip 新卡");
                waitFor([&] { return !search->isSearching(); }, 20000);
                t.shot("search-chip");
            }
        }
        t.reset();
    }
    if (t.wants("leaderboard")) {
        t.withRows([&] {
            t.home()->openLeaderboard();
            t.shot("leaderboard");
            t.reset();
        });
    }
    if (t.wants("sync")) {
        t.home()->startSync();
        t.shot("sync");
        t.reset();
    }
    if (t.wants("toast-dialog")) {
        // The deck list's own question before a deck is deleted, and a failure told meanwhile.
        if (!t.home()->decks().isEmpty())
            t.home()->deleteDecks(t.home()->decks().last().deckMap);
        Toast::show(t.root(), changeLangeString("请求出错～"), 60000);
        t.shot("toast-dialog");
        t.reset();
    }

    // The other tabs.
    const struct
    {
        const char* name;
        int index;
    } tabs[] = { { "resource", 1 }, { "statistics", 2 }, { "mine", 3 } };
    for (const auto& tab : tabs) {
        if (!t.wants(tab.name) && !(tab.index == 2 && t.wantsAny({ "statistics-time", "statistics-curve" })))
            continue;
        if (tab.index == 1) {
            t.withRows([&] {
                t.shell()->selectTab(tab.index);
                t.shot(tab.name);
            });
            t.reset();
            continue;
        }
        t.shell()->selectTab(tab.index);
        if (t.wants(tab.name))
            t.shot(tab.name);
        if (tab.index == 2) {
            if (auto* stats = qobject_cast<LxDataRelogWidget*>(t.shell()->currentPage())) {
                const struct
                {
                    const char* name;
                    int tab;
                } subTabs[] = { { "statistics-time", 4 }, { "statistics-curve", 5 } };
                for (const auto& sub : subTabs) {
                    if (!t.wants(sub.name))
                        continue;
                    stats->setCurrentTab(sub.tab);
                    waitFor([&] { return !stats->isLoading(); }, 20000);
                    t.shot(sub.name);
                }
            }
        }
        t.reset();
    }
}

// The screens whose picture a state changes; every screen in the normal state.
QStringList screensOf(const QString& state, bool signedOut)
{
    if (signedOut)
        return { "sign-in", "sign-in-code" };
    if (state == "empty")
        return { "home", "deck", "deck-cards", "deck-notes", "deck-favourites", "deck-editor", "search", "editor",
            "import-pictures", "import-pdf", "import-ai", "statistics", "statistics-time", "statistics-curve",
            "study-record", "audio-cache", "media" };
    if (state == "failed")
        return { "sign-in-code", "home", "deck-editor-upload", "import-ai-failed", "sync", "leaderboard", "resource", "mine" };
    if (state == "offline" || state == "refused")
        return { "home", "sync", "leaderboard", "resource", "mine", "person", "toast-dialog" };
    if (state == "large")
        return { "home", "deck", "deck-cards", "deck-batch-working", "deck-batch-done" };
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerAppUrlSchemes();
    QApplication application(argc, argv);
    QApplication::setCursorFlashTime(0); // a blinking caret would keep the window from settling
    QCoreApplication::setOrganizationName("Brilo");
    QCoreApplication::setApplicationName("Brilo");

    QCommandLineParser parser;
    parser.setApplicationDescription("Opens the program's screens in turn and saves a picture of each.");
    parser.addHelpOption();
    const QCommandLineOption sizeOption("size", "The window size, WIDTHxHEIGHT (default 1280x800).", "size", "1280x800");
    const QCommandLineOption stateOption("state", "normal, empty, failed, offline, refused or large (default normal).", "state", "normal");
    const QCommandLineOption outOption("out", "The folder for the pictures (default: the working folder).", "folder", ".");
    const QCommandLineOption onlyOption("only", "Only these screens, comma-separated.", "names");
    const QCommandLineOption signedOutOption("signed-out",
        "offline and refused: start without a stored session (the sign-in page in that state).");
    parser.addOptions({ sizeOption, stateOption, outOption, onlyOption, signedOutOption });
    parser.process(application);

    const QStringList size = parser.value(sizeOption).split('x');
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());
    const QString state = parser.value(stateOption);
    if (windowSize.isEmpty() || !QStringList { "normal", "empty", "failed", "offline", "refused", "large" }.contains(state)) {
        QTextStream(stderr) << "unexpected --size or --state\n";
        return 2;
    }
    QDir().mkpath(parser.value(outOption));

    // Every service address local before anything can send a request: a closed port, or the
    // tour's own server for the failed states.
    // The normal state's pages that list what the server holds get their rows from a server
    // of the tour's (the other requests stay on the closed port).
    const bool signedOut = parser.isSet(signedOutOption);
    std::unique_ptr<LocalServer> server;
    QString base = QStringLiteral("http://127.0.0.1:9");
    if (state == "failed" || state == "refused" || state == "normal") {
        server = std::make_unique<LocalServer>(state == "failed" ? LocalServer::Mode::Drop
                : state == "refused"                             ? LocalServer::Mode::Refuse
                                                                 : LocalServer::Mode::Rows);
        if (!server->listen(QHostAddress::LocalHost, 0)) {
            QTextStream(stderr) << "cannot listen on 127.0.0.1\n";
            return 1;
        }
        if (state != "normal")
            base = server->base();
    }
    App& a = app();
    a.init();
    for (const QString& key : { ServiceConfig::kServerBaseUrlKey, ServiceConfig::kAiHostKey,
             ServiceConfig::kAzureTokenUrlKey, ServiceConfig::kAzureTtsHostKey })
        a.sp().setString(key, base);
    a.sp().setBool("hasShowLuanch", true);
    if ((state == "offline" || state == "refused") && !signedOut) {
        // A stored session: the server cannot be reached, or refuses it.
        a.sp().setString("authToken", "tour-session");
        a.sp().setInt("userId", 1);
    }

    MainWindow window;
    appMain(nullptr, window.engineView());
    window.resize(windowSize);
    window.move(0, 0);
    window.show();
    waitFor([&] { return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed(); }, 10000);
    window.resize(windowSize);

    Tour tour(window, state, parser.value(outOption));
    if (parser.isSet(onlyOption)) {
        QStringList only = parser.value(onlyOption).split(',', Qt::SkipEmptyParts);
        // A start without a session reaches only the sign-in page.
        if (signedOut)
            only.removeIf([&](const QString& name) { return !screensOf(state, true).contains(name); });
        tour.setOnly(only.isEmpty() ? QStringList { "none" } : only);
    } else
        tour.setOnly(screensOf(state, signedOut));
    tour.setSignedOut(signedOut);
    if (state == "normal")
        tour.setRowsBase(server->base());
    QTimer::singleShot(0, [&] {
        runTour(tour);
        QCoreApplication::exit(tour.anyFailed() ? 1 : 0);
    });
    return application.exec();
}
