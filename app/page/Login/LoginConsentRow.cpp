/*
 * Builds the consent line from a flat tick button and a rich-text label with two links, and turns
 * taps on them into the row's tickTapped and linkTapped signals. The row keeps no agreement state
 * of its own. Its owner calls showAccepted after each change so that the tick's icon matches.
 */
#include "page/Login/LoginConsentRow.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/Login/LoginArt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LoginConsentRow::LoginConsentRow(QWidget* parent)
    : QWidget(parent)
{
    auto* consent = new QHBoxLayout(this);
    consent->setContentsMargins(0, 0, 0, 0);
    consent->setSpacing(4);
    m_tick = new QPushButton;
    m_tick->setObjectName("loginAgreement");
    m_tick->setFlat(true);
    m_tick->setIconSize(QSize(16, 16));
    m_tick->setFixedSize(22, 22);
    m_tick->setCursor(Qt::PointingHandCursor);
    m_tick->setStyleSheet("QPushButton { border: none; background: transparent; }");
    // A tap is only reported. The icon changes only when the owner calls showAccepted, so a tap
    // the owner ignores leaves the tick as it was.
    connect(m_tick, &QPushButton::clicked, this, &LoginConsentRow::tickTapped);
    consent->addWidget(m_tick, 0, Qt::AlignTop);
    // The four translated pieces are HTML-escaped before they go into the markup, so a translation
    // containing < or & cannot break the tags. The href values 'agreement' and 'privacy' are what
    // linkTapped carries.
    auto* terms
        = new QLabel(QStringLiteral("<span style='color:" LOOK_TEXT "'>%1</span>"
                                    "<a href='agreement' style='color:" LOOK_LINK
                                    "; text-decoration:none'>%2</a>"
                                    "<span style='color:" LOOK_TEXT "'>%3</span>"
                                    "<a href='privacy' style='color:" LOOK_LINK
                                    "; text-decoration:none'>%4</a>")
                         .arg(changeLangeString(QStringLiteral("我已阅读并同意")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("《用户协议》")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("和")).toHtmlEscaped(),
                             changeLangeString(QStringLiteral("《隐私协议》")).toHtmlEscaped()));
    terms->setObjectName("loginTerms");
    terms->setStyleSheet("font-size: 12px;");
    terms->setWordWrap(true); // longer in other languages than the page is wide
    terms->setContentsMargins(0, 2, 0, 0);
    // Links respond to the mouse, but the text cannot be selected. Each click emits linkActivated
    // with the bare href.
    terms->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(terms, &QLabel::linkActivated, this, &LoginConsentRow::linkTapped);
    // Stretch 1 gives the label all the spare width, while the tick keeps its fixed 22 by 22.
    consent->addWidget(terms, 1);
}

void LoginConsentRow::showAccepted(bool accepted) { m_tick->setIcon(LoginArt::agreement(accepted)); }
