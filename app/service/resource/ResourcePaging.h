#pragma once

#include <QVariantList>

// The paging of a server list shown in pages of 20 with pull-down refresh and pull-up loading
// (the marketplace, the collected resources). Every refresh starts a new generation: a reply
// that belongs to an earlier generation (an earlier filter, search or refresh that answered
// late) is dropped, so it never overwrites or extends the list now shown. Only one load-more
// runs at a time, so pages arrive in order.
class ResourcePaging
{
public:
    static constexpr int kPageSize = 20;

    struct Request
    {
        quint64 generation = 0;
        int page = 1;
        int limit = kPageSize;
        bool loadMore = false;
    };

    enum class Applied { Stale, Replaced, Appended };

    // A refresh asks for page 1 again in a new generation; a load-more asks for the next page
    // of the current one. Check canLoadMore() before a load-more.
    Request begin(bool isLoadMore);
    // A load-more may start: the current generation's first page has arrived, nothing is being
    // loaded and the end of the list has not been reached.
    bool canLoadMore() const;

    // The rows of a reply: page 1 replaces the list, later pages are appended. A load-more with
    // fewer than a full page marks the end of the list; a refresh clears the mark.
    Applied apply(const Request& request, const QVariantList& rows);
    // A failed request: a load-more marks the end of the list (a refresh starts again); a
    // failed refresh leaves the rows shown. False when the request was stale.
    bool fail(const Request& request);

    const QVariantList& rows() const { return m_rows; }
    bool noMoreData() const { return m_noMore; }
    bool isRefreshing() const { return m_refreshPending; }
    bool isLoadingMore() const { return m_morePending; }
    int pageSize() const { return m_pageSize; }

private:
    bool isCurrent(const Request& request) const { return request.generation == m_generation; }

    QVariantList m_rows;
    quint64 m_generation = 0;
    int m_pageIndex = 1;
    int m_pageSize = kPageSize;
    bool m_firstPageLoaded = false;
    bool m_refreshPending = false;
    bool m_morePending = false;
    bool m_noMore = false;
};
