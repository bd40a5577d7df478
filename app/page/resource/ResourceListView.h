#pragma once

#include "service/resource/ResourcePaging.h"

#include <QScrollArea>
#include <QVariantMap>
#include <QVariantList>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The scrolling list of resource cells that the marketplace and the collected resources share,
// with its footer. Reaching the bottom (scrolling or the footer) asks for the next page;
// turning the wheel up at the top, or F5, asks for a refresh. When the first page cannot be
// had (no server, a refusal, a reply of another shape) the list says so, with "重试", which
// asks for a refresh.
class ResourceListView : public QScrollArea
{
    Q_OBJECT
public:
    enum class Footer { Idle, Loading, NoMore };

    explicit ResourceListView(QWidget* parent = nullptr);

    void setRows(const QVariantList& rows);
    void appendRows(const QVariantList& rows);
    void setFooter(Footer footer);
    Footer footer() const { return m_footer; }
    int rowCount() const { return m_count; }
    // The failure shown instead of the list; empty while there is none.
    QString failureText() const;

    // The rows of a list reply's data: a list of objects, each with an integer resource_id and
    // a text title. Nothing when the reply has another shape.
    static std::optional<QVariantList> rowsOf(const QVariant& data);

    // Asks the server's `path` for the page `paging` hands out next (`params` get its page and
    // limit) and shows the answer: page 1 replaces the rows, later pages extend them, a stale
    // answer is dropped and the footer follows the paging. A load-more the paging cannot start
    // yet is not sent. `paging` belongs to the page that holds this list and outlives it.
    void fetchPage(ResourcePaging& paging, bool isLoadMore, const QString& path, QVariantMap params);
    void showFooterOf(const ResourcePaging& paging);

signals:
    void cellTapped(qint64 resourceId);
    void loadMoreRequested();
    void refreshRequested();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addCells(const QVariantList& rows);
    void checkBottom();
    void showFailure(const QString& text);
    void failed(ResourcePaging& paging, const ResourcePaging::Request& request, const QString& text);

    QWidget* m_content;
    QVBoxLayout* m_column;
    QPushButton* m_footerButton;
    QWidget* m_failure;
    QLabel* m_failureText;
    Footer m_footer = Footer::Idle;
    int m_count = 0;
};
