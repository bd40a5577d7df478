#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QGridLayout;
class QVBoxLayout;
class OverlayRoute;

// The note-type picker: the built-in types as a grid of tiles and the collection's other types
// as a list; choosing one hands it to the opener and closes the page. A custom type can be
// deleted from its row (drag it to the left, or right-click it, to show the delete action).
class LxSelectModelWidget : public QWidget
{
    Q_OBJECT
public:
    LxSelectModelWidget(qint64 selectedModelId, std::function<void(const QVariantMap&)> onModelSelected,
        QWidget* parent = nullptr);

    int columnCount() const { return m_columnCount; }
    const QVariantList& otherTypes() const { return m_otherTypes; }
    // Asks to delete a type (the confirm dialog); its route, for tests.
    OverlayRoute* deleteType(const QVariantMap& type);
    void loadDefaultModel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutGrid();
    void buildOtherRows();
    void choose(const QVariantMap& type);
    void closePage();

    qint64 m_selectedId = 0;
    std::function<void(const QVariantMap&)> m_onModelSelected;
    int m_columnCount = 2;
    bool m_closing = false;
    QVariantList m_builtInTypes;
    QVariantList m_otherTypes;
    bool m_otherTypesFailed = false; // the last read of the collection's own types failed
    QList<QWidget*> m_tiles;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_otherRows = nullptr;
};
