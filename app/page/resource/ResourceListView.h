#pragma once

#include <QScrollArea>
#include <QVariantList>

class QPushButton;
class QVBoxLayout;

// The scrolling list of resource cells that the marketplace and the collected resources share,
// with its footer. Reaching the bottom (scrolling or the footer) asks for the next page;
// turning the wheel up at the top, or F5, asks for a refresh.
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

    QWidget* m_content;
    QVBoxLayout* m_column;
    QPushButton* m_footerButton;
    Footer m_footer = Footer::Idle;
    int m_count = 0;
};
