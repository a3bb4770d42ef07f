/*
 * Returns ready-made Qt style sheet fragments that callers can join into one sheet. Where rules
 * are equally specific, Qt lets the later one win, so the order matters both inside a fragment and
 * when fragments are joined. Resource names are inserted as given.
 */
#pragma once

#include <QString>

// Style sheets the main window bars combine; an image style names the
// ":/res/<name>.png" resource and its "_chk", "_dsb" and "_hvr" variants.
namespace BarStyles {

// Needs just one picture: hover and press change the background colour, which shows through the
// picture's transparent parts. The thumbnail strip's arrows carry their own copy of this text.
inline QString plainImage(const QString& name)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); } "
                          "QPushButton:hover { background-color: #595959; } "
                          "QPushButton:pressed { background-color: #4A4949; }")
        .arg(name);
}

// A single arg call fills each %1, so "rec" gives rec.png, rec_chk.png and rec_dsb.png. The
// disabled rule stands last so that a checked button that is disabled shows the _dsb picture.
inline QString checkableImage(const QString& name)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
                          "QPushButton:hover { background-color: #393938; }"
                          "QPushButton:checked { border-image: url(:/res/%1_chk.png); }"
                          "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }")
        .arg(name);
}

inline QString checkedBackground() { return QStringLiteral("QPushButton::checked:!hover { background: transparent; }"); }

// Pressed and checked come after hover, so a checked button under the pointer shows _chk and not
// _hvr.
inline QString hoverImage(const QString& name)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
                          "QPushButton:hover { border-image: url(:/res/%1_hvr.png); }"
                          "QPushButton:pressed { border-image: url(:/res/%1_chk.png); }"
                          "QPushButton:checked { border-image: url(:/res/%1_chk.png); }"
                          "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }")
        .arg(name);
}

inline QString textButton()
{
    return QStringLiteral(
        "QPushButton { color:#eee; font-weight:bold; border: 1px solid #333; border-radius: 2px; padding: 2px; "
        "background: transparent; text-align: center center; }"
        "QPushButton:hover { border: 1px solid #444; border-radius: 2px; }"
        "QPushButton:pressed { border: 1px solid #555; border-radius: 2px; }"
        "QPushButton::checked { color: #FFAA34; font-weight:bold; border: 1px solid #666; border-radius: 2px; }"
        "QPushButton:disabled { color:#555; }");
}

inline QString valueLabel()
{
    return QStringLiteral("QLabel { color:#eee; border: 1px solid #333; border-radius: 2px; padding: 2px; "
                          "background: transparent; text-align: center center; }QLabel:disabled { color:#555; }");
}

inline QString toolTip()
{
    return QStringLiteral("QToolTip { background-color: #201F1F; border: 1px solid #3A3939; color: #FFF; }");
}

// Sets nothing but the size, so it can follow another button style without undoing its colours or
// borders.
inline QString fontSize(int points) { return QStringLiteral("QPushButton { font-size:%1pt; }").arg(points); }

inline QString bold() { return QStringLiteral("QPushButton { font-weight:bold; }"); }

} // namespace BarStyles
