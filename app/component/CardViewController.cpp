/*
 * Passes the hosting page's requests on to the attached card view and keeps the card id and the
 * side last asked for. The view pointer turns null once the view is destroyed, so each call checks
 * it first.
 */
#include "component/CardViewController.h"

#include "component/CardView.h"

CardViewController::CardViewController(qint64 cardId, QObject* parent)
    : QObject(parent)
    , m_cardId(cardId)
{
}

CardViewController::~CardViewController() = default;

void CardViewController::flipFront()
{
    if (m_view)
        m_view->flipFront();
    // Recorded whether or not a view took the request, so isFront holds what was asked even while
    // no view is attached.
    m_isFront = true;
}

void CardViewController::flipBack()
{
    if (m_view)
        m_view->flipBack();
    m_isFront = false;
}

void CardViewController::showFront()
{
    if (m_view)
        m_view->showFront();
    m_isFront = true;
}

void CardViewController::changeToCard(qint64 cardId)
{
    // Stored before fetchCard because the view reads the card id from this controller; the front
    // is then shown even when the fetch fails.
    m_cardId = cardId;
    if (m_view)
        m_view->fetchCard();
    showFront();
}

void CardViewController::getCardHtmlContent(TextCallback done)
{
    // With no view, the callback goes out of scope without being called.
    if (m_view)
        m_view->getCardHtmlContent(std::move(done));
}

void CardViewController::getShownSideText(SideTextCallback done)
{
    if (m_view)
        m_view->getShownSideText(std::move(done));
}

void CardViewController::scrollDown()
{
    if (m_view)
        m_view->scrollDown();
}

void CardViewController::scrollUp()
{
    if (m_view)
        m_view->scrollUp();
}

void CardViewController::refresh()
{
    if (m_view)
        m_view->refresh();
}

void CardViewController::randomCover()
{
    if (m_view)
        m_view->randomCover();
}
