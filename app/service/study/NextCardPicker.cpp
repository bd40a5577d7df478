/*
 * Chooses which of today's lists, and which index in it, the study screen shows next; random
 * choices come only from the caller's draw.
 */
#include "service/study/NextCardPicker.h"

std::optional<NextCardPicker::Pick> NextCardPicker::pick(
    const DecksModel& model, int newSpread, qint64 nowSeconds, const std::function<int(int bound)>& draw)
{
    using List = AnswerOutcome::List;
    const auto& learning = model.todayLearningList;
    const auto& fresh = model.todayNwCardList;
    const auto& review = model.todayRevCardList;
    if (learning.isEmpty() && fresh.isEmpty() && review.isEmpty())
        return std::nullopt;

    // Searched from the end, so the most recently appended learning card that is past due wins; a
    // due equal to now is not yet due.
    for (int i = int(learning.size()) - 1; i >= 0; --i) {
        if (learning[i].value("due").toLongLong() < nowSeconds)
            return Pick { List::Learning, i };
    }
    if (!fresh.isEmpty() && !review.isEmpty()) {
        if (newSpread == 2)
            return Pick { List::New, 0 };
        if (newSpread == 1)
            return Pick { List::Review, 0 };
        return draw(100) % 2 == 0 ? Pick { List::New, 0 } : Pick { List::Review, 0 };
    }
    if (!fresh.isEmpty())
        return Pick { List::New, 0 };
    if (!review.isEmpty())
        return Pick { List::Review, 0 };
    // Reached only when there are learning cards, none of them due, and the new and review lists
    // are empty.
    return Pick { List::Learning, 0 };
}

std::optional<NextCardPicker::Pick> NextCardPicker::pickFirst(
    const DecksModel& model, int newSpread, const std::function<int(int bound)>& draw)
{
    using List = AnswerOutcome::List;
    // Any newSpread other than 0 and 1 tries the new list first.
    const bool reviewFirst = newSpread == 0 ? draw(2) == 1 : newSpread == 1;
    const List order[] = { reviewFirst ? List::Review : List::New, reviewFirst ? List::New : List::Review };
    for (List list : order) {
        const auto& cards = list == List::Review ? model.todayRevCardList : model.todayNwCardList;
        if (!cards.isEmpty())
            return Pick { list, 0 };
    }
    if (!model.todayLearningList.isEmpty())
        return Pick { List::Learning, 0 };
    return std::nullopt;
}
