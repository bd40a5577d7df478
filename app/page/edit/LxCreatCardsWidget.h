#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorWebPage;
class QLabel;
class QPushButton;
class QWebChannel;
class QWebEngineView;
struct CardPageContent;

// The card editor: a new note in a deck (create mode, stays open after each save) or the note of
// a card (edit mode, closes after the save). The fields are edited in the editor page (our own
// bundle in a web view); the page and this screen talk through the page's channels and
// functions. Saving is NoteSaveService's. The callback runs after each save and when the page
// closes. Going back with typed changes asks whether to save them.
class LxCreatCardsWidget : public QWidget
{
    Q_OBJECT
public:
    LxCreatCardsWidget(std::optional<QVariantMap> deck, std::optional<QVariantMap> card,
        std::function<void()> callback, QWidget* parent = nullptr);
    ~LxCreatCardsWidget() override;

    void close();
    // The back arrow and Esc: closes at once when nothing was typed, otherwise asks first
    // (保存 / 不保存 / 取消).
    void requestBack();
    // The question shown while going back with unsaved changes, if any.
    QWidget* leaveQuestion() const { return m_leaveQuestion; }

    const std::optional<QVariantMap>& deck() const { return m_deck; }
    const std::optional<QVariantMap>& card() const { return m_card; }

    const QVariantMap& currentDeck() const { return m_currentDeck; }
    const QVariantMap& currentModel() const { return m_currentModel; }
    const QStringList& tagList() const { return m_tagList; }
    const QVariantMap& stateMap() const { return m_stateMap; }
    bool imageCoverMode() const { return m_imageCoverMode; }
    bool isSaving() const { return m_saving; }
    QWebEngineView* webView() const { return m_webView; }
    // The last argument handed to the page's passParametersApp.
    const QVariantMap& lastPageParameters() const { return m_lastPageParameters; }

    void saveBtnDidClicked();
    void setEditorInfo();
    QString showDeckName() const;
    // The deck and the note type the next save uses (the pickers of the more menu set them).
    void setCurrentDeck(const QVariantMap& deck);
    void setCurrentModel(const QVariantMap& model);

signals:
    // The page got the note type and the fields (passParametersApp ran).
    void editorInfoSent();
    // A save ended: saved or refused (its message was shown).
    void saveFinished(bool saved);

private:
    void loadWebViewContent();
    void setUpChannels();
    void onChannelMessage(const QString& channel, const QString& message);
    void onPageResult(const QVariant& result);
    void insertImage();
    void insertImageBytes(const QByteArray& bytes, const QString& suffix = QStringLiteral("png"));
    void openMoreMenu();
    void openDeckPicker();
    void openModelPicker();
    void refreshTitle();
    void runJs(const QString& script);
    void askBeforeLeaving();

    std::optional<QVariantMap> m_deck;
    std::optional<QVariantMap> m_card;
    std::function<void()> m_callback;

    QVariantMap m_currentDeck;
    QVariantMap m_currentModel;
    std::optional<QVariantMap> m_noteMap;
    QStringList m_tagList;
    QVariantMap m_stateMap;
    QVariantMap m_lastPageParameters;
    bool m_imageCoverMode = false;
    bool m_saving = false;
    bool m_closed = false;
    bool m_checkingChanges = false;
    QPointer<QWidget> m_leaveQuestion;
    QString m_editorWbPath;
    QString m_userFolder;

    QLabel* m_deckName = nullptr;
    QLabel* m_modelName = nullptr;
    QPushButton* m_saveButton = nullptr;
    QWidget* m_toolArea = nullptr;
    QWebEngineView* m_webView = nullptr;
    EditorWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    std::shared_ptr<CardPageContent> m_content;
};
