/*
 * Supplies one constant size table and the style sheet templates of the bar buttons. A caller
 * passes a template and an icon name to buttonStyle() and gets the finished sheet; the filler
 * style has no placeholder and works as it stands. Size and margin queries all go through table(),
 * which builds its data on first use.
 */
#include "DovrelWidgetSizes.h"

#include <QString>

namespace DovrelWidgetSizes {

// A function-local static is built on the first call, so the table does not depend on the order in
// which globals are initialised. Kind 5 is 378 - 48 = 330 wide, which leaves room for a kind 18
// button of 24 on either side.
const WidgetSizeTable& table()
{
    static const int base = 378;
    static const WidgetSizeTable sizes(
        {
            {1, base, 48}, {2, base, 20},  {3, base, 60},  {4, base, 532}, {5, base - 48, 180},
            {6, base, 44}, {7, base, 84},  {8, base, 200}, {9, base, 72},  {10, base, 160},
            {11, 12, 672}, {12, 112, 112}, {13, 52, 52},   {14, 36, 36},   {15, 56, 40},
            {16, 52, 30},  {17, 80, 30},   {18, 24, 188},  {19, 200, 80},  {20, base, 32},
            {21, 64, 672}, {22, 80, 80},   {23, 15, 15},
        },
        QSize(base, 672));
    return sizes;
}

QSize widgetSize(int kind)
{
    return table().widgetSize(kind);
}

int margin()
{
    return table().margin();
}

QString plainStyle()
{
    return QStringLiteral(
        "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
        "QPushButton:hover { background-color: #585959; }"
        "QPushButton:pressed { background-color: #4A4949; }");
}

// Needs three pictures for an icon: the plain one, one ending in _chk and one ending in _dsb.
QString recordStyle()
{
    return QStringLiteral(
        "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
        "QPushButton:hover { background: transparent; }"
        "QPushButton:checked { border-image: url(:/res/%1_chk.png); background: transparent; }"
        "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); background: transparent; }");
}

// Names the same picture for the checked and disabled states, so neither changes the button's
// look.
QString steadyStyle()
{
    return QStringLiteral(
        "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
        "QPushButton:hover { background: transparent; }"
        "QPushButton:checked { border-image: url(:/res/%1.png); border:none; border-radius:2px; "
        "background: "
        "transparent; }"
        "QPushButton:disabled { border-image: url(:/res/%1.png); border:none; border-radius:2px; "
        "background: "
        "transparent; }");
}

QString toggleStyle()
{
    return QStringLiteral(
        "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
        "QPushButton:hover { background-color: #585959; }"
        "QPushButton:checked { border-image: url(:/res/%1_chk.png); }");
}

QString threeStateStyle()
{
    return QStringLiteral(
        "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
        "QPushButton:hover { background-color: #585959; }"
        "QPushButton:checked { border-image: url(:/res/%1_chk.png); }"
        "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }");
}

QString fillerStyle()
{
    return QStringLiteral(
        "QLabel { background:transparent; color:transparent; border: none; border-radius:0px; }");
}

QString buttonStyle(const QString& style, const QString& icon)
{
    // arg() would stop at the first placeholder only when several numbers
    // differ; every placeholder here is %1, so replace them all literally.
    QString s = style;
    // replace() edits in place, hence the copy. With the icon rec, the checked rule of
    // recordStyle() ends up with :/res/rec_chk.png.
    return s.replace(QStringLiteral("%1"), icon);
}

} // namespace DovrelWidgetSizes
