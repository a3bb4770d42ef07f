/*
 * Places a plot above a row of checkable buttons and keeps track of the current display type. Each
 * button's slot ends in select(), which stores the type, sets the checked marks, adapts the plot's
 * grid and then emits the signal. The constructor starts on luma without select(), so no signal
 * announces the first type.
 */
#include "HistogramDsp.h"

#include "QHistogramWnd.h"
#include "QPushButtonNF.h"
#include "WidgetSizeTable.h"

HistogramDsp::HistogramDsp(bool colorCamera, QWidget* parent)
    : QLabel(parent), m_colorCamera(colorCamera)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const QSize s1 = sizes.widgetSize(19);
    const QSize s2 = sizes.widgetSize(26);
    const int m = sizes.margin();

    setFixedSize(s1.width() + 2 * m, s2.height() + 3 * m + s1.height());
    setStyleSheet(QStringLiteral("QLabel { color: #fff; font-weight:bold; "
                                 "background-color:rgba(32,31,31,192); border:none; }"));

    m_plot = new QHistogramWnd(155, 5, 9, QColor(208, 208, 208, 192), this);
    m_plot->setGeometry(m, m, s1.width(), s1.height());

    const int buttonCount = colorCamera ? 4 : 2;
    // One margin goes before, between and after the buttons. With a plot of 300 and a margin of 5,
    // four buttons get (310 - 25) / 4 = 71 pixels each; the remainder stays free on the right.
    const int buttonWidth = (s1.width() + 2 * m - (buttonCount + 1) * m) / buttonCount;
    const int y = s1.height() + 2 * m;
    const QString checkedStyle =
        QStringLiteral("QPushButton:checked { color: #FFAA34; font-weight:bold; }");
    int x = m;
    // Each call moves x on, so the order of the calls is the order from left to right.
    auto makeButton = [&](const QString& text, void (HistogramDsp::*slot)()) {
        auto* b = new QPushButtonNF(text, this);
        b->setCheckable(true);
        b->setStyleSheet(checkedStyle);
        b->setGeometry(x, y, buttonWidth, s2.height());
        x += buttonWidth + m;
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_luma = makeButton(tr("LUMA"), &HistogramDsp::OnLuma);
    if (colorCamera) {
        m_rgb = makeButton(tr("RGB"), &HistogramDsp::OnRGB);
        m_yuv = makeButton(tr("YUV"), &HistogramDsp::OnYUV);
    }
    m_scope = makeButton(tr("SCOPE"), &HistogramDsp::OnWF);
    m_luma->setChecked(true);
}

QPushButtonNF* HistogramDsp::button(int type) const
{
    switch (type) {
    case Luma:
        return m_luma;
    case Rgb:
        return m_rgb;
    case Yuv:
        return m_yuv;
    case Scope:
        return m_scope;
    default:
        return nullptr;
    }
}

void HistogramDsp::select(int type)
{
    m_type = type;
    for (int t = Luma; t <= Scope; ++t) {
        // A click has already toggled its button, so clicking the current type would switch it
        // off; setting the mark again keeps it on. Buttons a mono camera lacks are skipped.
        if (QPushButtonNF* b = button(t)) b->setChecked(t == type);
    }
    // The waveform parade needs two more columns than the histograms.
    if (type == Scope)
        m_plot->setDivisions(7, 9);
    else
        m_plot->setDivisions(5, 9);
    emit selectHistoType(type);
}

void HistogramDsp::OnLuma()
{
    select(Luma);
}

void HistogramDsp::OnRGB()
{
    select(Rgb);
}

void HistogramDsp::OnYUV()
{
    select(Yuv);
}

void HistogramDsp::OnWF()
{
    select(Scope);
}
