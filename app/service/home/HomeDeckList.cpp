/*
 * Two read operations for the home tab, each run through Operation::read so that a database
 * failure is logged and returned with the text to show.
 */
#include "service/home/HomeDeckList.h"

#include "service/collection/Operation.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckSetStore.h"

namespace HomeDeckList {

ResultOf<Listed> load(DbService& db, int colorIndex, std::function<void(const QString&)> notice)
{
    return Operation::read<Listed>({ "deck list", "数据出错" }, [&] {
        // The deck service takes the notice callback. Its decks are then filtered by colour label
        // against the cover map read from the preference, and the totals come from the filtered
        // list only.
        const DecksService::DeckList loaded = DecksService(db, std::move(notice)).loadDeckListWithNotice();
        const DeckSetStore::Listed listed
            = DeckSetStore::filterDecks(loaded.decks, DeckSetStore::decode(DeckSetStore::localText()), colorIndex);
        return Listed { listed.decks, loaded.notice, listed.todayNewTotal, listed.todayReviewTotal };
    });
}

ResultOf<int> topDeckCount(DbService& db, std::function<void(const QString&)> notice)
{
    return Operation::read<int>(
        { "deck list", "数据出错" }, [&] { return int(DecksService(db, std::move(notice)).getAllTopDecks().size()); });
}

} // namespace HomeDeckList
