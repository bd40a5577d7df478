#pragma once

#include <QVariantMap>
#include <QWidget>
#include <memory>

class ImageCoverWebPage;
class QWebChannel;
class QWebEngineView;
struct CardPageContent;

// The picture cover editor: one picture, already placed in the folder "ImageCoverEditor" of the
// user folder, shown in our own cover editor page, where the user draws, moves, resizes and
// deletes covers. When the page reports its covers, the picture with them becomes one new
// question-and-answer note with its card in the deck, and the page closes; a cancel in the page
// closes it with nothing stored.
class LxImageCoverEditorWidget : public QWidget
{
    Q_OBJECT
public:
    LxImageCoverEditorWidget(const QVariantMap& deck, const QString& fileName, QWidget* parent = nullptr);
    ~LxImageCoverEditorWidget() override;

    QWebEngineView* webView() const { return m_webView; }
    const QString& fileName() const { return m_fileName; }
    qint64 deckId() const { return m_deckId; }

    // Stores the page's value as the note and its card; closes the page when stored.
    void insertCard(const QString& value);

signals:
    // The picture is shown in the page and covers can be drawn.
    void pictureShown();
    // A note was stored from the page's covers.
    void stored(qint64 noteId, qint64 cardId);

private:
    void loadWebViewContent();
    void setEditorInfo();
    void onChannelMessage(const QString& channel, const QString& message);
    void close();

    qint64 m_deckId = 0;
    QString m_fileName;
    QString m_bundleFolder;
    std::shared_ptr<CardPageContent> m_content;
    QWebEngineView* m_webView = nullptr;
    ImageCoverWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    bool m_closed = false;
};
