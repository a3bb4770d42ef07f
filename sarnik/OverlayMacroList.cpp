/*
 * Keeps the values behind the text macros and substitutes them into names. Setters store values by
 * index, and expand walks the macro list in order, taking the first three values from the fixed
 * fields and the other four from the user fields, so the order of the three lists has to agree.
 * The information row names are a separate static table that needs no instance.
 */
#include "OverlayMacroList.h"

namespace {

// The macro marks these strings for the translation tools but leaves them in English;
// infoFieldName translates at the time of the call, so the row names follow the language then
// installed.
const char* const kInfoFields[OverlayMacroList::InfoFieldCount] = {
    QT_TRANSLATE_NOOP("OverlayMacroList", "Name"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Camera Model"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Total Time"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Pre-Trigger"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Resolution"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Pixel depth"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Frame Rate"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "Exposure"),
    QT_TRANSLATE_NOOP("OverlayMacroList", "File Type")};

} // namespace

OverlayMacroList::OverlayMacroList()
    : m_fixed{{tr("Date"), QString()}, {tr("Time"), QString()}, {tr("Camera"), QString()}},
      m_macros{QStringLiteral("$(D)"), QStringLiteral("$(T)"), QStringLiteral("$(C)"),
               QStringLiteral("$(X)"), QStringLiteral("$(Y)"), QStringLiteral("$(Z)"),
               QStringLiteral("$(W)")}
{
    resetValues();
}

// Rebuilds the labels along with the empty values, so they are translated anew, while the fixed
// fields keep the labels from construction.
void OverlayMacroList::resetValues()
{
    m_user = {{tr("Value 1"), QString()},
              {tr("Value 2"), QString()},
              {tr("Value 3"), QString()},
              {tr("Value 4"), QString()}};
}

void OverlayMacroList::setFixedValue(int index, const QString& value)
{
    // An index outside the list is ignored without notice.
    if (index >= 0 && index < FixedCount) m_fixed[index].value = value;
}

void OverlayMacroList::setUserValue(int index, const QString& value)
{
    if (index >= 0 && index < UserCount) m_user[index].value = value;
}

QString OverlayMacroList::expand(const QString& in) const
{
    QString out = in;
    for (int i = 0; i < m_macros.size(); ++i) {
        // Index 3, "$(X)", is the first past the fixed fields and reads m_user[0]. With camera
        // "Cam" and first user value "7", "$(C)_$(X)" becomes "Cam_7".
        const QString& value = i < FixedCount ? m_fixed[i].value : m_user[i - FixedCount].value;
        out.replace(m_macros[i], value);
    }
    return out;
}

QString OverlayMacroList::infoFieldName(int index)
{
    if (index < 0 || index >= InfoFieldCount) return QString();
    return QCoreApplication::translate("OverlayMacroList", kInfoFields[index]);
}
