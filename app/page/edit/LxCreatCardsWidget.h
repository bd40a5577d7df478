#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorWebPage;
class LxCreatToolsColorWidget;
class LxCreatToolsStylesWidget;
class QLabel;
class QPushButton;
class QToolButton;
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

    const QStringList& tagList() const { return m_tagList; }
    QWebEngineView* webView() const { return m_webView; }
    // The last argument handed to the page's passParametersApp.
    const QVariantMap& lastPageParameters() const { return m_lastPageParameters; }
    // The web-editing hint over the tag row; null once closed for good.
    QWidget* editorTips() const { return m_editorTips; }
    bool editorTipsShown() const { return m_editorTipsShown; }
    // The id of the edited note's type when the collection no longer has it (the note is shown
    // with its stored fields and cannot be saved until another type is chosen), else 0.
    qint64 missingModelId() const { return m_missingModelId; }

    void saveBtnDidClicked();
    void setEditorInfo();
    QString showDeckName() const;
    // The deck and the note type the next save uses (the pickers of the more menu set them).
    void setCurrentDeck(const QVariantMap& deck);
    // A new note type: the values typed so far go to its fields by position.
    void setCurrentModel(const QVariantMap& model);

    // The toolbar under the page (LxCreatCardsTools.cpp).
    // A toolbar button by its label as shown in Chinese ("样式", "图片", ...).
    QToolButton* toolButton(const QString& label) const;
    QWidget* tagRow() const { return m_tagRow; }
    LxCreatToolsStylesWidget* stylePanel() const { return m_stylePanel; }
    LxCreatToolsColorWidget* colorPanel() const { return m_colorPanel; }
    void toggleStylePanel();
    void toggleColorPanel();
    // Sends a style command {"style", "value"} to the page.
    void setStyle(const QVariantMap& command);
    // The file insertion after the file dialog: the file is classified, copied into the user
    // folder under a name no other file holds, and inserted as a picture, sound or video.
    void insertPickedFile(const QString& path);
    // A finished speech clip, copied and inserted as a sound.
    void insertClip(const QString& path);
    // The recorder's finished file, moved to its new name and inserted as a sound.
    void insertRecording(const QString& path);
    void insertCardLink(const QVariantMap& card);
    // The link dialog's confirmation: only http, https and mailto addresses are inserted.
    bool insertLink(const QString& name, const QString& address);
    void insertFormulaHtml(const QString& html);
    void openFormulaEditor();
    void addTag(const QString& tag);
    // Asks first, then removes the tag from the note's tags.
    void askRemoveTag(const QString& tag);
    void removeTag(const QString& tag);
    // The cards of the notes that carry the tag.
    void openTagCards(const QString& tag);
    void openTagList();
    void openLinkDialog();
    void openImageLibrary();
    void openRecorder();
    void openSpeechClips();
    void openCardSearch();
    // Replaces the platform's file dialog (tests): returns the chosen path, "" for none.
    static void setFilePickerForTesting(std::function<QString(QWidget*)> picker);

signals:
    // A page call of the toolbar ran (its result is in).
    void pageCallDone(const QString& call, const QVariant& result);
    // The page got the note type and the fields (passParametersApp ran).
    void editorInfoSent();
    // A save ended: saved or refused (its message was shown).
    void saveFinished(bool saved);

private:
    void loadWebViewContent();
    void buildEditorTips();
    void closeEditorTips();
    // Hands the note type and the fields to the page: `typed` (flds joined with 0x1F) when
    // given, else the stored note's (edit mode) or empty ones.
    void sendEditorInfo(const std::optional<QString>& typed);
    // Reads the edited card's note into m_noteMap; a failed read is said and keeps the last one.
    bool readEditedNote();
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
    void runPageCall(const QString& call);
    void insertSound(const QString& path, bool recording);
    void buildTools(QWidget* area);
    void rebuildTagRow();
    void refreshToolMarks();
    QString pickFile();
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
    bool m_editorTipsShown = false;
    // Typed values moved to another note type: the page sees them as its starting point, so
    // going back asks before dropping them.
    bool m_carriedChanges = false;
    qint64 m_missingModelId = 0;
    // The edited note could not be read at the last look: nothing is saved over it.
    bool m_noteUnread = false;
    // The collection row could not be read when the page was filled: no note type is known.
    bool m_typesUnread = false;
    QPointer<QWidget> m_leaveQuestion;
    QString m_editorWbPath;
    QString m_userFolder;

    QLabel* m_deckName = nullptr;
    QLabel* m_modelName = nullptr;
    QPushButton* m_saveButton = nullptr;
    QWidget* m_toolArea = nullptr;
    QWidget* m_editorTips = nullptr;
    QWidget* m_panelArea = nullptr;
    QWidget* m_tagRow = nullptr;
    QWidget* m_toolbar = nullptr;
    LxCreatToolsStylesWidget* m_stylePanel = nullptr;
    LxCreatToolsColorWidget* m_colorPanel = nullptr;
    QWebEngineView* m_webView = nullptr;
    EditorWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    std::shared_ptr<CardPageContent> m_content;
};
