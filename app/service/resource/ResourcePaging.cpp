/*
 * Tracks one list's page, generation and pending flags; begin stamps each Request with the current
 * generation, and apply and fail compare it later, so a late reply is recognised and ignored.
 */
#include "service/resource/ResourcePaging.h"

ResourcePaging::Request ResourcePaging::begin(bool isLoadMore)
{
    if (!isLoadMore) {
        ++m_generation;
        m_pageIndex = 1;
        m_pageSize = kPageSize;
        m_refreshPending = true;
        m_morePending = false;
        m_firstPageLoaded = false;
    } else {
        ++m_pageIndex;
        m_morePending = true;
    }
    return Request { m_generation, m_pageIndex, m_pageSize, isLoadMore };
}

bool ResourcePaging::canLoadMore() const
{
    return m_firstPageLoaded && !m_refreshPending && !m_morePending && !m_noMore;
}

ResourcePaging::Applied ResourcePaging::apply(const Request& request, const QVariantList& rows)
{
    if (!isCurrent(request))
        return Applied::Stale;
    if (!request.loadMore) {
        m_refreshPending = false;
        m_firstPageLoaded = true;
        m_noMore = false;
        m_rows = rows;
        return Applied::Replaced;
    }
    // Within the generation only the one pending load-more for the latest page counts; a repeated
    // reply for a page already applied is dropped.
    if (!m_morePending || request.page != m_pageIndex)
        return Applied::Stale;
    m_morePending = false;
    m_rows.append(rows);
    // A short first page does not mark the end, so one more load-more still runs before
    // canLoadMore turns false.
    if (rows.size() < kPageSize)
        m_noMore = true;
    return Applied::Appended;
}

bool ResourcePaging::fail(const Request& request)
{
    if (!isCurrent(request))
        return false;
    if (request.loadMore) {
        if (!m_morePending || request.page != m_pageIndex)
            return false;
        m_morePending = false;
        m_noMore = true;
    } else {
        m_refreshPending = false;
    }
    return true;
}
