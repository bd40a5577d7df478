#pragma once

#include <QVariantMap>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

// The deck and note-type rows of the text and spreadsheet imports: the chosen deck (none at
// first) and note type (the collection's first at first), each changed through its picker.
class ImportTargetRows : public QWidget
{
    Q_OBJECT
public:
    explicit ImportTargetRows(QWidget* parent = nullptr);

    const std::optional<QVariantMap>& deck() const { return m_deck; }
    const QVariantMap& model() const { return m_model; }
    qint64 modelId() const;
    QStringList fieldNames() const;

    void setDeck(const QVariantMap& deck);
    void setModel(const QVariantMap& model);
    // The collection's first deck is taken at once when none is chosen yet.
    void openDeckPicker();
    void openModelPicker();

    // The collection's decks as records, in the collection row's order (empty without a
    // collection), for the importer pages' deck pickers; none, said on the screen, when the
    // collection row cannot be read.
    static std::optional<QVariantList> deckRecords();
    // The importer pages' bar: back (pops the page), the title, and the action "开始制卡".
    static QWidget* pageBar(QWidget* page, const QString& title, QPushButton*& start);

signals:
    void modelChanged();

private:
    void showDeck();
    void showModel();

    std::optional<QVariantMap> m_deck;
    QVariantMap m_model;
    QPushButton* m_deckRow = nullptr;
    QLabel* m_deckName = nullptr;
    QPushButton* m_modelRow = nullptr;
    QLabel* m_modelName = nullptr;
    QLabel* m_fieldList = nullptr;
};
