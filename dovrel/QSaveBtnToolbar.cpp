/*
 * Builds four save buttons and an Abort button and turns their clicks into signals; the saving
 * itself is left to the receiver. Raw and compressed share saveImgPressed and differ in its
 * argument, while SDI, card and abort have signals of their own. The owner steers the rest: which
 * save buttons are enabled, which icons two of them carry, and when Abort is visible.
 */
#include "QSaveBtnToolbar.h"

#include "DovrelWidgetSizes.h"
#include "StyleSheetWhenShown.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace DovrelWidgetSizes;

QSaveBtnToolbar::QSaveBtnToolbar(QWidget* parent) : QLabel(parent)
{
    // The object name is separate from the icon, so it stays the same when setStorageIcons changes
    // the picture.
    auto make = [this](const QString& name, const QString& icon, const QString& tip) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(widgetSize(13));
        button->setMaximumSize(widgetSize(13));
        setStyleSheetWhenShown(button, buttonStyle(threeStateStyle(), icon));
        button->setToolTip(tip);
        return button;
    };
    m_raw = make(QStringLiteral("raw"), QStringLiteral("save_raw"), tr("Download raw images"));
    m_compressed = make(QStringLiteral("compressed"), QStringLiteral("save_zip"),
                        tr("Download compressed images"));
    m_sdi = make(QStringLiteral("sdi"), QStringLiteral("save_sdi"), tr("Save images to SDI"));
    m_card = make(QStringLiteral("card"), QStringLiteral("save_sdcard"),
                  tr("Save images to SSD/SD-card"));

    connect(m_raw, &QPushButton::clicked, this, [this] { emit saveImgPressed(0); });
    connect(m_compressed, &QPushButton::clicked, this, [this] { emit saveImgPressed(100); });
    connect(m_sdi, &QPushButton::clicked, this, &QSaveBtnToolbar::saveSDIPressed);
    connect(m_card, &QPushButton::clicked, this, &QSaveBtnToolbar::saveSDCardPressed);

    // A long save to the computer can be stopped from where it was started.
    m_abort = new QPushButton(tr("Abort"), this);
    m_abort->setObjectName(QStringLiteral("abort"));
    m_abort->setFocusPolicy(Qt::NoFocus);
    // No maximum width is set, so a longer translation of the text has room to grow.
    m_abort->setMinimumSize(widgetSize(13));
    m_abort->setMaximumHeight(widgetSize(13).height());
    m_abort->setStyleSheet(QStringLiteral(
        "QPushButton { color:#FFAA34; font-weight:bold; border: 1px solid #666; border-radius: 2px; "
        "padding: 2px 8px; background: transparent; }"
        "QPushButton:pressed { background-color: #4A4949; }"));
    m_abort->setToolTip(tr("Abort saving"));
    // Hidden explicitly, so showing the toolbar does not bring it up; setAbortVisible does.
    m_abort->hide();
    connect(m_abort, &QPushButton::clicked, this, &QSaveBtnToolbar::abortPressed);

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin(),
                            DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin());
    box->addWidget(m_abort);
    // The stretch keeps the save buttons at the far end whether or not Abort takes up space at the
    // start.
    box->addStretch(1);
    box->addWidget(m_compressed);
    box->addWidget(m_raw);
    box->addWidget(m_sdi);
    box->addWidget(m_card);
}

// Changes only the pictures: the tool tips stay and the compressed button still emits 100. False
// gives the icons set in the constructor.
void QSaveBtnToolbar::setStorageIcons(bool jpegAndSsd)
{
    setStyleSheetWhenShown(m_compressed, buttonStyle(threeStateStyle(), jpegAndSsd ? QStringLiteral("save_jpg")
                                                                                   : QStringLiteral("save_zip")));
    setStyleSheetWhenShown(m_card, buttonStyle(threeStateStyle(), jpegAndSsd ? QStringLiteral("save_ssd")
                                                                             : QStringLiteral("save_sdcard")));
}

// Abort is left out, so it can be clicked while all four are disabled.
void QSaveBtnToolbar::setButtonsEnabled(bool raw, bool compressed, bool sdi, bool card)
{
    m_raw->setEnabled(raw);
    m_compressed->setEnabled(compressed);
    m_sdi->setEnabled(sdi);
    m_card->setEnabled(card);
}

void QSaveBtnToolbar::setAbortVisible(bool visible)
{
    m_abort->setVisible(visible);
}
