/*
 * Lays out one horizontal strip of three child labels, logo, title and filler, where two stretches
 * share the spare width and the equal minimum sizes of logo and filler hold the title in the
 * middle.
 */
#include "QCaptionToolbar.h"

#include "DovrelWidgetSizes.h"

#include <QHBoxLayout>

using namespace DovrelWidgetSizes;

QCaptionToolbar::QCaptionToolbar(QWidget* parent) : QLabel(parent)
{
    const int h = 48;
    // The QLabel selector also reaches the child labels, so logo and title set a transparent
    // background of their own to let this gradient show through.
    setStyleSheet(
        QStringLiteral("QLabel { color:#fff; font-weight:bold; background: "
                       "qlineargradient(x1:0, y1:0, x2:0, y2:1,stop:0 #555, stop: 0.6 #222, "
                       "stop:1 #111); border:none; border-radius:1px; }"));
    setMinimumSize(widgetSize(1));
    setMaximumHeight(h);

    // The logo keeps its 8:5 picture shape at half the bar's height.
    const QSize logoSize(h / 2 * 8 / 5, h / 2);
    // With h at 48 the logo is 38 by 24: the integers are worked left to right, 24 * 8 = 192, then
    // 192 / 5 = 38.
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setMinimumSize(logoSize);
    logo->setMaximumHeight(h / 2);
    logo->setStyleSheet(
        QStringLiteral("QLabel { border-image: url(:/res/logo.png); background: transparent; }"));

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("title"));
    title->setText(
        QStringLiteral("<p><font color=#fff>KXV</font><font color=#FFAA34> Dovrel</font></p>"));
    title->setMinimumSize(h / 2, h / 2);
    title->setMaximumHeight(h / 2);
    title->setStyleSheet(QStringLiteral("QLabel { background: transparent; font: bold 15pt; }"));

    // It must keep the logo's minimum size, or the title moves off centre.
    auto* filler = new QLabel(this);
    filler->setObjectName(QStringLiteral("filler"));
    filler->setMinimumSize(logoSize);
    filler->setMaximumHeight(h / 2);
    filler->setStyleSheet(fillerStyle());

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(h / 4, 0, h / 4, 0);
    box->setSpacing(0);
    box->addWidget(logo);
    box->addStretch();
    box->addWidget(title);
    box->addStretch();
    box->addWidget(filler);
}
