#pragma once

#include "common/Result.h"
#include "service/cards/CardSelection.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

class CardBatchOps;
class LxPopOverMoreWidget;
class LxPopOvertextWidget;
class OverlayRoute;
class QLabel;
class QPushButton;
class QWidget;

// The selection and the batch actions of a card list page (the card search, the deck page's
// study and directory tabs).
// Each action runs one `CardBatchOps` transaction on a worker (`CardBatchJob`), whatever the number
// of cards, while a working note covers the window; it then ends alike: "操作成功", nothing
// selected, selection mode off and the page's list read again. A refused or failed action shows
// its text and changes neither the collection, the selection nor the list. The move and note-type actions ask for their
// target with the deck and note-type pickers first; the single-card delete asks for confirmation
// (the batch menu asks for its own rows).
class CardBatchController : public QObject
{
    Q_OBJECT
public:
    // `host`: the page the pickers and dialogs open over. `reload`: reads the page's list again
    // and shows it.
    CardBatchController(QWidget* host, std::function<void()> reload);

    CardSelection& selection() { return m_selection; }
    const CardSelection& selection() const { return m_selection; }
    // The rows "全选" takes: the list the page shows.
    void setRows(std::function<QList<QVariantMap>()> rows) { m_rows = std::move(rows); }
    // Or the ids of that list, read by `read` and handed to its argument now or later (a long
    // list's ids are read on a worker). "全选" waits for them; a failure is shown and selects
    // nothing.
    using IdsDone = std::function<void(const ResultOf<QList<qint64>>&)>;
    void setIdsReader(std::function<void(IdsDone)> read) { m_readIds = std::move(read); }
    // "全选" waits for the list's ids.
    bool isReadingIds() const { return m_readingIds; }
    // The deck record the move picker starts from; none over the whole collection.
    void setCurrentDeck(std::optional<QVariantMap> deck) { m_currentDeck = std::move(deck); }

    void setSelectionMode(bool on);
    void toggle(qint64 cardId);
    // "全选" / "反选".
    void selectAll();

    void setCardsNew();
    void unsuspendCards();
    void suspendCards();
    void deleteCards();
    void copyCards();
    // Opens the note-type picker; the chosen type is given to the selected cards' notes.
    void changeCardsModel();
    void changeCardsModelTo(qint64 mid);
    // Opens the deck picker; the selected cards go to the chosen deck.
    void moveCards();
    void moveCardsTo(qint64 did);
    void flagCards(int flag);

    // The long-press menu's actions on one card: delete after confirmation ("删除成功", the list
    // read again, the selection untouched); a flag from the flag menu in a dialog.
    OverlayRoute* deleteOneCard(const QVariantMap& card);
    // The long-press menu of one card, at `at` in the host window's coordinates: 编辑卡片 (only
    // with `edit`), 标记颜色, 批量选中/退出选择, 卡片信息 and 删除卡片. `edit.afterEdit` runs when the
    // editor closes.
    struct EditEntry {
        std::function<void()> afterEdit;
    };
    void cardMenu(const QVariantMap& card, QPoint at, std::optional<EditEntry> edit);
    OverlayRoute* flagOneCard(const QVariantMap& card);
    void flagOneCardAs(qint64 cardId, int flag);

    // An action's change is being written; the working note is shown meanwhile.
    bool isWorking() const { return m_working; }

    // The bar shown in selection mode: "已选N", "全选"/"反选", 标记, 移动 and the batch menu. Made
    // once; the caller places it.
    QWidget* batchBar();
    // The bar's count and select-all label follow the selection.
    void updateBar();

signals:
    // The selection or selection mode changed: the page redraws its cells and bars.
    void selectionChanged();

private:
    bool refuseEmpty();
    // Runs the change on a worker behind the working note; `ended` gets its outcome afterwards
    // (the commit announced first). One change at a time.
    template <typename T>
    void runBatch(std::function<ResultOf<T>(CardBatchOps&)> change,
        std::function<void(CardBatchController&, const ResultOf<T>&)> ended);
    // The same for the selected cards, refused at once when none is selected; ends with finish.
    template <typename T> void runOnSelection(std::function<ResultOf<T>(CardBatchOps&, const QList<qint64>&)> change);
    void finish(bool ok, const QString& failure);
    template <typename T> void finish(const ResultOf<T>& result) { finish(result.ok(), result.shownMessage()); }

    QPointer<QWidget> m_host;
    std::function<void()> m_reload;
    std::function<QList<QVariantMap>()> m_rows;
    std::function<void(IdsDone)> m_readIds;
    bool m_readingIds = false;
    std::optional<QVariantMap> m_currentDeck;
    CardSelection m_selection;
    QPointer<QWidget> m_bar;
    bool m_working = false;
    QPointer<OverlayRoute> m_workingNote;
    QLabel* m_count = nullptr;
    QPushButton* m_selectAll = nullptr;
};
