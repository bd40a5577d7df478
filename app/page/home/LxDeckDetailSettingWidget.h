#pragma once

#include "App.h"
#include "common/OrderedJson.h"
#include "service/decks/DecksModel.h"
#include "service/decks/DecksService.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class CollectionFollower;
class DeckSettingRow;
class QLabel;

// The deck options screen "记忆库设置": the learning plan, daily limits and new-card order of
// the deck's options group, the collection's queue order, pausing, the advanced options and
// the deck maintenance actions (reset, move, sub-deck, rename, delete). Every change is stored
// at once through the core editors; the screen then shows the stored values again and calls
// the opener's callback. A change of the deck or its group made elsewhere (or on the advanced
// screen above it) is shown as well.
class LxDeckDetailSettingWidget : public QWidget
{
    Q_OBJECT
public:
    LxDeckDetailSettingWidget(QVariantMap deckMap, DecksModel deckModel, std::function<void()> callback,
        QWidget* parent = nullptr);
    // The screen of the deck with this id, as it is stored now.
    explicit LxDeckDetailSettingWidget(qint64 deckId, std::function<void()> callback = {}, QWidget* parent = nullptr);

    const QVariantMap& deckMap() const { return m_deckMap; }
    int memoType() const { return m_memoType; }

    void refreshStates();
    void loadMemoType();
    // The choice-menu callbacks.
    void applyLearningPlan(int index);
    void chooseNewOrder(int index);
    void chooseQueueOrder(int index);
    // Stores an entry of the daily limit dialog (type 0 new cards, 1 reviews).
    void saveDailyLimit(int type, const QString& text);
    void setPaused(bool paused);

    // The rows' actions: menus and dialogs.
    void openPlanMenu();
    void reMaxNewRevCount(int type);
    void openNewOrderMenu();
    void openQueueOrderMenu();
    void pauseOrResume();
    void openAdvanced();
    void resetProgress();
    void moveDeck();
    void moveTo(const QVariantMap& target);
    void createSubDeck();
    void reNameDecks(const QVariantMap& deck);
    void deleteDeck(const QVariantMap& deck);
    // The confirmed actions of the dialogs.
    void confirmReset();
    void confirmMove(qint64 targetId);
    void confirmCreateSubDeck(const QString& name);
    void confirmRename(const QString& name);
    void confirmDelete();

private:
    void build();
    void redraw();
    // After a core change: the message of a refusal or failure, then the stored state again.
    void afterChange(const ResultOf<bool>& result, bool notifyOpener = true);
    void notifyOpener();
    // The deck record as stored now (after a rename it carries the new name).
    void reloadDeckRecord();
    QVariant confId() const { return m_deckMap.value("conf"); }

    QVariantMap m_deckMap;
    DecksModel m_deckModel;
    std::function<void()> m_callback;
    DecksService m_decksService { app().db(), [](const QString& text) { app().notice(text); } };
    std::optional<OJson> m_group;
    int m_newSpread = 0;
    int m_memoType = 3;

    QLabel* m_deckName = nullptr;
    QLabel* m_notice = nullptr;
    DeckSettingRow* m_planRow = nullptr;
    DeckSettingRow* m_newLimitRow = nullptr;
    DeckSettingRow* m_revLimitRow = nullptr;
    DeckSettingRow* m_newOrderRow = nullptr;
    DeckSettingRow* m_queueOrderRow = nullptr;
    DeckSettingRow* m_pauseRow = nullptr;
    CollectionFollower* m_changes = nullptr;
};
