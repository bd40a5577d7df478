#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorWebPage;
class QPushButton;
class QWebEngineView;
struct CardPageContent;

// The formula editor: our own formula page (TeX with a live preview) in a full page. "完成"
// asks the page for the formula's HTML and hands it to `onFormulaDone`, then closes; the back
// arrow closes without a formula.
class LxCreatMathCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxCreatMathCardWidget(std::function<void(const QString& html)> onFormulaDone, QWidget* parent = nullptr);
    ~LxCreatMathCardWidget() override;

    // "完成": the page's result, when it holds a formula, goes to the callback and the page closes.
    void finish();
    bool isPageLoaded() const { return m_loaded; }
    QWebEngineView* webView() const { return m_webView; }
    QPushButton* doneButton() const { return m_done; }

    // The formula HTML in a result of the page's onSavedH5(): the first entry of message.data.
    static std::optional<QString> formulaFromResult(const QVariant& result);

signals:
    void pageLoaded();

private:
    void loadWebViewContent();

    std::function<void(const QString&)> m_onFormulaDone;
    bool m_loaded = false;
    bool m_closed = false;
    QWebEngineView* m_webView = nullptr;
    EditorWebPage* m_page = nullptr;
    QPushButton* m_done = nullptr;
    std::shared_ptr<CardPageContent> m_content;
};
